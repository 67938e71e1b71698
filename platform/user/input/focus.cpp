// The keyboard focus and the active window.
//
// Activation moves between the program's top-level windows: the window that loses it hears
// WM_NCACTIVATE(FALSE) and may refuse by returning FALSE (the saver window does, to stay
// active), then WM_ACTIVATE(WA_INACTIVE); the window that gains it is raised and hears
// WM_NCACTIVATE(TRUE) and WM_ACTIVATE(WA_ACTIVE), whose default handling gives it the focus.
// A window that hides or goes passes the activation on without being asked.
#include "user/input/focus.h"

#include "core/reset_steps.h"
#include "user/window/window.h"
#include "user/window/zorder.h"

namespace zarvo::user {

FocusState& Focus() {
    static FocusState state;
    return state;
}

const core::ResetStep kFocusReset(core::ResetLayer::User, [] { Focus() = {}; });

namespace {

bool CanTakeActivation(HWND handle, HWND going) {
    const Window* w = Find(handle, false);
    return w != nullptr && handle != going && w->parent == 0 && !w->destroying && (w->style & WS_VISIBLE) != 0 &&
           (w->style & WS_DISABLED) == 0;
}

HWND NextToActivate(HWND going) {
    if (const Window* g = Find(going, false); g != nullptr && CanTakeActivation(g->owner, going)) return g->owner;
    for (HWND handle : Windows().topLevels) {
        if (CanTakeActivation(handle, going)) return handle;
    }
    return 0;
}

bool IsOwnedBy(HWND handle, HWND owner) {
    for (const Window* w = Find(handle, false); w != nullptr; w = Find(w->owner, false)) {
        if (w->owner == owner) return true;
    }
    return false;
}

// The topmost window that can take the activation among those a disabled window owns: the
// modal window that disabled it.
HWND EnabledPopupOf(HWND owner) {
    for (HWND handle : Windows().topLevels) {
        if (CanTakeActivation(handle, 0) && IsOwnedBy(handle, owner)) return handle;
    }
    return 0;
}

}  // namespace

void PassActivationOn(HWND going) {
    FocusState& f = Focus();
    if (f.focus != 0 && IsSelfOrDescendant(going, f.focus)) f.focus = 0;
    if (f.active != going) return;
    f.active = 0;
    if (HWND next = NextToActivate(going)) {
        f.active = next;
        BringToTop(next);
        SendMessage(next, WM_NCACTIVATE, TRUE, 0);
        if (Find(next, false) != nullptr) SendMessage(next, WM_ACTIVATE, WA_ACTIVE, 0);
    }
    ReportTopLevels();
}

void ActivateFromDisplay(HWND handle) {
    const Window* w = Find(handle, false);
    if (w != nullptr && w->parent == 0 && (w->style & WS_DISABLED) != 0) handle = EnabledPopupOf(handle);
    if (CanTakeActivation(handle, 0)) {
        if (handle != GetActiveWindow()) {
            SetActiveWindow(handle);
        } else if (GetFocus() == 0) {
            // Ours already, but the keyboard went nowhere meanwhile: the window takes it back.
            SendMessage(handle, WM_ACTIVATE, WA_ACTIVE, 0);
        }
    }
    // The display may now disagree with the layer (a refused or handed-on activation): the
    // host hears the list again, with the window that is active.
    Windows().reportedTopLevels.clear();
    ReportTopLevels();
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
    ReportTopLevels();
    return previous;
}
