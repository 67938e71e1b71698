// The text of a private-profile file: reading keys out of it and editing it, with the
// platform's rules. Pure functions over the file's bytes; profile_file.h does the file system.
//
// The rules, line by line (a line ends at "\r\n", "\n" or a '\r' alone):
//   - blanks and tabs around a line, a name or a value do not count;
//   - "[name]" starts a section (a '[' line without ']' names the section up to its end);
//   - ";..." is a comment; "name=value" a key (the first '=' separates); any other line, and a
//     key before the first section, is kept but means nothing;
//   - names of sections and keys compare without regard to case (ANSI code page); only the
//     first section of a name is read, and in it only the first key of a name;
//   - a value enclosed in a pair of double or single quotes is read without them;
//   - a value ends at a NUL byte, as a C string would;
//   - a UTF-8 byte-order mark at the very start belongs to no line.
// Edits keep every other byte of the file: other keys, sections, comments, their order and
// their line ends, and a byte-order mark; new lines take the line end the file already uses.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zarvo::kernel::profile {

// A file's sections and keys, parsed once, for any number of reads. It holds the text that its
// views point into, so it is neither copied nor moved.
class ParsedProfile {
public:
    explicit ParsedProfile(std::string text);
    ParsedProfile(const ParsedProfile&) = delete;
    ParsedProfile& operator=(const ParsedProfile&) = delete;

    // The value of key in section, quotes stripped; nullopt when the section or key is missing.
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;
    // The distinct key names of section, in file order (empty when there is no such section).
    const std::vector<std::string_view>& KeyNames(std::string_view section) const;
    // The distinct section names, in file order.
    const std::vector<std::string_view>& SectionNames() const { return sectionNames_; }

private:
    // Hashing and comparing names without regard to case, in the ANSI code page.
    struct NameHash {
        size_t operator()(std::string_view name) const;
    };
    struct SameName {
        bool operator()(std::string_view a, std::string_view b) const;
    };
    template <typename Value>
    using NameMap = std::unordered_map<std::string_view, Value, NameHash, SameName>;

    struct Section {
        std::vector<std::string_view> keyNames;  // first spelling of each, in file order
        NameMap<std::string_view> values;        // the first value of each key, as written
    };

    std::string text_;
    std::vector<std::string_view> sectionNames_;
    std::vector<Section> sections_;  // in the order of sectionNames_
    NameMap<size_t> sectionIndex_;
};

// Each edit returns the new text, or nullopt when the edit changes nothing.
// Sets key in section to value: replaces the first key of that name in the first section of
// that name, else adds the key at the end of the section, else adds the section at the end.
// Find then gives back value as it is: a value enclosed in a pair of quotes, or with blanks at
// an end, is written inside one more pair of double quotes.
std::optional<std::string> SetValue(std::string_view file, std::string_view section, std::string_view key,
                                    std::string_view value);
// Removes every key of that name from the first section of that name.
std::optional<std::string> RemoveKey(std::string_view file, std::string_view section, std::string_view key);
// Removes every section of that name, its header and all its lines.
std::optional<std::string> RemoveSection(std::string_view file, std::string_view section);

// Blanks and tabs off both ends.
std::string_view Trim(std::string_view text);

}  // namespace zarvo::kernel::profile
