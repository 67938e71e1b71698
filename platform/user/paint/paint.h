// Painting: erasing a window's background and the WM_PAINT that the queue makes for a window
// that needs painting.
#pragma once

#include "win/user.h"

namespace zarvo::user {

// Sends WM_ERASEBKGND with a device context of the window, released afterwards.
void SendEraseBackground(HWND handle);

}  // namespace zarvo::user
