// The frame's geometry: insets, the caption's parts, hit testing, AdjustWindowRect and the
// metrics behind them.
#include "user/window/frame.h"

#include <algorithm>

#include "host/desktop_windows.h"
#include "host/host.h"

namespace zarvo::user {

namespace {

// Derives a window's frame from its style bits and answers what depends on it: the insets, the
// caption's parts, hit tests, the metrics and the outer rectangle for a wanted client area.
// FrameOf is the common base, so a change of its widths moves the caption, the hit areas and
// AdjustWindowRectEx together. Nothing is cached; each answer is computed from the style and
// rectangle at the time of the call. Rectangles leave out their right and bottom edges, and
// results are cut to 16 bits.
bool Contains(const RECT& rect, POINT point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

RECT Offset(const RECT& rect, int32_t dx, int32_t dy) {
    return {static_cast<int16_t>(rect.left + dx), static_cast<int16_t>(rect.top + dy),
            static_cast<int16_t>(rect.right + dx), static_cast<int16_t>(rect.bottom + dy)};
}

}  // namespace

OuterFrame OuterFrameOf(DWORD style, DWORD exStyle) {
    // The modal frame wins over WS_THICKFRAME. WS_CAPTION contains both WS_DLGFRAME and WS_BORDER,
    // so a caption alone fails the masked comparison and gets no modal frame.
    if ((exStyle & WS_EX_DLGMODALFRAME) != 0 || (style & (WS_DLGFRAME | WS_BORDER)) == WS_DLGFRAME) {
        return OuterFrame::Modal;
    }
    return (style & WS_THICKFRAME) != 0 ? OuterFrame::Sizing : OuterFrame::None;
}

// WS_CAPTION is two bits and both must be set; a test for non-zero would take a plain WS_BORDER
// for a caption.
bool HasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

// WS_CAPTION with WS_THICKFRAME gives an edge of 4 + 1 = 5 and a top of 5 + 18 + 1 = 24;
// WS_CAPTION alone gives 1 and 20.
FrameInsets FrameOf(DWORD style, DWORD exStyle) {
    int16_t edge = OuterFrameOf(style, exStyle) != OuterFrame::None ? kFrameWidth : 0;
    if ((style & WS_BORDER) != 0) edge = static_cast<int16_t>(edge + kBorderWidth);
    const int16_t caption = HasCaption(style) ? kCaptionBar + 1 : 0;
    return {edge, static_cast<int16_t>(edge + caption), edge, edge};
}

FrameInsets FrameOf(const Window& window) {
    return window.isDesktop ? FrameInsets{} : FrameOf(window.style, window.exStyle);
}

// Right and bottom always equal left, so they need no test.
bool HasFrame(const Window& window) {
    FrameInsets f = FrameOf(window);
    return f.left != 0 || f.top != 0;
}

bool CaptionParts(const Window& window, RECT& bar, RECT& sysMenu) {
    if (window.isDesktop || !HasCaption(window.style)) return false;
    const FrameInsets f = FrameOf(window);
    const int16_t width = static_cast<int16_t>(window.rect.right - window.rect.left);
    // The top is f.left, not f.top, which already includes the caption. A window 200 wide with
    // insets of 5 gets the bar {5, 5, 195, 23}; the maximum keeps the bar from turning inside out
    // when the window is narrower than its frame.
    bar = {f.left, f.left, static_cast<int16_t>(std::max<int32_t>(width - f.right, f.left)),
           static_cast<int16_t>(f.left + kCaptionBar)};
    sysMenu = {bar.left, bar.top, bar.left, bar.bottom};
    if ((window.style & WS_SYSMENU) != 0) {
        sysMenu.right = static_cast<int16_t>(std::min<int32_t>(bar.left + kSysMenuBox, bar.right));
    }
    return true;
}

// The order decides: the client area is ruled out first, and the system-menu box is tested before
// the bar that contains it. The caption's parts are in window coordinates and are moved to the
// screen for the comparison.
int16_t HitTest(const Window& window, POINT point) {
    const RECT outer = ScreenWindowRect(window);
    if (!Contains(outer, point)) return HTNOWHERE;
    if (Contains(ScreenClientRect(window), point)) return HTCLIENT;
    RECT bar, sysMenu;
    if (CaptionParts(window, bar, sysMenu)) {
        // Each part owns the line below it (and the box the line at its right).
        bar.bottom = static_cast<int16_t>(bar.bottom + 1);
        sysMenu.bottom = bar.bottom;
        // An empty box stays empty; widening it would give a window without WS_SYSMENU a one-pixel
        // column of HTSYSMENU.
        if (sysMenu.right > sysMenu.left) sysMenu.right = static_cast<int16_t>(sysMenu.right + 1);
        if (Contains(Offset(sysMenu, outer.left, outer.top), point)) return HTSYSMENU;
        if (Contains(Offset(bar, outer.left, outer.top), point)) return HTCAPTION;
    }
    return HTBORDER;
}

int16_t FrameMetric(int16_t index) {
    switch (index) {
        // 1 + 18 + 1 = 20, the top inset of a window with WS_CAPTION and no outer frame.
        case SM_CYCAPTION: return kBorderWidth + kCaptionBar + 1;
        case SM_CXBORDER:
        case SM_CYBORDER: return kBorderWidth;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME:
        case SM_CXFRAME:
        case SM_CYFRAME: return kFrameWidth;
        case SM_CXSIZE:
        case SM_CYSIZE: return kSysMenuBox;
        case SM_CXICON:
        case SM_CYICON:
        case SM_CXCURSOR:
        case SM_CYCURSOR: return 32;
        default: return 0;
    }
}

// Child windows, the desktop and dead handles give false and leave rect untouched.
bool SetupModeRect(HWND handle, RECT& rect) {
    Window* window = Find(handle, false);
    if (window == nullptr || window->parent != 0) return false;
    // Where nothing on the desktop draws frames, the desktop window shows ours too.
    host::DesktopWindows* desktop = host::Installed() ? host::Current().Desktop() : nullptr;
    rect = desktop != nullptr && !desktop->DesktopDrawsFrames() ? window->rect : ScreenClientRect(*window);
    return true;
}

}  // namespace zarvo::user

using namespace zarvo::user;

// The reverse of the insets: grows a client rectangle to its window rectangle. With WS_CAPTION
// alone {0, 0, 100, 100} becomes {-1, -20, 101, 101}. The menu flag adds no height.
void AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
    (void)menu;
    if (rect == nullptr) return;
    const FrameInsets f = FrameOf(style, exStyle);
    *rect = {static_cast<int16_t>(rect->left - f.left), static_cast<int16_t>(rect->top - f.top),
             static_cast<int16_t>(rect->right + f.right), static_cast<int16_t>(rect->bottom + f.bottom)};
}

void AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) { AdjustWindowRectEx(rect, style, menu, 0); }
