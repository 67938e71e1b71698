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

}  // namespace zarvo::user
