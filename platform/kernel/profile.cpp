// The private-profile calls, over profile_text (the rules) and profile_file (the disk). No call
// lets an exception out: a file that cannot be read (not even into memory) reads as empty, and
// a write that cannot be done fails.
#include <cerrno>
#include <cstring>
#include <memory>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/profile_file.h"
#include "kernel/profile_text.h"
#include "win/kernel.h"
#include "zarvo/secrets.h"

namespace {

namespace profile = zarvo::kernel::profile;

std::shared_ptr<const profile::ParsedProfile> ReadFile(LPCSTR fileName) {
    return profile::ReadProfile(profile::ResolveProfilePath(fileName).path);
}

// Copies text into buffer, truncated to size - 1 characters and terminated.
int16_t CopyOut(std::string_view text, LPSTR buffer, int16_t size) {
    const size_t copied = text.size() < static_cast<size_t>(size - 1) ? text.size() : static_cast<size_t>(size - 1);
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
    return static_cast<int16_t>(copied);
}

// Copies names, each terminated, with one more zero after the last. When they do not fit, the
// last one that is begun is cut short and the buffer ends in two zeros, as on the platform.
int16_t CopyNames(const std::vector<std::string_view>& names, LPSTR buffer, int16_t size) {
    const size_t room = static_cast<size_t>(size);
    size_t at = 0;
    for (std::string_view name : names) {
        if (at + name.size() + 2 > room) {
            if (room < 2) break;
            const size_t fits = room - 2 > at ? room - 2 - at : 0;
            std::memcpy(buffer + at, name.data(), fits);
            buffer[room - 2] = '\0';
            buffer[room - 1] = '\0';
            return static_cast<int16_t>(room - 2);
        }
        std::memcpy(buffer + at, name.data(), name.size());
        at += name.size();
        buffer[at++] = '\0';
    }
    buffer[at < room ? at : room - 1] = '\0';
    return static_cast<int16_t>(at);
}

// Names as the caller gives them, trimmed as the file's own names are.
std::string_view Name(LPCSTR text) { return profile::Trim(text); }

// Text that would break the file's line structure if written: a line end, or the character
// that ends a section name or a key name.
bool Writable(std::string_view text, const char* forbidden) {
    return text.find_first_of("\r\n") == std::string_view::npos &&
           text.find_first_of(forbidden) == std::string_view::npos;
}

// A file that cannot be held in memory cannot be read: it reads as empty.
std::shared_ptr<const profile::ParsedProfile> ReadOrEmpty(LPCSTR fileName) {
    try {
        return ReadFile(fileName);
    } catch (const std::exception&) {
        return std::make_shared<const profile::ParsedProfile>(std::string());
    }
}

BOOL WriteProfile(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName, profile::FileMode mode) {
    // A refusal of the arguments is no failure of the file system; it says so too.
    const auto refuse = [fileName] {
        profile::RecordWriteFailure(profile::ResolveProfilePath(fileName).path, EINVAL);
        return FALSE;
    };
    if (section == nullptr) return refuse();
    const std::string_view sectionName = Name(section);
    const std::string_view keyName = key == nullptr ? std::string_view() : Name(key);
    const std::string_view text = value == nullptr ? std::string_view() : std::string_view(value);
    if (sectionName.empty() || !Writable(sectionName, "]")) return refuse();
    if (key != nullptr &&
        (keyName.empty() || !Writable(keyName, "=") || keyName.front() == '[' || keyName.front() == ';')) {
        return refuse();
    }
    if (!Writable(text, "")) return refuse();

    const auto edit = [&](std::string_view file) -> std::optional<std::string> {
        if (key == nullptr) return profile::RemoveSection(file, sectionName);
        if (value == nullptr) return profile::RemoveKey(file, sectionName, keyName);
        return profile::SetValue(file, sectionName, keyName, text);
    };
    try {
        return profile::UpdateProfileFile(profile::ResolveProfilePath(fileName), mode, edit) ? TRUE : FALSE;
    } catch (const std::exception&) {
        profile::RecordWriteFailure(profile::ResolveProfilePath(fileName).path, ENOMEM);
        return FALSE;
    }
}

}  // namespace

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int16_t defaultValue, LPCSTR fileName) {
    if (section == nullptr || key == nullptr) return static_cast<UINT>(defaultValue);
    const std::shared_ptr<const profile::ParsedProfile> file = ReadOrEmpty(fileName);
    const std::optional<std::string_view> value = file->Find(Name(section), Name(key));
    if (!value) return static_cast<UINT>(defaultValue);
    // The leading decimal digits, kept to 16 bits as the platform's unsigned result.
    UINT number = 0;
    for (char c : *value) {
        if (c < '0' || c > '9') break;
        number = static_cast<UINT>(number * 10u + static_cast<UINT>(c - '0'));
    }
    return number;
}

// A null key lists the section's key names, a null section the file's section names.
int16_t GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int16_t size,
                                LPCSTR fileName) {
    if (buffer == nullptr || size <= 0) return 0;
    const std::shared_ptr<const profile::ParsedProfile> file = ReadOrEmpty(fileName);
    if (section == nullptr) return CopyNames(file->SectionNames(), buffer, size);
    if (key == nullptr) return CopyNames(file->KeyNames(Name(section)), buffer, size);
    const std::optional<std::string_view> value = file->Find(Name(section), Name(key));
    return CopyOut(value ? *value : std::string_view(defaultValue == nullptr ? "" : defaultValue), buffer, size);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
    return WriteProfile(section, key, value, fileName, profile::FileMode::Keep);
}

BOOL zarvo::WritePrivateProfileSecret(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
    return WriteProfile(section, key, value, fileName, profile::FileMode::Private);
}

zarvo::ProfileWriteFailure zarvo::LastProfileWriteFailure() { return profile::LastWriteFailure(); }
