// The DC's text colours and background mode, drawing glyphs, TextOut, ExtTextOut and GrayString.
#include <algorithm>
#include <cstring>
#include <utility>

#include "gdi/colour.h"
#include "gdi/text/draw.h"

namespace zarvo::gdi::text {

// Each edge is clamped into the clip as it stands, left and top before right and bottom, so the
// clip can only shrink and never turns inside out. A clip of 10 to 50 narrowed to 60 to 80 gets
// left = 50, then right = 50: no width. The clip must come in with left <= right and top <=
// bottom, as std::clamp requires.
void NarrowClip(Target& target, int64_t left, int64_t top, int64_t right, int64_t bottom) {
    ClipRect& clip = target.clip;
    clip.left = static_cast<int32_t>(std::clamp<int64_t>(left, clip.left, clip.right));
    clip.top = static_cast<int32_t>(std::clamp<int64_t>(top, clip.top, clip.bottom));
    clip.right = static_cast<int32_t>(std::clamp<int64_t>(right, clip.left, clip.right));
    clip.bottom = static_cast<int32_t>(std::clamp<int64_t>(bottom, clip.top, clip.bottom));
}

bool TextTarget(HDC handle, Target& target, DcObject*& dc) { return MakeTarget(handle, target, dc); }

InkStyle StyleOf(const FontObject& font) {
    return {.underline = font.request.lfUnderline != 0, .strikeOut = font.request.lfStrikeOut != 0};
}

// The target comes by value, so the narrowing below stays within this call. The caller must have
// set target.pixel first: glyphs, underlines and strike-outs are all drawn with it.
void DrawInk(Target target, const SizedFace& face, const PlacedLine& line, int32_t left, int32_t top,
             const InkStyle& style) {
    const int32_t height = face.Height();
    // Ink that hangs out of the line's box is cut off. A line width of zero or less, which
    // negative dx values can give, leaves no width to draw in.
    NarrowClip(target, left, top, int64_t{left} + line.width, int64_t{top} + height);
    if (target.clip.Empty()) return;
    const int32_t baseline = top + face.ascent;
    for (size_t i = 0; i < line.chars.size(); ++i) {
        const auto c = static_cast<uint8_t>(line.chars[i]);
        // An expanded tab has already had its effect in line.x, so there is no glyph to draw for
        // it.
        if (c == '\t' && style.tabsExpanded) continue;
        const GlyphBits& glyph = face.Glyph(c);
        const int32_t x0 = left + line.x[i] + glyph.left;
        for (uint16_t row = 0; row < glyph.rows; ++row) {
            // glyph.top counts rows upwards from the baseline: with the baseline at 20 and a top
            // of 9, row 0 lands on y = 11.
            const int32_t y = baseline - glyph.top + row;
            const uint8_t* ink = glyph.ink.data() + size_t{row} * glyph.width;
            // Neighbouring inked pixels are joined into one span with an exclusive end: ink 0 1 1
            // 0 1 gives the spans 1 to 3 and 4 to 5.
            for (uint16_t x = 0; x < glyph.width;) {
                if (ink[x] == 0) {
                    ++x;
                    continue;
                }
                const uint16_t start = x;
                while (x < glyph.width && ink[x] != 0) ++x;
                target.Span(y, int64_t{x0} + start, int64_t{x0} + x);
            }
        }
    }
    // Underlines run on the row below the baseline's, strike-outs through the middle of the
    // small letters.
    const int32_t underRow = std::min(baseline + 1, top + height - 1);
    for (size_t i = 0; i < line.chars.size(); ++i) {
        if (!line.underlined[i]) continue;
        const int32_t end = i + 1 < line.x.size() ? line.x[i + 1] : line.width;
        target.Span(underRow, int64_t{left} + line.x[i], int64_t{left} + end);
    }
    if (style.underline) target.Span(underRow, left, int64_t{left} + line.width);
    if (style.strikeOut) {
        // Three tenths of the em, rounded: an em of 16 gives 53 / 10 = 5 rows above the baseline.
        // The maximum keeps it at least one row up for tiny faces.
        target.Span(baseline - std::max(1, (face.em * 3 + 5) / 10), left, int64_t{left} + line.width);
    }
}

}  // namespace zarvo::gdi::text

using namespace zarvo::gdi;
using namespace zarvo::gdi::text;

// The colour is kept as given and turned into a device pixel only when something is drawn, so a
// change affects later drawing only.
COLORREF SetTextColor(HDC handle, COLORREF colour) {
    DcObject* dc = FindDc(handle);
    if (dc == nullptr) return CLR_INVALID;
    return std::exchange(dc->textColour, colour);
}

COLORREF GetTextColor(HDC handle) {
    const DcObject* dc = FindDc(handle);
    return dc == nullptr ? CLR_INVALID : dc->textColour;
}

COLORREF SetBkColor(HDC handle, COLORREF colour) {
    DcObject* dc = FindDc(handle);
    if (dc == nullptr) return CLR_INVALID;
    return std::exchange(dc->bkColour, colour);
}

COLORREF GetBkColor(HDC handle) {
    const DcObject* dc = FindDc(handle);
    return dc == nullptr ? CLR_INVALID : dc->bkColour;
}

int16_t SetBkMode(HDC handle, int16_t mode) {
    DcObject* dc = FindDc(handle);
    // A refused mode leaves the old one in place, and 0 reports the failure.
    if (dc == nullptr || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
    return std::exchange(dc->bkMode, mode);
}

int16_t GetBkMode(HDC handle) {
    const DcObject* dc = FindDc(handle);
    return dc == nullptr ? 0 : dc->bkMode;
}

// Paints from back to front: the opaque rectangle, the background of the text's own box, then the
// ink. ETO_CLIPPED limits the last two, and both options are ignored without a rectangle.
BOOL ExtTextOut(HDC handle, int16_t x, int16_t y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                const int16_t* dx) {
    Target target;
    DcObject* dc = nullptr;
    const bool drawable = TextTarget(handle, target, dc);
    FontObject* font = dc != nullptr ? FontOf(*dc) : nullptr;
    if (font == nullptr || (text == nullptr && count > 0)) return FALSE;
    // A device context that exists but cannot be drawn on counts as success; only a bad handle, a
    // missing font or missing text fails.
    if (!drawable) return TRUE;
    const SizedFace& face = font->Face();
    if (rect != nullptr && (options & ETO_OPAQUE) != 0) {
        target.pixel = DevicePixel(*dc, dc->bkColour);
        target.Rect(int64_t{rect->left} + target.originX, int64_t{rect->top} + target.originY,
                    int64_t{rect->right} + target.originX, int64_t{rect->bottom} + target.originY);
    }
    if (rect != nullptr && (options & ETO_CLIPPED) != 0) {
        NarrowClip(target, int64_t{rect->left} + target.originX, int64_t{rect->top} + target.originY,
                   int64_t{rect->right} + target.originX, int64_t{rect->bottom} + target.originY);
    }
    const std::string_view chars(text == nullptr ? "" : text, count);
    PlacedLine line;
    if (dx == nullptr) {
        // With tabStop left at 0, a tab takes its advance from the face like any other character.
        line = PlaceLine(chars, {.advance = &face.advance});
    } else {
        line.chars.assign(chars);
        line.underlined.assign(count, false);
        for (UINT i = 0; i < count; ++i) {
            line.x.push_back(line.width);
            line.width += dx[i];
        }
    }
    const int32_t left = x + target.originX, top = y + target.originY;
    if (dc->bkMode == OPAQUE) {
        target.pixel = DevicePixel(*dc, dc->bkColour);
        target.Rect(left, top, int64_t{left} + line.width, int64_t{top} + face.Height());
    }
    target.pixel = DevicePixel(*dc, dc->textColour);
    DrawInk(target, face, line, left, top, StyleOf(*font));
    TheScreen().dirty = true;
    return TRUE;
}

BOOL TextOut(HDC dc, int16_t x, int16_t y, LPCSTR text, int16_t count) {
    // Must come before the cast, which would turn -1 into a huge count.
    if (count < 0) return FALSE;
    return ExtTextOut(dc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

// Draws the text in one colour without filling a background, whatever the background mode. An
// output procedure is refused, since data is read here as a pointer to characters.
BOOL GrayString(HDC handle, HBRUSH brushHandle, FARPROC outputProc, LPARAM data, int16_t count, int16_t x, int16_t y,
                int16_t width, int16_t height) {
    Target target;
    DcObject* dc = nullptr;
    const bool drawable = TextTarget(handle, target, dc);
    FontObject* font = dc != nullptr ? FontOf(*dc) : nullptr;
    const auto* text = reinterpret_cast<const char*>(data);
    if (font == nullptr || outputProc != nullptr || text == nullptr || count < 0) return FALSE;
    const BrushObject* brush = brushHandle != 0 ? FindBrush(brushHandle) : nullptr;
    if (brushHandle != 0 && brush == nullptr) return FALSE;
    if (!drawable || (brush != nullptr && brush->hollow)) return TRUE;
    const SizedFace& face = font->Face();
    // A count of 0 means text up to its terminating zero, so the string must have one in that
    // case.
    const size_t length = count == 0 ? std::strlen(text) : static_cast<size_t>(count);
    const PlacedLine line = PlaceLine(std::string_view(text, length), {.advance = &face.advance});
    const int32_t left = x + target.originX, top = y + target.originY;
    // The box clips only when both of its sides are given; a zero in either leaves the text
    // unclipped by it.
    if (width != 0 && height != 0) NarrowClip(target, left, top, int64_t{left} + width, int64_t{top} + height);
    target.pixel = DevicePixel(*dc, brush != nullptr ? brush->colour : RGB(128, 128, 128));
    DrawInk(target, face, line, left, top, StyleOf(*font));
    TheScreen().dirty = true;
    return TRUE;
}
