// The keyboard focus and the active window.
//
// Activation moves between the program's top-level windows: the window that loses it hears
// WM_NCACTIVATE(FALSE) and may refuse by returning FALSE (the saver window does, to stay
// active), then WM_ACTIVATE(WA_INACTIVE); the window that gains it is raised and hears
// WM_NCACTIVATE(TRUE) and WM_ACTIVATE(WA_ACTIVE), whose default handling gives it the focus.
#include "user/input/focus.h"
#include "user/window/window.h"
#include "user/window/zorder.h"

namespace zarvo::user {

FocusState& Focus() {
    static FocusState state;
    return state;
}

}  // namespace zarvo::user

using namespace zarvo::user;

HWND SetFocus(HWND window) {
    FocusState& f = Focus();
    if (window != 0) {
        Window* w = Find(window, false);
        if (w == nullptr || (w->style & WS_DISABLED) != 0) return 0;
        HWND topLevel = TopLevelOf(window);
        if (topLevel != f.active) SetActiveWindow(topLevel);
        if (Find(window, false) == nullptr) return 0;
    }
    HWND previous = GetFocus();
    if (window == previous) return previous;
    f.focus = window;
    if (previous != 0) SendMessage(previous, WM_KILLFOCUS, window, 0);
    if (window != 0 && f.focus == window) SendMessage(window, WM_SETFOCUS, previous, 0);
    return previous;
}

HWND GetFocus() {
    FocusState& f = Focus();
    return Find(f.focus, false) != nullptr ? f.focus : 0;
}

HWND GetActiveWindow() {
    FocusState& f = Focus();
    return Find(f.active, false) != nullptr ? f.active : 0;
}

HWND SetActiveWindow(HWND window) {
    FocusState& f = Focus();
    Window* w = Find(window, false);
    if (w == nullptr) return 0;
    window = TopLevelOf(window);
    HWND previous = GetActiveWindow();
    if (window == previous) return previous;

    if (previous != 0) {
        if (SendMessage(previous, WM_NCACTIVATE, FALSE, 0) == 0 && Find(previous, false) != nullptr) return 0;
        SendMessage(previous, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(window, 0));
        if (f.focus != 0 && IsSelfOrDescendant(previous, f.focus)) SetFocus(0);
    }
    if (Find(window, false) == nullptr) return previous;
    f.active = window;
    BringToTop(window);
    if (previous == 0) SendMessage(window, WM_ACTIVATEAPP, TRUE, 0);
    SendMessage(window, WM_NCACTIVATE, TRUE, 0);
    SendMessage(window, WM_ACTIVATE, WA_ACTIVE, MAKELPARAM(previous, 0));
    return previous;
}
