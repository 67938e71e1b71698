// Window creation: WM_NCCREATE, WM_CREATE, and the first show of a WS_VISIBLE window.
#include "core/handles.h"
#include "gdi/gdi.h"
#include "user/loop/queue.h"
#include "user/loop/timers.h"
#include "user/window/window.h"
#include "user/window/zorder.h"

namespace {

using namespace zarvo::user;

// Frees a window that never got past WM_NCCREATE: no WM_DESTROY is owed to it.
void Discard(HWND handle) {
    WindowState& ws = Windows();
    // A child sits in its parent's list and a top-level window in topLevels; erasing from the list
    // that lacks the handle does nothing, so both kinds share this path.
    if (Window* window = Find(handle, false); window != nullptr && window->parent != 0) {
        if (Window* parent = Find(window->parent)) std::erase(parent->children, handle);
    }
    std::erase(ws.topLevels, handle);
    KillWindowTimers(handle);
    ForgetWindowInput(handle);
    zarvo::gdi::ForgetWindow(handle);
    zarvo::gdi::WindowsChanged();
    // The handle table holds a bare pointer to the Window, so its entry goes before the erase
    // below frees the object.
    zarvo::core::Handles().Remove(handle);
    std::erase_if(ws.windows, [handle](const auto& w) { return w->handle == handle; });
}

}  // namespace

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int16_t x, int16_t y,
                    int16_t width, int16_t height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    WindowClass* cls = FindClass(className, instance);
    if (cls == nullptr) return 0;
    bool child = (style & WS_CHILD) != 0;
    if (parent != 0 && Find(parent) == nullptr) return 0;
    // Naming the desktop as parent means no owner for a top-level window; a WS_CHILD window is
    // refused there.
    if (parent != 0 && parent == Desktop()) {
        if (child) return 0;
        parent = 0;
    }
    if (child && parent == 0) return 0;
    // Checked before anything is registered, so a refusal here has nothing to undo.
    if (!child && !zarvo::gdi::SurfaceCanBeMade(width, height)) return 0;

    auto window = std::make_unique<Window>();
    // The table keeps the raw address, which stays valid when the unique_ptr moves into the window
    // list below.
    HWND handle = zarvo::core::Handles().Add(zarvo::core::HandleKind::Window, window.get());
    if (handle == 0) return 0;
    window->handle = handle;
    window->cls = cls;
    window->proc = cls->wc.lpfnWndProc;
    window->style = style & ~WS_VISIBLE;  // shown below, once it exists
    window->exStyle = exStyle;
    window->instance = instance;
    window->parent = child ? parent : 0;
    // The owner is stored as a top-level window, even if the caller passed one of its children.
    window->owner = child ? 0 : TopLevelOf(parent);
    window->id = child ? menu : 0;
    window->rect = {x, y, static_cast<int16_t>(x + width), static_cast<int16_t>(y + height)};
    window->extra.assign(static_cast<size_t>(cls->wc.cbWndExtra), 0);
    Windows().windows.push_back(std::move(window));
    if (child) {
        // New children go to the front of the list.
        Find(parent)->children.insert(Find(parent)->children.begin(), handle);
    } else {
        InsertTopLevel(handle);
    }
    zarvo::gdi::WindowsChanged();

    // Lives on this stack frame, so the pointer is good only during the two messages. Its style
    // still carries WS_VISIBLE, although the window's own style does not yet.
    CREATESTRUCT create = {param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
                           windowName, className, exStyle};
    LPARAM createParam = reinterpret_cast<LPARAM>(&create);
    if (SendMessage(handle, WM_NCCREATE, 0, createParam) == 0) {
        // The procedure may have destroyed the window while handling the message, so the handle is
        // looked up again after each send.
        if (Find(handle, false) != nullptr) Discard(handle);
        return 0;
    }
    if (Find(handle, false) == nullptr) return 0;
    // Past WM_NCCREATE a failure takes the full DestroyWindow route instead of Discard.
    if (SendMessage(handle, WM_CREATE, 0, createParam) == -1) {
        DestroyWindow(handle);
        return 0;
    }
    if (Find(handle, false) == nullptr) return 0;
    if (style & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
    // Showing runs program code too, so a window that vanished meanwhile is reported as 0.
    return Find(handle, false) != nullptr ? handle : 0;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int16_t x, int16_t y, int16_t width, int16_t height,
                  HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}
