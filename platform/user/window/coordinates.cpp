// Points between a window's client coordinates and the screen's, and whether a point lies in a
// rectangle: what a control asks while it tracks the pointer outside itself.
#include "user/window/window.h"

using namespace zarvo::user;

void ClientToScreen(HWND handle, LPPOINT point) {
    Window* window = Find(handle);
    if (window == nullptr || point == nullptr) return;
    const RECT client = ScreenClientRect(*window);
    point->x = static_cast<int16_t>(point->x + client.left);
    point->y = static_cast<int16_t>(point->y + client.top);
}

void ScreenToClient(HWND handle, LPPOINT point) {
    Window* window = Find(handle);
    if (window == nullptr || point == nullptr) return;
    const RECT client = ScreenClientRect(*window);
    point->x = static_cast<int16_t>(point->x - client.left);
    point->y = static_cast<int16_t>(point->y - client.top);
}

BOOL PtInRect(const RECT* rect, POINT point) {
    if (rect == nullptr) return FALSE;
    return point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}
