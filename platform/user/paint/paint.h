// Painting: each window's update region (a list of rectangles in client coordinates), the erase
// it waits for, and what invalidates it.
//
// The queue makes a WM_PAINT for a visible window whose region is not empty when nothing else
// is queued, after sending the WM_ERASEBKGND that InvalidateRect asked for; BeginPaint (or
// ValidateRect) empties the region. Top-level windows keep their pixels in surfaces of their
// own, so a window that moves or goes away uncovers nothing that needs painting but inside its
// own top-level window: a child that is hidden, destroyed or moved invalidates what it leaves of
// its parent and of the siblings below it.
#pragma once

#include "core/region.h"
#include "user/window/window.h"

namespace zarvo::user {

// Adds box (client coordinates) to the window's update region, within its client area.
void Invalidate(Window& window, const core::Box& box, bool erase);
// Adds the whole client area.
void InvalidateClient(Window& window, bool erase);
// The child window no longer shows at oldRect (its window rectangle in its parent's client
// coordinates): its parent and the siblings that were below it get what they show there.
void InvalidateUncovered(const Window& child, const RECT& oldRect);
// Sends the WM_ERASEBKGND the window's update region waits for, with a DC that draws only in
// that region; a procedure that returns 0 leaves the erase to the painting code (fErase).
void ErasePending(HWND handle);
// The window's WM_PAINT is being taken from the queue: its update region becomes the region
// that WM_PAINT is for, and the window counts as validated. False when the window is gone.
bool TakeUpdate(HWND handle);
// Sends WM_ERASEBKGND with a device context of the window, released afterwards.
void SendEraseBackground(HWND handle);

}  // namespace zarvo::user
