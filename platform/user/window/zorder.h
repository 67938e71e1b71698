// The z-order of top-level windows: WS_EX_TOPMOST windows above all others, each group with
// its most recently raised window on top.
#pragma once

#include "win/types.h"

namespace zarvo::user {

// Puts a new top-level window at the top of its group.
void InsertTopLevel(HWND window);
// Raises a top-level window to the top of its group.
void BringToTop(HWND window);
// The topmost visible window under a point in screen coordinates, descending into children;
// 0 when there is none.
HWND WindowFromScreenPoint(int16_t x, int16_t y);

}  // namespace zarvo::user
