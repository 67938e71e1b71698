// The z-order of top-level windows and the search for the window under a point.
#include "user/window/zorder.h"

#include <algorithm>

#include "user/window/frame.h"
#include "user/window/window.h"

namespace zarvo::user {

namespace {

// A window owned by a topmost window is topmost too, so that a dialog of a topmost window (the
// password prompt of a running saver) lies above its owner.
bool IsTopmost(HWND handle) {
    for (Window* window = Find(handle); window != nullptr;
         window = window->owner != 0 ? Find(window->owner) : nullptr) {
        if ((window->exStyle & WS_EX_TOPMOST) != 0) return true;
    }
    return false;
}

bool Contains(const RECT& rect, int16_t x, int16_t y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

HWND ChildFromPoint(Window& window, int16_t x, int16_t y) {
    for (HWND child : window.children) {
        Window* c = Find(child);
        if (c == nullptr || (c->style & WS_VISIBLE) == 0) continue;
        if (Contains(ScreenWindowRect(*c), x, y)) return ChildFromPoint(*c, x, y);
    }
    return window.handle;
}

}  // namespace

void InsertTopLevel(HWND handle) {
    std::vector<HWND>& order = Windows().topLevels;
    std::erase(order, handle);
    auto position = IsTopmost(handle) ? order.begin()
                                      : std::find_if(order.begin(), order.end(), [](HWND h) { return !IsTopmost(h); });
    order.insert(position, handle);
}

void BringToTop(HWND handle) {
    std::vector<HWND>& order = Windows().topLevels;
    if (std::find(order.begin(), order.end(), handle) == order.end()) return;
    InsertTopLevel(handle);
    ReportTopLevels();
}

HWND WindowFromScreenPoint(int16_t x, int16_t y) {
    for (HWND handle : Windows().topLevels) {
        Window* window = Find(handle);
        if (window == nullptr || (window->style & WS_VISIBLE) == 0) continue;
        if (Contains(ScreenWindowRect(*window), x, y)) return ChildFromPoint(*window, x, y);
    }
    return 0;
}

}  // namespace zarvo::user
