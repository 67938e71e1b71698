#include "kernel/profile_text.h"

#include <cstdint>
#include <utility>

#include "kernel/ansi.h"

namespace zarvo::kernel::profile {
namespace {

enum class LineKind { Blank, Comment, Section, Key, Other };

// One line of the file: [begin, contentEnd) its text, [contentEnd, next) its line end.
struct Line {
    size_t begin = 0;
    size_t contentEnd = 0;
    size_t next = 0;
    LineKind kind = LineKind::Blank;
    std::string_view name;   // section or key name, trimmed
    std::string_view value;  // key value, trimmed
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool SameName(std::string_view a, std::string_view b) {
    return AnsiCompareNoCase(a.data(), a.size(), b.data(), b.size()) == 0;
}

// Reads the line that starts at begin.
Line ReadLine(std::string_view file, size_t begin) {
    Line line;
    line.begin = begin;
    const size_t end = file.find_first_of("\r\n", begin);
    line.contentEnd = end == std::string_view::npos ? file.size() : end;
    line.next = end == std::string_view::npos ? file.size() : end + 1;
    if (end != std::string_view::npos && file[end] == '\r' && end + 1 < file.size() && file[end + 1] == '\n') {
        ++line.next;
    }

    const std::string_view text = Trim(file.substr(begin, line.contentEnd - begin));
    if (text.empty()) {
        line.kind = LineKind::Blank;
    } else if (text.front() == ';') {
        line.kind = LineKind::Comment;
    } else if (text.front() == '[') {
        line.kind = LineKind::Section;
        const size_t close = text.find(']');
        line.name = Trim(text.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    } else if (const size_t equals = text.find('='); equals != std::string_view::npos) {
        line.kind = LineKind::Key;
        line.name = Trim(text.substr(0, equals));
        line.value = Trim(text.substr(equals + 1));
    } else {
        line.kind = LineKind::Other;
    }
    return line;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Where the first line starts: after a byte-order mark, which editors put before the text.
size_t TextStart(std::string_view file) { return file.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0; }

// Calls visit(line) for every line until it returns false.
template <typename Visit>
void ForEachLine(std::string_view file, Visit visit) {
    for (size_t at = TextStart(file); at < file.size();) {
        const Line line = ReadLine(file, at);
        if (!visit(line)) return;
        at = line.next;
    }
}

// Calls visit(line) for the lines of the first section named section (its header excluded).
template <typename Visit>
void ForEachLineOfSection(std::string_view file, std::string_view section, Visit visit) {
    bool inside = false;
    ForEachLine(file, [&](const Line& line) {
        if (line.kind == LineKind::Section) {
            if (inside) return false;
            inside = SameName(line.name, section);
            return true;
        }
        if (inside) visit(line);
        return true;
    });
}

// The line end of the file's first line; "\n" for a file of one line.
std::string_view LineEndOf(std::string_view file) {
    const size_t end = file.find_first_of("\r\n");
    if (end == std::string_view::npos || file[end] == '\n') return "\n";
    return end + 1 < file.size() && file[end + 1] == '\n' ? "\r\n" : "\r";
}

bool EndsWithLineEnd(std::string_view file) { return file.ends_with('\n') || file.ends_with('\r'); }

bool EnclosedInQuotes(std::string_view value) {
    return value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
}

std::string_view StripQuotes(std::string_view value) {
    return EnclosedInQuotes(value) ? value.substr(1, value.size() - 2) : value;
}

// The text that goes after the '=' so that a read gives back value exactly: a value that a read
// would change (one enclosed in a pair of quotes, or with blanks at an end) is written inside
// one more pair of double quotes, which the read strips again.
std::string StoredValue(std::string_view value) {
    if (!EnclosedInQuotes(value) && Trim(value) == value) return std::string(value);
    std::string quoted;
    quoted.reserve(value.size() + 2);
    quoted.append("\"").append(value).append("\"");
    return quoted;
}

}  // namespace

std::string_view Trim(std::string_view text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

size_t ParsedProfile::NameHash::operator()(std::string_view name) const {
    // FNV-1a over the upper-cased bytes, so that names equal without regard to case hash alike.
    uint64_t hash = 14695981039346656037ull;
    for (char c : name) {
        hash ^= AnsiUpperByte(static_cast<uint8_t>(c));
        hash *= 1099511628211ull;
    }
    return static_cast<size_t>(hash);
}

bool ParsedProfile::SameName::operator()(std::string_view a, std::string_view b) const {
    return AnsiCompareNoCase(a.data(), a.size(), b.data(), b.size()) == 0;
}

ParsedProfile::ParsedProfile(std::string text) : text_(std::move(text)) {
    // Only the first section of a name is read: the lines of a later one go nowhere.
    Section* current = nullptr;
    ForEachLine(text_, [&](const Line& line) {
        if (line.kind == LineKind::Section) {
            current = nullptr;
            if (sectionIndex_.try_emplace(line.name, sections_.size()).second) {
                sectionNames_.push_back(line.name);
                current = &sections_.emplace_back();
            }
        } else if (line.kind == LineKind::Key && current != nullptr) {
            if (current->values.try_emplace(line.name, line.value).second) current->keyNames.push_back(line.name);
        }
        return true;
    });
}

std::optional<std::string_view> ParsedProfile::Find(std::string_view section, std::string_view key) const {
    const auto inSection = sectionIndex_.find(section);
    if (inSection == sectionIndex_.end()) return std::nullopt;
    const NameMap<std::string_view>& values = sections_[inSection->second].values;
    const auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    const std::string_view value = StripQuotes(found->second);
    return value.substr(0, value.find('\0'));
}

const std::vector<std::string_view>& ParsedProfile::KeyNames(std::string_view section) const {
    static const std::vector<std::string_view> none;
    const auto inSection = sectionIndex_.find(section);
    return inSection == sectionIndex_.end() ? none : sections_[inSection->second].keyNames;
}

std::optional<std::string> SetValue(std::string_view file, std::string_view section, std::string_view key,
                                    std::string_view value) {
    bool inside = false;
    bool sectionFound = false;
    std::optional<Line> keyLine;
    Line lastFilled;  // the section's last line that is not blank (its header at first)
    ForEachLine(file, [&](const Line& line) {
        if (line.kind == LineKind::Section) {
            if (inside) return false;
            inside = SameName(line.name, section);
            if (inside) {
                sectionFound = true;
                lastFilled = line;
            }
            return true;
        }
        if (!inside) return true;
        if (line.kind == LineKind::Key && SameName(line.name, key)) {
            keyLine = line;
            return false;
        }
        if (line.kind != LineKind::Blank) lastFilled = line;
        return true;
    });

    const std::string_view end = LineEndOf(file);
    const std::string stored = StoredValue(value);
    std::string result;
    result.reserve(file.size() + section.size() + key.size() + stored.size() + 8);
    if (keyLine) {
        // The key keeps its spelling in the file; only what follows the '=' changes.
        const std::string_view current = file.substr(keyLine->begin, keyLine->contentEnd - keyLine->begin);
        std::string line;
        line.append(keyLine->name).append("=").append(stored);
        if (line == current) return std::nullopt;
        result.append(file.substr(0, keyLine->begin)).append(line).append(file.substr(keyLine->contentEnd));
        return result;
    }
    if (sectionFound) {
        if (lastFilled.contentEnd == lastFilled.next) {
            // The section's last line is the file's last line and has no line end.
            result.append(file).append(end).append(key).append("=").append(stored);
        } else {
            result.append(file.substr(0, lastFilled.contentEnd));
            result.append(file.substr(lastFilled.contentEnd, lastFilled.next - lastFilled.contentEnd));
            result.append(key).append("=").append(stored).append(end);
        }
        result.append(file.substr(lastFilled.next));
        return result;
    }
    result.append(file);
    if (file.size() > TextStart(file)) {
        if (!EndsWithLineEnd(file)) result.append(end);
        Line last;
        ForEachLine(file, [&](const Line& line) {
            last = line;
            return true;
        });
        if (last.kind != LineKind::Blank) result.append(end);
    }
    result.append("[").append(section).append("]").append(end);
    result.append(key).append("=").append(stored).append(end);
    return result;
}

std::optional<std::string> RemoveKey(std::string_view file, std::string_view section, std::string_view key) {
    std::string result;
    size_t kept = 0;
    bool changed = false;
    ForEachLineOfSection(file, section, [&](const Line& line) {
        if (line.kind != LineKind::Key || !SameName(line.name, key)) return;
        result.append(file.substr(kept, line.begin - kept));
        kept = line.next;
        changed = true;
    });
    if (!changed) return std::nullopt;
    result.append(file.substr(kept));
    return result;
}

std::optional<std::string> RemoveSection(std::string_view file, std::string_view section) {
    std::string result;
    size_t kept = 0;
    bool removing = false;
    bool changed = false;
    ForEachLine(file, [&](const Line& line) {
        if (line.kind != LineKind::Section) return true;
        const bool match = SameName(line.name, section);
        if (match && !removing) {
            result.append(file.substr(kept, line.begin - kept));
            changed = true;
        } else if (!match && removing) {
            kept = line.begin;
        }
        removing = match;
        return true;
    });
    if (!changed) return std::nullopt;
    if (!removing) result.append(file.substr(kept));
    return result;
}

}  // namespace zarvo::kernel::profile
