// Laying out text in lines, as DrawText does: mnemonic prefixes, tab stops, line breaks and word
// wrap. Pure logic over a face's advances, so it is tested without pixels.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zarvo::gdi::text {

// Where the characters of one line go: x[i] is the left edge of character i's cell and width
// the end of the last one, both from the line's left edge.
struct PlacedLine {
    std::string chars;
    std::vector<int32_t> x;
    std::vector<bool> underlined;  // the mnemonic characters ("&" before them)
    int32_t width = 0;
};

struct LayoutRules {
    const std::array<int16_t, 256>* advance = nullptr;
    int32_t tabStop = 0;      // pixels between tab stops; 0: a tab is an ordinary character
    bool prefixes = true;     // "&" underlines the next character, "&&" is one "&"
    bool singleLine = false;  // line breaks are ordinary characters, and nothing wraps
    bool wordBreak = false;   // lines end before a word that would reach past maxWidth
    int32_t maxWidth = 0;
};

// Places the characters of chars one after another (tab stops as the rules say).
PlacedLine PlaceLine(std::string_view chars, const LayoutRules& rules);
// The lines that text makes under rules; always at least one (empty for empty text).
std::vector<PlacedLine> LayOutText(std::string_view text, const LayoutRules& rules);

}  // namespace zarvo::gdi::text
