// The help file: its format, how it is read, and how a topic's paragraphs fill lines.
//
// A help file is plain UTF-8 text. A line of its own "@topic 9000 Title" starts a topic with its
// context number (decimal, 0 to 4294967295) and its title (the rest of the line, blanks around it
// trimmed); the lines up to the next such line are the topic's text. Lines that follow each other
// make one paragraph, joined with a blank; a blank line ends a paragraph. Text is kept in the
// code page that the text calls draw (1252): characters it has no place for become '?', and so
// do bytes that are no UTF-8.
//
// A file is malformed, and reads as no help at all, when text stands before its first topic,
// when an "@topic" line has no number or one out of range, when two topics share a number, or
// when it has no topic.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zarvo::user::help {

struct HelpTopic {
    uint32_t context = 0;
    std::string title;
    std::vector<std::string> paragraphs;
};

struct HelpFile {
    std::vector<HelpTopic> topics;  // in the order of the file
};

struct ParseResult {
    std::optional<HelpFile> file;  // nullopt for a malformed file
    std::string error;             // what is wrong, with its line number: "line 3: ..."
};

ParseResult ParseHelpFile(std::string_view text);

// The topic with that context number; nullptr when there is none.
const HelpTopic* FindTopic(const HelpFile& file, uint32_t context);

// Far beyond any real help file; a larger file is not read.
constexpr size_t kMaxHelpFileSize = 1u << 20;

// The whole regular file at path, when it is no larger than kMaxHelpFileSize; nullopt when it
// is missing, unreadable, too large or not a regular file (a FIFO is never waited on).
std::optional<std::string> ReadHelpText(const std::string& path);

// Where a help file of that name is looked for: a name with a '/' as given; any other name in
// each of folders, in order (the empty ones left out).
std::vector<std::string> HelpFileCandidates(std::string_view name, std::span<const std::string> folders);

// The folder of the running program ("/usr/bin"); empty when it cannot be told.
std::string ProgramFolder();

// Breaks a paragraph into lines no wider than width, at blanks and tabs, by the widths that measure
// gives; a word wider than width has a line of its own. An empty paragraph has no line.
std::vector<std::string> WrapParagraph(std::string_view paragraph, int32_t width,
                                       const std::function<int32_t(std::string_view)>& measure);

}  // namespace zarvo::user::help
