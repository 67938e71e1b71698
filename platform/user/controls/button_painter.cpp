// The classic button looks, drawn with the public GDI and text calls.
#include "user/controls/button_painter.h"

#include <algorithm>
#include <array>
#include <string>

#include "user/controls/control.h"
#include "win/gdi.h"

namespace zarvo::user {

namespace {

RECT Rect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
            static_cast<int16_t>(bottom)};
}

RECT Inset(const RECT& rect, int32_t dx, int32_t dy) {
    return Rect(rect.left + dx, rect.top + dy, rect.right - dx, rect.bottom - dy);
}

// The ring one pixel wide just inside rect, its corner pixels left out when rounded.
void Ring(HDC dc, const RECT& r, int16_t colour, bool rounded = false) {
    const int32_t cut = rounded ? 1 : 0;
    FillSysColour(dc, Rect(r.left + cut, r.top, r.right - cut, r.top + 1), colour);
    FillSysColour(dc, Rect(r.left + cut, r.bottom - 1, r.right - cut, r.bottom), colour);
    FillSysColour(dc, Rect(r.left, r.top + 1, r.left + 1, r.bottom - 1), colour);
    FillSysColour(dc, Rect(r.right - 1, r.top + 1, r.right, r.bottom - 1), colour);
}

struct TextExtent {
    int32_t cx = 0, cy = 0;
};

// The extent of the text's one line as DrawText lays it out ("&" prefixes taken out).
TextExtent TextSize(HDC dc, std::string_view text) {
    RECT calc = {};
    const std::string line(text);
    DrawText(dc, line.c_str(), -1, &calc, DT_CALCRECT | DT_SINGLELINE);
    return {calc.right, calc.bottom};
}

void DrawLine(HDC dc, std::string_view text, RECT area, UINT format, COLORREF colour) {
    if (text.empty()) return;
    const std::string line(text);
    SetTextColor(dc, colour);
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, line.c_str(), -1, &area, format | DT_SINGLELINE);
}

// The focus rectangle around a text of size that lies at left in area, centred vertically,
// kept within bounds: a text that reaches the edge is cut short there instead (see Checkable).
void FocusAround(HDC dc, const RECT& area, int32_t left, TextExtent size, const RECT& bounds) {
    const int32_t top = area.top + (area.bottom - area.top - size.cy) / 2;
    const RECT focus = Rect(std::max<int32_t>(left - 1, bounds.left), std::max<int32_t>(top - 1, bounds.top),
                            std::min<int32_t>(left + size.cx + 1, bounds.right),
                            std::min<int32_t>(top + size.cy + 1, bounds.bottom));
    DrawFocusRect(dc, &focus);
}

void PaintPushButton(HDC dc, const ButtonLook& look) {
    const RECT& client = look.client;
    FillRect(dc, &client, look.background);  // shows at the rounded corners
    const bool isDefault = look.kind == ButtonKind::DefPushButton;
    Ring(dc, client, COLOR_WINDOWFRAME, true);
    if (isDefault) Ring(dc, Inset(client, 1, 1), COLOR_WINDOWFRAME);
    const RECT face = Inset(client, isDefault ? 2 : 1, isDefault ? 2 : 1);
    FillSysColour(dc, face, COLOR_BTNFACE);
    const int32_t l = face.left, t = face.top, r = face.right, b = face.bottom;
    int32_t shift = 0;
    if (look.state.pushed) {
        FillSysColour(dc, Rect(l, t, r, t + 1), COLOR_BTNSHADOW);
        FillSysColour(dc, Rect(l, t + 1, l + 1, b), COLOR_BTNSHADOW);
        shift = 1;
    } else {
        // Light from the top left: a highlight there, a shadow two pixels deep opposite.
        FillSysColour(dc, Rect(l, t, r - 1, t + 1), COLOR_BTNHIGHLIGHT);
        FillSysColour(dc, Rect(l, t + 1, l + 1, b - 1), COLOR_BTNHIGHLIGHT);
        FillSysColour(dc, Rect(l, b - 1, r, b), COLOR_BTNSHADOW);
        FillSysColour(dc, Rect(l + 1, b - 2, r, b - 1), COLOR_BTNSHADOW);
        FillSysColour(dc, Rect(r - 1, t, r, b - 2), COLOR_BTNSHADOW);
        FillSysColour(dc, Rect(r - 2, t + 1, r - 1, b - 2), COLOR_BTNSHADOW);
    }
    const RECT area = Rect(l + 2 + shift, t + 1 + shift, r - 2 + shift, b - 2 + shift);
    DrawLine(dc, look.text, area, DT_CENTER | DT_VCENTER, GetSysColor(look.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    if (look.state.focused && !look.text.empty()) {
        const TextExtent size = TextSize(dc, look.text);
        FocusAround(dc, area, area.left + (area.right - area.left - size.cx) / 2, size, face);
    }
}

// The radio button's circle, a pixel a character: 'k' its outline, 'p' the inner ring of the
// outline while pushed, 'd' the dot while checked, 'w' the rest of the inside; '.' lies outside.
constexpr std::array<const char*, kCheckMarkSize> kCircle = {
    "....kkkk....", "..kkppppkk..", ".kppwwwwppk.", ".kpwwwwwwpk.", "kpwwwddwwwpk", "kpwwddddwwpk",
    "kpwwddddwwpk", "kpwwwddwwwpk", ".kpwwwwwwpk.", ".kppwwwwppk.", "..kkppppkk..", "....kkkk....",
};

void PaintCircle(HDC dc, int32_t x, int32_t y, const ButtonState& state) {
    auto colourOf = [&](char c) -> int16_t {
        switch (c) {
            case 'k': return COLOR_WINDOWFRAME;
            case 'p': return state.pushed ? COLOR_WINDOWFRAME : COLOR_WINDOW;
            case 'd': return state.check != BST_UNCHECKED ? COLOR_WINDOWTEXT : COLOR_WINDOW;
            case 'w': return COLOR_WINDOW;
            default: return -1;
        }
    };
    // Each row as runs of one colour.
    for (int32_t row = 0; row < kCheckMarkSize; ++row) {
        const char* pixels = kCircle[static_cast<size_t>(row)];
        for (int32_t start = 0; start < kCheckMarkSize;) {
            const int16_t colour = colourOf(pixels[start]);
            int32_t end = start + 1;
            while (end < kCheckMarkSize && colourOf(pixels[end]) == colour) ++end;
            if (colour >= 0) FillSysColour(dc, Rect(x + start, y + row, x + end, y + row + 1), colour);
            start = end;
        }
    }
}

void PaintBox(HDC dc, int32_t x, int32_t y, const ButtonState& state) {
    const RECT box = Rect(x, y, x + kCheckMarkSize, y + kCheckMarkSize);
    FillSysColour(dc, Inset(box, 1, 1), state.check == BST_INDETERMINATE ? COLOR_BTNFACE : COLOR_WINDOW);
    if (state.check == BST_CHECKED) {
        // An X from corner to corner of the inside.
        HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT));
        HGDIOBJ previous = SelectObject(dc, pen);
        const int32_t inner = kCheckMarkSize - 1;
        MoveTo(dc, static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 1));
        LineTo(dc, static_cast<int16_t>(x + inner), static_cast<int16_t>(y + inner));
        MoveTo(dc, static_cast<int16_t>(x + inner - 1), static_cast<int16_t>(y + 1));
        LineTo(dc, static_cast<int16_t>(x), static_cast<int16_t>(y + inner));
        SelectObject(dc, previous);
        DeleteObject(pen);
    }
    Ring(dc, box, COLOR_WINDOWFRAME);
    if (state.pushed) Ring(dc, Inset(box, 1, 1), COLOR_WINDOWFRAME);
}

// Check boxes and radio buttons: the box or circle at one end, the text beside it in the
// colour the parent chose (grey when disabled).
void PaintCheckable(HDC dc, const ButtonLook& look) {
    const RECT& client = look.client;
    FillRect(dc, &client, look.background);
    constexpr int32_t kGap = 4;  // between the mark and the text
    const int32_t width = client.right - client.left, height = client.bottom - client.top;
    const int32_t markX = look.leftText ? client.left + width - kCheckMarkSize : client.left;
    const int32_t markY = client.top + (height - kCheckMarkSize) / 2;
    if (IsRadioButton(look.kind)) {
        PaintCircle(dc, markX, markY, look.state);
    } else {
        PaintBox(dc, markX, markY, look.state);
    }
    // The text stops two pixels short of the far edge, where the focus rectangle's side and the
    // pixel before it go, so that the rectangle never crosses a letter; a text too wide for that
    // keeps the whole width, since a letter cut off is worse than a rectangle left open.
    constexpr int32_t kFocusRoom = 2;
    const RECT whole = look.leftText ? Rect(client.left, client.top, markX - kGap, client.bottom)
                                     : Rect(markX + kCheckMarkSize + kGap, client.top, client.right, client.bottom);
    const TextExtent size = TextSize(dc, look.text);
    const int32_t room = size.cx + kFocusRoom <= whole.right - whole.left ? kFocusRoom : 0;
    const RECT area = look.leftText ? Rect(whole.left + room, whole.top, whole.right, whole.bottom)
                                    : Rect(whole.left, whole.top, whole.right - room, whole.bottom);
    const COLORREF colour = look.enabled ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
    DrawLine(dc, look.text, area, DT_LEFT | DT_VCENTER, colour);
    if (look.state.focused && !look.text.empty()) {
        // Without the room the rectangle's far side falls just outside the control, which clips it.
        const RECT bounds = Rect(area.left - 1, client.top, area.right + 1, client.bottom);
        FocusAround(dc, area, area.left, size, bounds);
    }
}

// A frame whose top line runs through the middle of the text, which sits in a gap of it.
void PaintGroupBox(HDC dc, const ButtonLook& look) {
    const RECT& client = look.client;
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    const int32_t lineY = client.top + metrics.tmHeight / 2;
    Ring(dc, Rect(client.left, lineY, client.right, client.bottom), COLOR_WINDOWFRAME);
    if (look.text.empty()) return;
    constexpr int32_t kIndent = 8;
    const TextExtent size = TextSize(dc, look.text);
    const RECT gap = Rect(client.left + kIndent - 2, client.top, client.left + kIndent + size.cx + 2,
                          client.top + metrics.tmHeight);
    FillRect(dc, &gap, look.background);
    const COLORREF colour = look.enabled ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
    DrawLine(dc, look.text, Rect(client.left + kIndent, client.top, client.right, gap.bottom), DT_LEFT, colour);
}

}  // namespace

void PaintButton(HDC dc, const ButtonLook& look) {
    if (IsPushButton(look.kind)) {
        PaintPushButton(dc, look);
    } else if (look.kind == ButtonKind::GroupBox) {
        PaintGroupBox(dc, look);
    } else {
        PaintCheckable(dc, look);
    }
}

}  // namespace zarvo::user
