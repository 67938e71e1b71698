// The window list and the window look-ups that every part of USER shares.
#include "user/window/window.h"

#include "core/handles.h"
#include "core/layer.h"
#include "host/host.h"

namespace zarvo::user {

// Holds the one window state and resolves handles to the records it owns. The look-ups go through
// Find, which asks the handle table, and then climb the parent handles until they meet 0 or a
// handle that no longer resolves. Desktop adds its record to the same list on first use, so code
// that counts or walks that list meets it as well.
WindowState& Windows() {
    static WindowState state;
    return state;
}

Window* Find(HWND handle, bool allowDesktop) {
    Window* window = core::Handles().Get<Window>(handle, core::HandleKind::Window);
    // The desktop is refused here, so callers that pass false need only their null check to leave
    // it alone.
    if (window == nullptr || (window->isDesktop && !allowDesktop)) return nullptr;
    return window;
}

HWND Desktop() {
    WindowState& w = Windows();
    if (w.desktop != 0) return w.desktop;
    auto window = std::make_unique<Window>();
    window->isDesktop = true;
    window->style = WS_VISIBLE;
    window->shownOnce = true;
    window->proc = DefWindowProc;
    HWND handle = core::Handles().Add(core::HandleKind::Window, window.get());
    // On failure nothing has been stored yet: the unique_ptr frees the record and the next call
    // tries again.
    if (handle == 0) return 0;
    window->handle = handle;
    w.windows.push_back(std::move(window));
    w.desktop = handle;
    return handle;
}

HWND TopLevelOf(HWND handle) {
    Window* window = Find(handle);
    while (window != nullptr && window->parent != 0) {
        Window* parent = Find(window->parent);
        // With a broken parent chain the highest window still found is the answer, not 0.
        if (parent == nullptr) break;
        window = parent;
    }
    return window != nullptr ? window->handle : 0;
}

bool IsSelfOrDescendant(HWND ancestor, HWND handle) {
    for (Window* window = Find(handle); window != nullptr; window = Find(window->parent)) {
        if (window->handle == ancestor) return true;
        if (window->parent == 0) break;
    }
    return false;
}

RECT ScreenClientRect(const Window& window) {
    if (window.isDesktop) {
        host::Size size = host::Current().ScreenSize();
        return {0, 0, static_cast<int16_t>(size.width), static_cast<int16_t>(size.height)};
    }
    RECT rect = window.rect;
    // Each ancestor's origin is added to both edges, so the size stays the same: a child at left
    // 10 in a parent at left 100 starts at 110.
    for (Window* parent = Find(window.parent); parent != nullptr && !parent->isDesktop; parent = Find(parent->parent)) {
        rect.left = static_cast<int16_t>(rect.left + parent->rect.left);
        rect.right = static_cast<int16_t>(rect.right + parent->rect.left);
        rect.top = static_cast<int16_t>(rect.top + parent->rect.top);
        rect.bottom = static_cast<int16_t>(rect.bottom + parent->rect.top);
        if (parent->parent == 0) break;
    }
    return rect;
}

uint32_t LiveWindows() {
    WindowState& w = Windows();
    // The desktop sits in the list only once it has been created, so it is subtracted only then.
    return static_cast<uint32_t>(w.windows.size()) - (w.desktop != 0 ? 1u : 0u);
}

bool ClientRectOnScreen(HWND handle, RECT& rect) {
    if (handle == 0) return false;
    Window* window = Find(handle);
    if (window == nullptr) return false;
    rect = ScreenClientRect(*window);
    return true;
}

}  // namespace zarvo::user
