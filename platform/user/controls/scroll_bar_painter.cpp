// The classic look of a scroll bar: a black outline around the whole bar, the shaft in the
// parent's brush, and the arrows and the thumb as framed grey buttons that catch the light on
// their top and left edges. A held arrow is pushed in (its shadow on the top and left, its
// arrowhead a pixel down and right); a held page is inverted while the pointer stays on it.
#include <algorithm>

#include "user/controls/scroll_bar.h"
#include "win/gdi.h"

namespace zarvo::user {

namespace {

// A rectangle given along and across the bar.
RECT Box(const ScrollLayout& layout, int32_t start, int32_t end, int32_t from, int32_t to) {
    const auto s = static_cast<int16_t>(start), e = static_cast<int16_t>(end);
    const auto f = static_cast<int16_t>(from), t = static_cast<int16_t>(to);
    return layout.vertical ? RECT{f, s, t, e} : RECT{s, f, e, t};
}

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

RECT Inset(const RECT& r, int16_t by) {
    return {static_cast<int16_t>(r.left + by), static_cast<int16_t>(r.top + by), static_cast<int16_t>(r.right - by),
            static_cast<int16_t>(r.bottom - by)};
}

// A one-pixel outline just inside rect.
void Outline(HDC dc, const RECT& r, COLORREF colour) {
    Fill(dc, {r.left, r.top, r.right, static_cast<int16_t>(r.top + 1)}, colour);
    Fill(dc, {r.left, static_cast<int16_t>(r.bottom - 1), r.right, r.bottom}, colour);
    Fill(dc, {r.left, r.top, static_cast<int16_t>(r.left + 1), r.bottom}, colour);
    Fill(dc, {static_cast<int16_t>(r.right - 1), r.top, r.right, r.bottom}, colour);
}

// A button face inside a black outline: raised (light top and left, shadow bottom and right,
// two pixels of it when there is room) or pushed in (shadow top and left only).
void ButtonFace(HDC dc, const RECT& outer, bool pushed) {
    Outline(dc, outer, GetSysColor(COLOR_WINDOWFRAME));
    const RECT face = Inset(outer, 1);
    if (face.right <= face.left || face.bottom <= face.top) return;
    Fill(dc, face, GetSysColor(COLOR_BTNFACE));
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
    if (pushed) {
        Fill(dc, {face.left, face.top, face.right, static_cast<int16_t>(face.top + 1)}, shadow);
        Fill(dc, {face.left, face.top, static_cast<int16_t>(face.left + 1), face.bottom}, shadow);
        return;
    }
    const int16_t depth = face.right - face.left >= 8 && face.bottom - face.top >= 8 ? 2 : 1;
    for (int16_t i = 0; i < depth; ++i) {
        Fill(dc,
             {face.left, static_cast<int16_t>(face.bottom - 1 - i), face.right, static_cast<int16_t>(face.bottom - i)},
             shadow);
        Fill(dc,
             {static_cast<int16_t>(face.right - 1 - i), face.top, static_cast<int16_t>(face.right - i), face.bottom},
             shadow);
    }
    Fill(dc, {face.left, face.top, static_cast<int16_t>(face.right - depth), static_cast<int16_t>(face.top + 1)},
         light);
    Fill(dc, {face.left, face.top, static_cast<int16_t>(face.left + 1), static_cast<int16_t>(face.bottom - depth)},
         light);
}

// A solid arrowhead in the middle of face, pointing up (left) for the first arrow and down
// (right) for the second: rows of odd widths, one pixel narrower on each side per row.
void Arrowhead(HDC dc, const ScrollLayout& layout, const RECT& face, bool toEnd, bool pushed, COLORREF colour) {
    const int32_t alongSize = layout.vertical ? face.bottom - face.top : face.right - face.left;
    const int32_t acrossSize = layout.vertical ? face.right - face.left : face.bottom - face.top;
    const int32_t rows = std::max(1, std::min(alongSize, acrossSize) / 4 + 1);
    const int32_t alongStart = (layout.vertical ? face.top : face.left) + (alongSize - rows) / 2 + (pushed ? 1 : 0);
    const int32_t centre = (layout.vertical ? face.left : face.top) + acrossSize / 2 + (pushed ? 1 : 0);
    for (int32_t row = 0; row < rows; ++row) {
        const int32_t half = toEnd ? rows - 1 - row : row;
        const int32_t along = alongStart + row;
        Fill(dc, Box(layout, along, along + 1, centre - half, centre + half + 1), colour);
    }
}

}  // namespace

void PaintScrollBar(HDC dc, const ScrollBar& bar, const ScrollLayout& layout, HBRUSH shaft, bool enabled) {
    if (layout.length <= 0 || layout.breadth <= 0) return;
    const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
    const RECT whole = Box(layout, 0, layout.length, 0, layout.breadth);
    Outline(dc, whole, frame);
    const RECT inside = Box(layout, layout.arrow, layout.length - layout.arrow, 1, layout.breadth - 1);
    if (inside.right > inside.left && inside.bottom > inside.top) FillRect(dc, &inside, shaft);

    const COLORREF ink = enabled ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT);
    const bool upHeld = bar.pressed == ScrollPart::LineUp && bar.pressedInside;
    const bool downHeld = bar.pressed == ScrollPart::LineDown && bar.pressedInside;
    const RECT up = Box(layout, 0, layout.arrow, 0, layout.breadth);
    const RECT down = Box(layout, layout.length - layout.arrow, layout.length, 0, layout.breadth);
    ButtonFace(dc, up, upHeld);
    ButtonFace(dc, down, downHeld);
    Arrowhead(dc, layout, Inset(up, 1), false, upHeld, ink);
    Arrowhead(dc, layout, Inset(down, 1), true, downHeld, ink);

    if (!enabled || layout.thumbLength == 0) return;
    ButtonFace(dc, Box(layout, layout.thumbStart, layout.thumbStart + layout.thumbLength, 0, layout.breadth), false);
    if (bar.pressedInside && (bar.pressed == ScrollPart::PageUp || bar.pressed == ScrollPart::PageDown)) {
        const bool before = bar.pressed == ScrollPart::PageUp;
        const int32_t start = before ? layout.arrow : layout.thumbStart + layout.thumbLength;
        const int32_t end = before ? layout.thumbStart : layout.length - layout.arrow;
        const RECT page = Box(layout, start, end, 1, layout.breadth - 1);
        if (page.right > page.left && page.bottom > page.top) InvertRect(dc, &page);
    }
}

}  // namespace zarvo::user
