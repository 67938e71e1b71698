// The classic static looks, drawn with the public GDI and text calls.
#include "user/controls/static_painter.h"

#include <string>

#include "user/controls/control.h"
#include "win/gdi.h"

namespace zarvo::user {

UINT StaticTextFormat(DWORD style) {
    UINT format = DT_EXPANDTABS;
    switch (style & 0x0F) {
        case SS_CENTER: format |= DT_CENTER | DT_WORDBREAK; break;
        case SS_RIGHT: format |= DT_RIGHT | DT_WORDBREAK; break;
        case SS_SIMPLE: format |= DT_LEFT | DT_SINGLELINE; break;
        case SS_LEFTNOWORDWRAP: format |= DT_LEFT; break;
        default: format |= DT_LEFT | DT_WORDBREAK; break;
    }
    if ((style & SS_NOPREFIX) != 0) format |= DT_NOPREFIX;
    return format;
}

namespace {

// The system colour of the rectangle and frame kinds: black is the window frame's, grey the
// desktop's, white the window's.
int16_t ShapeColour(DWORD kind) {
    switch (kind) {
        case SS_BLACKRECT:
        case SS_BLACKFRAME: return COLOR_WINDOWFRAME;
        case SS_GRAYRECT:
        case SS_GRAYFRAME: return COLOR_BACKGROUND;
        default: return COLOR_WINDOW;
    }
}

void Frame(HDC dc, const RECT& r, int16_t colour) {
    auto fill = [&](int16_t l, int16_t t, int16_t rr, int16_t b) { FillSysColour(dc, RECT{l, t, rr, b}, colour); };
    fill(r.left, r.top, r.right, static_cast<int16_t>(r.top + 1));
    fill(r.left, static_cast<int16_t>(r.bottom - 1), r.right, r.bottom);
    fill(r.left, r.top, static_cast<int16_t>(r.left + 1), r.bottom);
    fill(static_cast<int16_t>(r.right - 1), r.top, r.right, r.bottom);
}

}  // namespace

void PaintStatic(HDC dc, const StaticLook& look) {
    const DWORD kind = look.style & 0x0F;
    switch (kind) {
        case SS_BLACKRECT:
        case SS_GRAYRECT:
        case SS_WHITERECT: FillSysColour(dc, look.client, ShapeColour(kind)); return;
        case SS_BLACKFRAME:
        case SS_GRAYFRAME:
        case SS_WHITEFRAME:
            // The inside is left as it is, like the parent's background under a group box.
            Frame(dc, look.client, ShapeColour(kind));
            return;
        case SS_ICON:
            FillRect(dc, &look.client, look.background);
            if (look.icon != 0) DrawIcon(dc, look.client.left, look.client.top, look.icon);
            return;
        default: break;
    }
    FillRect(dc, &look.client, look.background);
    if (look.text.empty()) return;
    if (!look.enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    SetBkMode(dc, TRANSPARENT);
    RECT area = look.client;
    if (look.textRight > area.left && look.textRight < area.right) area.right = look.textRight;
    const std::string text(look.text);
    DrawText(dc, text.c_str(), -1, &area, StaticTextFormat(look.style));
}

}  // namespace zarvo::user
