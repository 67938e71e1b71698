// Prefixes, tab stops, line breaks and greedy word wrap.
#include "gdi/text/layout.h"

#include <cstddef>

namespace zarvo::gdi::text {

namespace {

struct MarkedText {
    std::string chars;
    std::vector<bool> underlined;
};

MarkedText TakePrefixes(std::string_view text, bool prefixes) {
    MarkedText marked;
    marked.chars.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        bool underline = false;
        if (prefixes && text[i] == '&') {
            if (++i == text.size()) break;  // a last "&" marks nothing
            underline = text[i] != '&';
        }
        marked.chars.push_back(text[i]);
        marked.underlined.push_back(underline);
    }
    return marked;
}

PlacedLine Place(const MarkedText& text, size_t first, size_t end, const LayoutRules& rules) {
    PlacedLine line;
    line.chars.assign(text.chars, first, end - first);
    line.underlined.assign(text.underlined.begin() + static_cast<std::ptrdiff_t>(first),
                           text.underlined.begin() + static_cast<std::ptrdiff_t>(end));
    line.x.reserve(end - first);
    int32_t x = 0;
    for (char c : line.chars) {
        line.x.push_back(x);
        if (c == '\t' && rules.tabStop > 0) {
            x = (x / rules.tabStop + 1) * rules.tabStop;
        } else {
            x += (*rules.advance)[static_cast<uint8_t>(c)];
        }
    }
    line.width = x;
    return line;
}

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

// Breaks the paragraph first..end into lines no wider than maxWidth where it can: after the
// last word that fits, dropping the blanks at the break. A word wider than a line is not cut.
void WrapParagraph(const MarkedText& text, size_t first, size_t end, const LayoutRules& rules,
                   std::vector<PlacedLine>& lines) {
    while (true) {
        PlacedLine line = Place(text, first, end, rules);
        if (line.width <= rules.maxWidth) {
            lines.push_back(std::move(line));
            return;
        }
        // The last word start after blanks whose text before the blanks fits; the first one when
        // even that does not fit.
        size_t cut = 0, resume = 0;
        for (size_t i = 1; i < line.chars.size(); ++i) {
            if (line.chars[i] == ' ' || line.chars[i - 1] != ' ') continue;
            size_t blanks = i;
            while (blanks > 0 && line.chars[blanks - 1] == ' ') --blanks;
            if (blanks == 0) continue;  // blanks that open the paragraph stay
            const bool fits = line.x[blanks] <= rules.maxWidth;
            if (fits || cut == 0) {
                cut = blanks;
                resume = i;
            }
            if (!fits) break;
        }
        if (cut == 0) {
            lines.push_back(std::move(line));
            return;
        }
        lines.push_back(Place(text, first, first + cut, rules));
        first += resume;
    }
}

}  // namespace

PlacedLine PlaceLine(std::string_view chars, const LayoutRules& rules) {
    MarkedText text{std::string(chars), std::vector<bool>(chars.size(), false)};
    return Place(text, 0, chars.size(), rules);
}

std::vector<PlacedLine> LayOutText(std::string_view source, const LayoutRules& rules) {
    const MarkedText text = TakePrefixes(source, rules.prefixes);
    std::vector<PlacedLine> lines;
    size_t first = 0;
    while (true) {
        size_t end = first;
        if (!rules.singleLine) {
            while (end < text.chars.size() && !IsBreak(text.chars[end])) ++end;
        } else {
            end = text.chars.size();
        }
        if (rules.wordBreak) {
            WrapParagraph(text, first, end, rules, lines);
        } else {
            lines.push_back(Place(text, first, end, rules));
        }
        if (end == text.chars.size()) break;
        // "\r\n" is one break, as are a lone "\r" and a lone "\n".
        first = end + (text.chars[end] == '\r' && end + 1 < text.chars.size() && text.chars[end + 1] == '\n' ? 2 : 1);
        if (first == text.chars.size()) break;
    }
    return lines;
}

}  // namespace zarvo::gdi::text
