// Fuzz target: the help file's parser and the wrapping of its paragraphs. Any bytes parse or are
// refused; a file that parses has topics of distinct numbers, and every paragraph wrapped at any
// width keeps its words in their order, none lost, on lines no wider than the width (but for a
// word wider than the width, alone on its line).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "user/help/help_file.h"

namespace {

namespace help = zarvo::user::help;

[[noreturn]] void Fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "help fuzz: %s: \"%.*s\"\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

// Words split at blanks and tabs, where a paragraph may break.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < text.size()) {
        const size_t begin = text.find_first_not_of(" \t", at);
        if (begin == std::string_view::npos) break;
        const size_t end = std::min(text.find_first_of(" \t", begin), text.size());
        words.push_back(text.substr(begin, end - begin));
        at = end;
    }
    return words;
}

// A width that differs from character to character, as a proportional font's does.
int32_t Measure(std::string_view text) {
    int32_t width = 0;
    for (char c : text) width += 2 + static_cast<uint8_t>(c) % 7;
    return width;
}

void CheckWrapped(std::string_view paragraph, int32_t width) {
    const std::vector<std::string> lines = help::WrapParagraph(paragraph, width, Measure);
    std::vector<std::string_view> wrapped;
    for (const std::string& line : lines) {
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) Fail("an empty line", paragraph);
        if (Measure(line) > width && words.size() > 1) Fail("a line wider than the viewer", line);
        wrapped.insert(wrapped.end(), words.begin(), words.end());
    }
    if (wrapped != Words(paragraph)) Fail("words lost or reordered by wrapping", paragraph);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The first byte chooses the viewer's width, from narrower than a letter to a wide window.
    const int32_t width = 1 + data[0] * 4;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const help::ParseResult parsed = help::ParseHelpFile(text);
    if (!parsed.file) {
        if (parsed.error.empty()) Fail("a refusal without a reason", text);
        return 0;
    }
    std::unordered_set<uint32_t> contexts;
    for (const help::HelpTopic& topic : parsed.file->topics) {
        if (!contexts.insert(topic.context).second) Fail("two topics of one number", topic.title);
        if (help::FindTopic(*parsed.file, topic.context) != &topic)
            Fail("a topic not found by its number", topic.title);
        for (const std::string& paragraph : topic.paragraphs) CheckWrapped(paragraph, width);
    }
    return 0;
}
