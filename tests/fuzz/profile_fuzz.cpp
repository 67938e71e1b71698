// Fuzz target: the private-profile parser and its edits. Any bytes parse; an edit keeps every
// other key as it read, what it writes reads back, and a byte-order mark stays in front.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kernel/ansi.h"
#include "kernel/profile_text.h"

namespace {

namespace profile = zarvo::kernel::profile;

[[noreturn]] void Fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "profile fuzz: %s: \"%.*s\"\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

bool Same(std::string_view a, std::string_view b) {
    return zarvo::kernel::AnsiCompareNoCase(a.data(), a.size(), b.data(), b.size()) == 0;
}

// What WritePrivateProfileString would accept as a name.
bool WritableName(std::string_view name, char closing) {
    return !name.empty() && name == profile::Trim(name) && name.find_first_of("\r\n") == std::string_view::npos &&
           name.find(closing) == std::string_view::npos && name.find('\0') == std::string_view::npos &&
           name.front() != '[' && name.front() != ';';
}

// A value that WritePrivateProfileString accepts: no line end or NUL. Every such value reads
// back as written, quotes and blanks at its ends included.
bool WritableValue(std::string_view value) {
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

using Entries = std::vector<std::pair<std::string, std::string>>;  // section + '\n' + key, value

Entries EveryValue(const profile::ParsedProfile& parsed) {
    Entries entries;
    for (std::string_view section : parsed.SectionNames()) {
        std::vector<std::string_view> seen;
        for (std::string_view key : parsed.KeyNames(section)) {
            for (std::string_view other : seen) {
                if (Same(other, key)) Fail("a key name listed twice", key);
            }
            seen.push_back(key);
            const std::optional<std::string_view> value = parsed.Find(section, key);
            if (!value) Fail("a listed key has no value", key);
            entries.emplace_back(std::string(section) + '\n' + std::string(key), std::string(*value));
        }
    }
    return entries;
}

// Every entry of before, other than the one in section and key, reads the same in after.
void ExpectOthersKept(const Entries& before, const profile::ParsedProfile& after, std::string_view section,
                      std::string_view key) {
    for (const auto& [where, value] : before) {
        const size_t split = where.find('\n');
        const std::string_view s = std::string_view(where).substr(0, split);
        const std::string_view k = std::string_view(where).substr(split + 1);
        if (Same(s, section) && (key.empty() || Same(k, key))) continue;
        const std::optional<std::string_view> now = after.Find(s, k);
        if (!now || *now != value) Fail("an edit changed another key", where);
    }
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

void ExpectMarkKept(std::string_view before, std::string_view after) {
    if (before.starts_with(kByteOrderMark) && !after.starts_with(kByteOrderMark))
        Fail("the byte-order mark was lost", after);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file(reinterpret_cast<const char*>(data), size);
    const profile::ParsedProfile parsed(file);
    const Entries before = EveryValue(parsed);

    // The names to edit: the file's own first section and key when they are writable, and
    // ones of our own, new or present.
    std::vector<std::pair<std::string, std::string>> targets = {{"Screen Saver.Cyclic", "Effect"}, {"Fuzz", "Key"}};
    if (!before.empty()) {
        const std::string& where = before.front().first;
        const size_t split = where.find('\n');
        targets.emplace_back(where.substr(0, split), where.substr(split + 1));
    }
    const std::string value = size > 0 && WritableValue(file.substr(size / 2, size % 7))
                                  ? file.substr(size / 2, size % 7)
                                  : "4";

    for (const auto& [section, key] : targets) {
        if (!WritableName(section, ']') || !WritableName(key, '=')) continue;

        const std::string set = profile::SetValue(file, section, key, value).value_or(file);
        const profile::ParsedProfile afterSet(set);
        const std::optional<std::string_view> read = afterSet.Find(section, key);
        if (!read || *read != value) Fail("a value set does not read back", set);
        ExpectOthersKept(before, afterSet, section, key);
        ExpectMarkKept(file, set);

        const std::string removed = profile::RemoveKey(set, section, key).value_or(set);
        const profile::ParsedProfile afterRemove(removed);
        if (afterRemove.Find(section, key)) Fail("a key removed still reads", removed);
        ExpectOthersKept(before, afterRemove, section, key);
        ExpectMarkKept(file, removed);

        const std::string gone = profile::RemoveSection(file, section).value_or(file);
        const profile::ParsedProfile afterGone(gone);
        for (std::string_view name : afterGone.SectionNames()) {
            if (Same(name, section)) Fail("a section removed is still listed", gone);
        }
        ExpectOthersKept(before, afterGone, section, "");
        ExpectMarkKept(file, gone);
    }
    return 0;
}
