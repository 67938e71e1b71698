// What GDI asks of the windows (gdi/window_layout.h): where a window's device context draws, and which top-level
// windows the screen shows.
//
// A top-level window's surface covers its window rectangle; its children draw into it, each
// within its own client area and its ancestors' client areas, leaving out the visible siblings
// above it (and above each ancestor). The desktop's surface is the screen.
#include "user/window/window.h"

namespace zarvo::user {

namespace {

core::Box ToBox(const RECT& rect, int32_t dx, int32_t dy) {
    return {rect.left - dx, rect.top - dy, rect.right - dx, rect.bottom - dy};
}

bool Visible(const Window& window) { return (window.style & WS_VISIBLE) != 0 && !window.destroying; }

}  // namespace

bool WindowDrawArea(HWND handle, bool wholeWindow, DrawArea& area) {
    Window* window = Find(handle);
    if (window == nullptr) return false;
    Window* top = Find(TopLevelOf(handle));
    if (top == nullptr) return false;
    const RECT surface = ScreenWindowRect(*top);
    const RECT client = wholeWindow ? ScreenWindowRect(*window) : ScreenClientRect(*window);
    area.surface = top->handle;
    area.width = surface.right - surface.left;
    area.height = surface.bottom - surface.top;
    area.originX = client.left - surface.left;
    area.originY = client.top - surface.top;
    area.clip = ToBox(client, surface.left, surface.top);
    area.excluded.clear();
    for (Window* w = window; w != nullptr && w != top; w = Find(w->parent)) {
        Window* parent = Find(w->parent);
        if (parent == nullptr) break;
        area.clip = core::Intersection(area.clip, ToBox(ScreenClientRect(*parent), surface.left, surface.top));
        for (HWND sibling : parent->children) {
            if (sibling == w->handle) break;  // the rest lie below
            Window* s = Find(sibling);
            if (s != nullptr && Visible(*s))
                area.excluded.push_back(ToBox(ScreenWindowRect(*s), surface.left, surface.top));
        }
    }
    return true;
}

void VisibleTopLevels(std::vector<ShownTopLevel>& windows) {
    windows.clear();
    for (HWND handle : Windows().topLevels) {
        Window* window = Find(handle, false);
        if (window == nullptr || !Visible(*window)) continue;
        windows.push_back({handle, ToBox(ScreenWindowRect(*window), 0, 0)});
    }
}

}  // namespace zarvo::user
