// The classic frame: lines in the window-frame colour, the modal frame's band in the caption's
// colour (the sizing frame's in the border's), the caption bar active or inactive with the
// window's text, and the system-menu box, a grey box with a white bar that casts a shadow.
#include "user/paint/frame_paint.h"

#include <string>

#include "user/window/frame.h"
#include "user/window/window.h"
#include "win/gdi.h"

namespace zarvo::user {

namespace {

// Every edge moves inward by the same amount, so {0, 0, 100, 80} inset by 1 gives {1, 1, 99, 79}.
// The casts are needed because int16_t arithmetic yields int, which braces will not narrow.
RECT Inset(RECT rect, int16_t by) {
    return {static_cast<int16_t>(rect.left + by), static_cast<int16_t>(rect.top + by),
            static_cast<int16_t>(rect.right - by), static_cast<int16_t>(rect.bottom - by)};
}

// The colour is a COLOR_ index, not an RGB value. The brush lives for this one call, so callers
// have nothing to release.
void Fill(HDC dc, const RECT& rect, int16_t colour) {
    HBRUSH brush = CreateSolidBrush(GetSysColor(colour));
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// The ring of the given thickness just inside rect.
void Ring(HDC dc, const RECT& rect, int16_t thickness, int16_t colour) {
    const auto t = thickness;
    Fill(dc, {rect.left, rect.top, rect.right, static_cast<int16_t>(rect.top + t)}, colour);
    Fill(dc, {rect.left, static_cast<int16_t>(rect.bottom - t), rect.right, rect.bottom}, colour);
    // The side strips start below the top strip and end above the bottom one, which leaves the
    // corners to those two.
    Fill(dc,
         {rect.left, static_cast<int16_t>(rect.top + t), static_cast<int16_t>(rect.left + t),
          static_cast<int16_t>(rect.bottom - t)},
         colour);
    Fill(dc,
         {static_cast<int16_t>(rect.right - t), static_cast<int16_t>(rect.top + t), rect.right,
          static_cast<int16_t>(rect.bottom - t)},
         colour);
}

// The window's text in the system font, centred on the caption bar and cut off at its ends.
void DrawCaptionText(HDC dc, RECT area, const std::string& text, bool active) {
    // The area can be empty when the system-menu box has taken the whole width of the bar.
    if (text.empty() || area.right <= area.left) return;
    HGDIOBJ previous = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    SetBkMode(dc, TRANSPARENT);
    // DT_NOPREFIX keeps an ampersand in the text as a plain character instead of an underline
    // mark.
    DrawText(dc, text.c_str(), -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (previous != 0) SelectObject(dc, previous);
}

void DrawSysMenuBox(HDC dc, const RECT& box) {
    Fill(dc, box, COLOR_BTNFACE);
    const int16_t x = box.left, y = box.top;
    auto at = [&](int16_t l, int16_t t, int16_t r, int16_t b) {
        return RECT{static_cast<int16_t>(x + l), static_cast<int16_t>(y + t), static_cast<int16_t>(x + r),
                    static_cast<int16_t>(y + b)};
    };
    // The shadow is as large as the framed bar but lies one pixel right and down. Drawn first, it
    // stays visible only as the column at x = 15 and the row at y = 11.
    Fill(dc, at(4, 8, 16, 12), COLOR_BTNSHADOW);
    Fill(dc, at(3, 7, 15, 11), COLOR_WINDOWFRAME);
    // The white part is one pixel smaller on each side than the rectangle before it, which leaves
    // a dark outline.
    Fill(dc, at(4, 8, 14, 10), COLOR_BTNHIGHLIGHT);
    Fill(dc, {box.right, box.top, static_cast<int16_t>(box.right + 1), box.bottom}, COLOR_WINDOWFRAME);
}

}  // namespace

void PaintFrame(HWND handle) {
    Window* window = Find(handle, false);
    if (window == nullptr || !HasFrame(*window) || !IsWindowVisible(handle)) return;
    const bool active = window->frameActive;
    // Style, text and geometry are all read before drawing starts; nothing after the device
    // context is obtained uses the window pointer.
    const std::string text = window->text;
    const auto width = static_cast<int16_t>(window->rect.right - window->rect.left);
    const auto height = static_cast<int16_t>(window->rect.bottom - window->rect.top);
    RECT bar, sysMenu;
    const bool caption = CaptionParts(*window, bar, sysMenu);
    const OuterFrame outer = OuterFrameOf(window->style, window->exStyle);
    const bool border = (window->style & WS_BORDER) != 0;

    HDC dc = GetWindowDC(handle);
    if (dc == 0) return;
    // The window's device context has its origin at the window's top left corner, not the client
    // area's, so the frame starts at 0, 0.
    RECT edge{0, 0, width, height};
    if (outer != OuterFrame::None) {
        Ring(dc, edge, kBorderWidth, COLOR_WINDOWFRAME);
        int16_t band = outer == OuterFrame::Modal ? (active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION)
                                                  : (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
        // Line and band together are kFrameWidth thick, so the inset that follows lands exactly on
        // the band's inner edge.
        Ring(dc, Inset(edge, kBorderWidth), kFrameWidth - kBorderWidth, band);
        edge = Inset(edge, kFrameWidth);
    }
    // This line lies inside the outer frame when there is one, else at the window's very edge.
    if (border) Ring(dc, edge, kBorderWidth, COLOR_WINDOWFRAME);
    if (caption) {
        Fill(dc, bar, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        Fill(dc, {bar.left, bar.bottom, bar.right, static_cast<int16_t>(bar.bottom + 1)}, COLOR_WINDOWFRAME);
        RECT textArea = bar;
        if (sysMenu.right > sysMenu.left) {
            DrawSysMenuBox(dc, sysMenu);
            // The extra pixel skips the dividing line that DrawSysMenuBox draws just right of the
            // box.
            textArea.left = static_cast<int16_t>(sysMenu.right + 1);
        }
        DrawCaptionText(dc, textArea, text, active);
    }
    ReleaseDC(handle, dc);
}

}  // namespace zarvo::user
