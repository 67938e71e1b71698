// The keyboard focus, the active window and whether the program is the active one.
#pragma once

#include "win/user.h"

namespace zarvo::user {

struct FocusState {
    HWND focus = 0;
    HWND active = 0;
    bool appActive = true;
};

FocusState& Focus();

// The active window is going (hidden or being destroyed): the activation passes to its owner
// when that is visible and enabled, else to the topmost visible enabled top-level window of the
// program; that window's WM_ACTIVATE gives the focus back (a dialog to the control that had it).
// Without such a window nothing is active and nothing has the focus.
void PassActivationOn(HWND going);

// The display gave the activation to a top-level window of ours (the user clicked it or the
// window manager chose it). A window disabled by a modal window it owns hands it on to that
// modal window, as a click on it would; refused or stale, nothing changes. The host learns
// the outcome from the active flag of its next list of top-level windows.
void ActivateFromDisplay(HWND window);

}  // namespace zarvo::user
