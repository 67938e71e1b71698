// DrawText: text laid out in lines inside a rectangle, aligned, and drawn or only measured.
#include <algorithm>
#include <cstring>

#include "gdi/colour.h"
#include "gdi/text/draw.h"

using namespace zarvo::gdi;
using namespace zarvo::gdi::text;

// Lays the text out in lines with the DC's font, then either writes the measured size into rect or
// draws the lines; both ways return the height of all lines. Measuring ends before a target is
// asked for, so it draws nothing. Drawing shifts rect by the target's origin, narrows the clip,
// and paints each line's background and ink while stepping down by the line height.
int16_t DrawText(HDC handle, LPCSTR text, int16_t count, LPRECT rect, UINT format) {
    DcObject* dc = FindDc(handle);
    FontObject* font = dc != nullptr ? FontOf(*dc) : nullptr;
    if (font == nullptr || rect == nullptr || (text == nullptr && count != 0)) return 0;
    const SizedFace& face = font->Face();
    // A negative count means the text ends at its zero byte; null text with such a count was
    // turned away above.
    const size_t length = count < 0 ? std::strlen(text) : static_cast<size_t>(count);
    // Tab stops are eight average characters apart, 48 pixels for an average of 6; a tabStop of 0
    // means tabs are not expanded.
    const LayoutRules rules{
        .advance = &face.advance,
        .tabStop = (format & DT_EXPANDTABS) != 0 ? 8 * std::max<int32_t>(face.aveCharWidth, 1) : 0,
        .prefixes = (format & DT_NOPREFIX) == 0,
        .singleLine = (format & DT_SINGLELINE) != 0,
        .wordBreak = (format & DT_WORDBREAK) != 0,
        .maxWidth = rect->right - rect->left,
    };
    const std::vector<PlacedLine> lines = LayOutText(std::string_view(text == nullptr ? "" : text, length), rules);
    const int32_t lineHeight = face.Height();
    // Multiplied in 64 bits and capped to fit the result: 3000 lines of 13 rows make 39000,
    // returned as 32767.
    const auto height = static_cast<int16_t>(std::min<int64_t>(int64_t{lineHeight} * lines.size(), 32767));

    if ((format & DT_CALCRECT) != 0) {
        int32_t widest = 0;
        for (const PlacedLine& line : lines) widest = std::max(widest, line.width);
        rect->right = static_cast<int16_t>(std::min<int32_t>(rect->left + widest, 32767));
        rect->bottom = static_cast<int16_t>(std::min<int32_t>(rect->top + height, 32767));
        return height;
    }

    Target target;
    if (!TextTarget(handle, target, dc)) return height;
    const int32_t left = rect->left + target.originX, right = rect->right + target.originX;
    int32_t top = rect->top + target.originY;
    const int32_t bottom = rect->bottom + target.originY;
    if ((format & DT_NOCLIP) == 0) NarrowClip(target, left, top, right, bottom);
    // Vertical alignment applies to single-line text only, and centring wins over bottom. A line
    // of 13 rows in a rectangle of 20 starts 3 rows down.
    if (rules.singleLine && (format & DT_VCENTER) != 0) {
        top += static_cast<int32_t>(FloorDiv(bottom - top - lineHeight, 2));
    } else if (rules.singleLine && (format & DT_BOTTOM) != 0) {
        top = bottom - lineHeight;
    }
    const uint32_t textPixel = DevicePixel(*dc, dc->textColour);
    const uint32_t bkPixel = DevicePixel(*dc, dc->bkColour);
    InkStyle style = StyleOf(*font);
    style.tabsExpanded = rules.tabStop > 0;
    for (const PlacedLine& line : lines) {
        int32_t x = left;
        if ((format & DT_CENTER) != 0) {
            x += static_cast<int32_t>(FloorDiv(right - left - line.width, 2));
        } else if ((format & DT_RIGHT) != 0) {
            x = right - line.width;
        }
        if (dc->bkMode == OPAQUE) {
            // The background and the ink share target.pixel, so it is set anew for each, and the
            // background goes first or it would cover the glyphs.
            target.pixel = bkPixel;
            target.Rect(x, top, int64_t{x} + line.width, int64_t{top} + lineHeight);
        }
        target.pixel = textPixel;
        DrawInk(target, face, line, x, top, style);
        top += lineHeight;
    }
    TheScreen().dirty = true;
    return height;
}
