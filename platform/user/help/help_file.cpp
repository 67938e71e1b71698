// The help file's format, reading it from disk, and wrapping its paragraphs.
#include "user/help/help_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <unordered_set>

namespace zarvo::user::help {

namespace {

// The characters that code page 1252 places at 0x80..0x9F; 0 where it has none.
constexpr std::array<uint16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Code page 1252 agrees with Unicode below 0x80 and from 0xA0 to 0xFF, so those codes pass
// through; the rest are searched for in the table, where the index gives the byte: 0x20AC is at
// index 0 and becomes 0x80. A code found nowhere becomes '?'.
char AnsiOf(uint32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
    for (size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] != 0 && kHighControls[i] == code) return static_cast<char>(0x80 + i);
    }
    return '?';
}

// UTF-8 to code page 1252, a character at a time; a byte that starts no valid sequence is one '?'.
std::string ToAnsi(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<uint8_t>(utf8[i]);
        const size_t length = lead < 0x80             ? 1
                              : (lead & 0xE0) == 0xC0 ? 2
                              : (lead & 0xF0) == 0xE0 ? 3
                              : (lead & 0xF8) == 0xF0 ? 4
                                                      : 0;
        // The lead byte gives the top bits and each following byte adds six more: E2 82 AC starts
        // as 2, grows to 0x82, then to 0x20AC.
        uint32_t code = length == 2 ? lead & 0x1Fu : length == 3 ? lead & 0x0Fu : lead & 0x07u;
        // The length is checked against the end of the text first, so the loop below never reads
        // past it.
        bool valid = length != 0 && i + length <= utf8.size();
        for (size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<uint8_t>(utf8[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3Fu);
        }
        // Overlong forms and surrogates are no characters either.
        constexpr uint32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && length > 1) valid = code >= kLeast[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        if (!valid) {
            out += '?';
            ++i;
            continue;
        }
        out += length == 1 ? static_cast<char>(lead) : AnsiOf(code);
        i += length;
    }
    return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

constexpr std::string_view kTopicMark = "@topic";

// "@topic" alone or followed by a blank: a topic line (well formed or not).
bool IsTopicLine(std::string_view line) {
    // The mark must stand at the very start of the line and end there or at a blank; "@topics" or
    // an indented "@topic" is ordinary text.
    return line.starts_with(kTopicMark) && (line.size() == kTopicMark.size() || IsBlank(line[kTopicMark.size()]));
}

}  // namespace

// Goes through the text line by line and stops at the first error, so a result holds either a
// whole file or a message. Titles and paragraphs are converted copies; nothing in the result
// points into text.
ParseResult ParseHelpFile(std::string_view text) {
    // A byte order mark left in place would hide an "@topic" on the first line.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    HelpFile file;
    std::unordered_set<uint32_t> contexts;  // the numbers seen, so that each line is checked at once
    // True only while the last topic has a paragraph that the next line continues. A new topic
    // must clear it, or paragraphs.back() below would be called on an empty list.
    bool inParagraph = false;
    uint32_t lineNumber = 0;
    auto fail = [&](std::string_view what) {
        return ParseResult{std::nullopt, "line " + std::to_string(lineNumber) + ": " + std::string(what)};
    };
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // A last line without a newline has end equal to the size, so end + 1 must be cut back to
        // stay in range.
        text.remove_prefix(std::min(end + 1, text.size()));
        ++lineNumber;
        if (line.ends_with('\r')) line.remove_suffix(1);

        if (IsTopicLine(line)) {
            std::string_view rest = Trim(line.substr(kTopicMark.size()));
            uint32_t context = 0;
            // For "12 Printing" the number is 12, digits is 2 and the title is "Printing". "12a"
            // is refused because no blank follows the number, and a sign is refused too.
            const auto [past, error] = std::from_chars(rest.data(), rest.data() + rest.size(), context);
            const size_t digits = static_cast<size_t>(past - rest.data());
            if (error == std::errc::result_out_of_range) return fail("the topic's number is out of range");
            if (error != std::errc() || (digits < rest.size() && !IsBlank(rest[digits]))) {
                return fail("\"@topic\" needs a number");
            }
            // Values are compared, not spellings: "007" after "7" is a second topic 7.
            if (!contexts.insert(context).second) return fail("a second topic " + std::to_string(context));
            file.topics.push_back({context, ToAnsi(Trim(rest.substr(digits))), {}});
            inParagraph = false;
            continue;
        }
        const std::string_view words = Trim(line);
        if (words.empty()) {
            inParagraph = false;
            continue;
        }
        if (file.topics.empty()) return fail("text before the first \"@topic\" line");
        std::vector<std::string>& paragraphs = file.topics.back().paragraphs;
        if (inParagraph) {
            paragraphs.back() += ' ';
            paragraphs.back() += ToAnsi(words);
        } else {
            paragraphs.push_back(ToAnsi(words));
            inParagraph = true;
        }
    }
    if (file.topics.empty()) return fail("no \"@topic\" line");
    return {std::move(file), {}};
}

const HelpTopic* FindTopic(const HelpFile& file, uint32_t context) {
    for (const HelpTopic& topic : file.topics) {
        if (topic.context == context) return &topic;
    }
    return nullptr;
}

// Gives nothing when the file can't be opened or read, is no regular file or is too large; an
// empty file gives an empty string instead.
std::optional<std::string> ReadHelpText(const std::string& path) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is then refused as no regular file.
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return std::nullopt;
    std::optional<std::string> text;
    struct stat info = {};
    if (fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<uint64_t>(info.st_size) <= kMaxHelpFileSize) {
        text.emplace();
        char buffer[16384];
        for (;;) {
            const ssize_t got = read(descriptor, buffer, sizeof buffer);
            if (got == 0) break;
            // The size is checked again while reading, since the file can grow after fstat. A read
            // error drops what was already read, so no partial text is returned.
            if (got < 0 || text->size() + static_cast<size_t>(got) > kMaxHelpFileSize) {
                text.reset();
                break;
            }
            text->append(buffer, static_cast<size_t>(got));
        }
    }
    close(descriptor);
    return text;
}

// A name with a slash is taken as it stands and the folders are ignored; otherwise there is one
// path per folder, in their order. An empty folder is skipped, as it would turn the name into a
// path at the root. Whether the files exist isn't checked here.
std::vector<std::string> HelpFileCandidates(std::string_view name, std::span<const std::string> folders) {
    if (name.empty()) return {};
    if (name.find('/') != std::string_view::npos) return {std::string(name)};
    std::vector<std::string> out;
    for (const std::string& folder : folders) {
        if (!folder.empty()) out.push_back(folder + "/" + std::string(name));
    }
    return out;
}

std::string ProgramFolder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return {};
    // readlink writes no terminating zero, so the length it returns marks the end.
    const std::string_view whole(path, static_cast<size_t>(length));
    const size_t slash = whole.rfind('/');
    if (slash == std::string_view::npos) return {};
    // The slash is dropped except for the root: "/opt/app/run" gives "/opt/app", "/run" gives "/".
    return std::string(whole.substr(0, slash == 0 ? 1 : slash));
}

// Fills each line with as many words as fit, width being in the units of measure. With one unit
// per character and a width of 10, "one two three" becomes "one two" and "three". Runs of blanks
// shrink to one space, and an empty paragraph gives no lines.
std::vector<std::string> WrapParagraph(std::string_view paragraph, int32_t width,
                                       const std::function<int32_t(std::string_view)>& measure) {
    std::vector<std::string> lines;
    std::string line;
    paragraph = Trim(paragraph);
    while (!paragraph.empty()) {
        const size_t end = std::min(paragraph.find_first_of(" \t"), paragraph.size());
        const std::string_view word = paragraph.substr(0, end);
        paragraph = Trim(paragraph.substr(end));
        if (word.empty()) continue;
        if (line.empty()) {
            // A line's first word is taken unmeasured, so a word wider than width stands whole on
            // a line of its own.
            line = word;
        } else if (const std::string joined = line + ' ' + std::string(word); measure(joined) <= width) {
            line = joined;
        } else {
            lines.push_back(std::move(line));
            line = word;
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace zarvo::user::help
