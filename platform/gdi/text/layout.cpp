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

// The pen position after character c, the pen being at x from the line's start.
int32_t Advance(int32_t x, char c, const LayoutRules& rules) {
    if (c == '\t' && rules.tabStop > 0) return (x / rules.tabStop + 1) * rules.tabStop;
    return x + (*rules.advance)[static_cast<uint8_t>(c)];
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
        x = Advance(x, c, rules);
    }
    line.width = x;
    return line;
}

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

// Breaks the paragraph first..end into lines no wider than maxWidth where it can: a line ends
// at the last blanks before which its text fits, and the blanks there are dropped. A word wider
// than a line is not cut: it stands on a line of its own. Each line's walk stops at the first
// word that does not fit, so the whole paragraph is walked about once.
void WrapParagraph(const MarkedText& text, size_t first, size_t end, const LayoutRules& rules,
                   std::vector<PlacedLine>& lines) {
    while (true) {
        size_t cut = end, resume = end;  // where the line ends and the next one starts
        size_t blanks = first;           // where the latest run of blanks began
        int32_t x = 0, textWidth = 0;    // the pen, and where it was when those blanks began
        int32_t inkEnd = 0;              // the pen after the latest character that is no blank
        bool fitsWhole = true;
        for (size_t i = first; i < end; ++i) {
            const char c = text.chars[i];
            const bool afterBlank = i > first && text.chars[i - 1] == ' ';
            if (c == ' ' && !afterBlank) {
                blanks = i;
                textWidth = x;
            } else if (c != ' ' && afterBlank && blanks > first) {
                // A word starts after blanks that follow text: a place to break.
                if (textWidth > rules.maxWidth) {
                    if (cut == end) {
                        cut = blanks;
                        resume = i;
                    }
                    fitsWhole = false;
                    break;
                }
                cut = blanks;
                resume = i;
            }
            x = Advance(x, c, rules);
            if (c != ' ') inkEnd = x;
        }
        // Blanks at the paragraph's end may reach past the edge.
        if (fitsWhole && inkEnd <= rules.maxWidth) cut = resume = end;
        lines.push_back(Place(text, first, cut, rules));
        if (resume == end) return;
        first = resume;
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
        if (rules.wordBreak && !rules.singleLine) {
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
