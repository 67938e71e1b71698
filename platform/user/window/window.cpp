// The window list and the window look-ups that every part of USER shares.
#include "user/window/window.h"

#include <algorithm>

#include "core/handles.h"
#include "core/reset_steps.h"
#include "core/screen_size.h"
#include "gdi/gdi.h"
#include "host/host.h"
#include "user/window/frame.h"

namespace zarvo::user {

// Keeps the one WindowState in a function-local static and answers questions about it by handle.
// Find turns a handle into its record through the handle table, and the parent walks and rectangle
// functions build on it. Screen positions come from a recursion: ScreenWindowRect asks for the
// parent's ScreenClientRect, which has ClientWithin take the frame off the parent's own
// ScreenWindowRect, and so on up to a window without a parent.
WindowState& Windows() {
    static WindowState state;
    return state;
}

// Windows are freed without messages: their procedures belong to runs that have ended.
const core::ResetStep kWindowsReset(core::ResetLayer::User, [] {
    // The handle table was given raw pointers to these records, so each handle must go before the
    // assignment below frees them.
    for (auto& window : Windows().windows) core::Handles().Remove(window->handle);
    Windows() = {};
});

Window* Find(HWND handle, bool allowDesktop) {
    Window* window = core::Handles().Get<Window>(handle, core::HandleKind::Window);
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
    // The table gets a plain pointer while the unique_ptr keeps ownership. If no handle is to be
    // had, the record is freed on return and w.desktop stays 0, so a later call tries again.
    HWND handle = core::Handles().Add(core::HandleKind::Window, window.get());
    if (handle == 0) return 0;
    window->handle = handle;
    w.windows.push_back(std::move(window));
    w.desktop = handle;
    gdi::WindowsChanged();
    return handle;
}

HWND TopLevelOf(HWND handle) {
    Window* window = Find(handle);
    while (window != nullptr && window->parent != 0) {
        Window* parent = Find(window->parent);
        // A parent that can no longer be found ends the climb, and the last window reached counts
        // as the top-level one.
        if (parent == nullptr) break;
        window = parent;
    }
    return window != nullptr ? window->handle : 0;
}

bool IsSelfOrDescendant(HWND ancestor, HWND handle) {
    // The walk starts at handle itself, so a live window counts as its own ancestor; a dead handle
    // gives false.
    for (Window* window = Find(handle); window != nullptr; window = Find(window->parent)) {
        if (window->handle == ancestor) return true;
        if (window->parent == 0) break;
    }
    return false;
}

RECT ScreenWindowRect(const Window& window) {
    if (window.isDesktop) {
        const host::Size size = core::ScreenSize();
        return {0, 0, static_cast<int16_t>(size.width), static_cast<int16_t>(size.height)};
    }
    RECT rect = window.rect;
    if (window.parent == 0) return rect;
    Window* parent = Find(window.parent);
    if (parent == nullptr || parent->isDesktop) return rect;
    const RECT client = ScreenClientRect(*parent);
    // For example, a child at left 10 in a parent whose client area starts at 104 lands at 114.
    rect.left = static_cast<int16_t>(rect.left + client.left);
    rect.right = static_cast<int16_t>(rect.right + client.left);
    rect.top = static_cast<int16_t>(rect.top + client.top);
    rect.bottom = static_cast<int16_t>(rect.bottom + client.top);
    return rect;
}

RECT ClientWithin(const Window& window, const RECT& windowRect) {
    const FrameInsets f = FrameOf(window);
    if (f.left == 0 && f.top == 0) return windowRect;
    // A window smaller than its frame has an empty client area at the frame's inner corner.
    RECT rect = windowRect;
    rect.left = static_cast<int16_t>(rect.left + f.left);
    rect.top = static_cast<int16_t>(rect.top + f.top);
    // Uses the left edge already moved above: with edges 10 and 14 and insets of 4, left becomes
    // 14 and right would be 10, so it is held at 14 and the width is 0.
    rect.right = static_cast<int16_t>(std::max<int32_t>(rect.right - f.right, rect.left));
    rect.bottom = static_cast<int16_t>(std::max<int32_t>(rect.bottom - f.bottom, rect.top));
    return rect;
}

RECT ScreenClientRect(const Window& window) { return ClientWithin(window, ScreenWindowRect(window)); }

uint32_t LiveWindows() {
    WindowState& w = Windows();
    // The desktop sits in the same list but is not counted.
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
