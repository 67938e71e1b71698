// Drawing the frame of a window (window/frame.h has its geometry).
#pragma once

#include "win/user.h"

namespace zarvo::user {

// Draws the frame of a visible window in the classic look, its caption in the active colours
// when WM_NCACTIVATE last said so; nothing for a window without a frame.
void PaintFrame(HWND window);

}  // namespace zarvo::user
