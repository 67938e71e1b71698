// The system menu of a window, as far as the programs use it: a handle to change the Close
// command's state through, and the revert that gives the standard menu back.
#pragma once

#include <memory>
#include <vector>

#include "win/user.h"

namespace zarvo::user {

struct SystemMenu {
    HWND window = 0;
    HMENU handle = 0;
    bool closeDisabled = false;
};

struct SystemMenuState {
    std::vector<std::unique_ptr<SystemMenu>> menus;
};

SystemMenuState& SystemMenus();

// True when the window's Close command is greyed or disabled: the close command does nothing.
bool IsCloseDisabled(HWND window);
// The window is going: its system menu goes with it.
void ForgetSystemMenu(HWND window);
// Frees every menu handle (the layer's reset).
void ResetSystemMenus();

}  // namespace zarvo::user
