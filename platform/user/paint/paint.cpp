// Invalidating and repainting windows.
//
// A window's pixels live in the one framebuffer, so nothing needs repainting when windows
// move over each other; WM_PAINT comes only for windows that were just shown or invalidated,
// once per invalidation (the window counts as validated when its WM_PAINT is taken).
#include "user/paint/paint.h"

#include "user/window/window.h"
#include "win/gdi.h"

namespace zarvo::user {

void SendEraseBackground(HWND handle) {
    HDC dc = GetDC(handle);
    SendMessage(handle, WM_ERASEBKGND, dc, 0);
    if (dc != 0) ReleaseDC(handle, dc);
}

}  // namespace zarvo::user

using namespace zarvo::user;

void InvalidateRect(HWND handle, const RECT* rect, BOOL erase) {
    (void)rect;  // the whole client area is repainted
    Window* window = Find(handle, false);
    if (window == nullptr) return;
    window->needsPaint = true;
    if (erase) window->needsErase = true;
}

void UpdateWindow(HWND handle) {
    Window* window = Find(handle, false);
    if (window == nullptr || !window->needsPaint || (window->style & WS_VISIBLE) == 0) return;
    bool erase = window->needsErase;
    window->needsPaint = false;
    window->needsErase = false;
    if (erase) SendEraseBackground(handle);
    SendMessage(handle, WM_PAINT, 0, 0);
}
