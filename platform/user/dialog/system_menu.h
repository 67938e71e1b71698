// The system menu of a window: a handle to change the Close command's state through, the revert
// that gives the standard menu back, and the menu itself as the user opens it (Move and Close).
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

// Where the open menu's items lie in its client area, in the system font: Move, a separator,
// Close; each item's text starts margin pixels in, its shortcut ("Alt+F4") at shortcutLeft.
struct SystemMenuLayout {
    std::vector<RECT> items;
    int16_t width = 0;
    int16_t height = 0;
    int16_t margin = 0;
    int16_t shortcutLeft = 0;
};
SystemMenuLayout LayOutSystemMenu(HDC dc);

// Opens the system menu of a top-level window with WS_SYSMENU below its box and runs it until
// the user chooses or closes it; the command chosen then reaches the window as WM_SYSCOMMAND.
// byPointer: opened by a press on the box (nothing highlighted yet), else by the keyboard
// (Move highlighted).
void TrackSystemMenu(HWND window, bool byPointer);
bool IsSystemMenuOpen();

}  // namespace zarvo::user
