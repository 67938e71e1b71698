// Showing, enabling and moving windows.
#include <algorithm>

#include "gdi/gdi.h"
#include "user/input/capture.h"
#include "user/input/focus.h"
#include "user/paint/paint.h"
#include "user/window/frame.h"
#include "user/window/window.h"
#include "user/window/zorder.h"

using namespace zarvo::user;

// Changes a window's visibility, enabled state and rectangle by editing its record, then passes
// the change on to drawing, to the host's window list and to the window's own procedure.
// SendMessage runs that procedure at once, and it may destroy the window, so a record found before
// a message must be looked up again before it is used after it.
BOOL ShowWindow(HWND handle, int16_t command) {
    Window* window = Find(handle, false);
    if (window == nullptr) return FALSE;
    BOOL wasVisible = (window->style & WS_VISIBLE) != 0;
    if (command == SW_HIDE) {
        if (!wasVisible) return FALSE;
        SendMessage(handle, WM_SHOWWINDOW, FALSE, 0);
        // The WM_SHOWWINDOW handler may have destroyed or already hidden the window; the style is
        // tested again so that the area is invalidated only if it is still showing.
        if (Window* w = Find(handle, false); w != nullptr && (w->style & WS_VISIBLE) != 0) {
            w->style &= ~WS_VISIBLE;
            zarvo::gdi::WindowsChanged();
            InvalidateUncovered(*w, w->rect);
        }
        ReleaseCaptureOf(handle);
        PassActivationOn(handle);
        ReportTopLevels();
        return TRUE;
    }
    // Tests the window's own style bit, so a child already marked visible under a hidden parent
    // also stops here, without being raised, activated or repainted.
    if (wasVisible) return TRUE;

    SendMessage(handle, WM_SHOWWINDOW, TRUE, 0);
    window = Find(handle, false);
    if (window == nullptr) return FALSE;
    window->style |= WS_VISIBLE;
    zarvo::gdi::WindowsChanged();
    ReportTopLevels();
    // Both flags are copied before raising and activating, after which the record is looked up
    // afresh.
    bool topLevel = window->parent == 0;
    bool enabled = (window->style & WS_DISABLED) == 0;
    if (topLevel) {
        BringToTop(handle);
        if (enabled && command != SW_SHOWNA) SetActiveWindow(handle);
    }
    window = Find(handle, false);
    if (window == nullptr) return FALSE;
    if (HasFrame(*window)) {
        SendMessage(handle, WM_NCPAINT, 1, 0);
        window = Find(handle, false);
        if (window == nullptr) return FALSE;
    }
    // The flag is set before the erase is sent, so a nested or later show does not count as the
    // first again.
    bool first = !window->shownOnce;
    window->shownOnce = true;
    InvalidateClient(*window, false);
    if (first) SendEraseBackground(handle);
    return FALSE;
}

BOOL IsWindowVisible(HWND handle) {
    // Climbs to the top-level window: one hidden ancestor makes the whole branch invisible, and a
    // parent that can't be found gives FALSE.
    for (Window* window = Find(handle, false); window != nullptr; window = Find(window->parent, false)) {
        if ((window->style & WS_VISIBLE) == 0) return FALSE;
        if (window->parent == 0) return TRUE;
    }
    return FALSE;
}

BOOL EnableWindow(HWND handle, BOOL enable) {
    FocusState& f = Focus();
    Window* window = Find(handle, false);
    if (window == nullptr) return FALSE;
    BOOL wasDisabled = (window->style & WS_DISABLED) != 0;
    // Nothing changes and no WM_ENABLE is sent when the state already fits: enabling an enabled
    // window compares true with true and returns FALSE. The cast lets any nonzero value count as
    // TRUE.
    if (static_cast<bool>(enable) == !wasDisabled) return wasDisabled;
    if (enable) {
        window->style &= ~WS_DISABLED;
    } else {
        window->style |= WS_DISABLED;
        // Focus inside a disabled window must go too, even when a descendant holds it.
        if (f.focus != 0 && IsSelfOrDescendant(handle, f.focus)) SetFocus(0);
    }
    ReportTopLevels();
    SendMessage(handle, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND handle) {
    Window* window = Find(handle, false);
    return window != nullptr && (window->style & WS_DISABLED) == 0;
}

BOOL MoveWindow(HWND handle, int16_t x, int16_t y, int16_t width, int16_t height, BOOL repaint) {
    Window* window = Find(handle, false);
    if (window == nullptr) return FALSE;
    RECT old = window->rect;
    window->rect = {x, y, static_cast<int16_t>(x + width), static_cast<int16_t>(y + height)};
    zarvo::gdi::WindowsChanged();
    const bool moved = old.left != window->rect.left || old.top != window->rect.top ||
                       old.right != window->rect.right || old.bottom != window->rect.bottom;
    // A child's pixels are its parent's, left behind where it was; a top-level window takes
    // its surface along and needs painting only when its size changed.
    const bool resized = old.right - old.left != width || old.bottom - old.top != height;
    if (moved && IsWindowVisible(handle) && (window->parent != 0 || resized)) {
        InvalidateUncovered(*window, old);
        InvalidateClient(*window, true);
    }
    ReportTopLevels();
    // WM_MOVE and WM_SIZE tell of the client area: its origin and its size.
    const FrameInsets f = FrameOf(*window);
    // Insets and frame flag are taken before WM_MOVE, whose handler may destroy the window; the
    // record isn't touched after this.
    const bool framed = HasFrame(*window);
    if (old.left != x || old.top != y) {
        SendMessage(handle, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(x + f.left), static_cast<WORD>(y + f.top)));
    }
    if (old.right - old.left != width || old.bottom - old.top != height) {
        // Without the clamp, a width of 5 with insets of 4 and 4 would give -3, which as a WORD is
        // 65533.
        const auto clientWidth = static_cast<WORD>(std::max(width - f.left - f.right, 0));
        const auto clientHeight = static_cast<WORD>(std::max(height - f.top - f.bottom, 0));
        SendMessage(handle, WM_SIZE, 0, MAKELPARAM(clientWidth, clientHeight));
        if (framed) SendMessage(handle, WM_NCPAINT, 1, 0);
    }
    if (repaint) InvalidateRect(handle, nullptr, TRUE);
    return TRUE;
}
