// Window destruction: owned windows first, then WM_DESTROY to the window and its children,
// then WM_NCDESTROY, children before their parent.
#include <algorithm>

#include "core/handles.h"
#include "gdi/gdi.h"
#include "user/dialog/system_menu.h"
#include "user/input/capture.h"
#include "user/input/caret.h"
#include "user/input/focus.h"
#include "user/loop/queue.h"
#include "user/loop/timers.h"
#include "user/paint/paint.h"
#include "user/window/window.h"

namespace {

using namespace zarvo::user;

// What ends with the window before its procedure hears WM_DESTROY: its caret, its visibility,
// the mouse capture, the focus and the activation (passed on to another window). Its timers
// last until WM_NCDESTROY, so that WM_DESTROY can kill them.
void Detach(Window& window) {
    DestroyCaretOf(window.handle);  // while it can still be taken off the window
    window.style &= ~WS_VISIBLE;
    window.update.clear();
    zarvo::gdi::WindowsChanged();
    const HWND handle = window.handle;
    ReleaseCaptureOf(handle);
    PassActivationOn(handle);
}

void SendDestroy(HWND handle) {
    Window* window = Find(handle, false);
    if (window == nullptr) return;
    Detach(*window);
    SendMessage(handle, WM_DESTROY, 0, 0);
    window = Find(handle, false);
    if (window == nullptr) return;
    std::vector<HWND> children = window->children;
    for (HWND child : children) SendDestroy(child);
}

void SendNcDestroyAndFree(HWND handle) {
    WindowState& ws = Windows();
    FocusState& f = Focus();
    Window* window = Find(handle, false);
    if (window == nullptr) return;
    std::vector<HWND> children = window->children;
    for (HWND child : children) SendNcDestroyAndFree(child);
    SendMessage(handle, WM_NCDESTROY, 0, 0);

    window = Find(handle, false);
    if (window == nullptr) return;
    if (Window* parent = Find(window->parent, false)) std::erase(parent->children, handle);
    std::erase(ws.topLevels, handle);
    KillWindowTimers(handle);
    ForgetWindowInput(handle);
    ForgetSystemMenu(handle);
    zarvo::gdi::ForgetWindow(handle);
    zarvo::gdi::WindowsChanged();
    if (f.focus == handle) f.focus = 0;
    if (f.active == handle) f.active = 0;
    zarvo::core::Handles().Remove(handle);
    std::erase_if(ws.windows, [handle](const auto& w) { return w->handle == handle; });
}

void MarkDestroying(HWND handle) {
    Window* window = Find(handle, false);
    if (window == nullptr) return;
    window->destroying = true;
    for (HWND child : window->children) MarkDestroying(child);
}

}  // namespace

BOOL DestroyWindow(HWND handle) {
    Window* window = Find(handle, false);
    if (window == nullptr || window->destroying) return FALSE;
    if (window->parent != 0 && IsWindowVisible(handle)) InvalidateUncovered(*window, window->rect);
    MarkDestroying(handle);

    if (window->parent == 0) {
        std::vector<HWND> owned;
        for (HWND other : Windows().topLevels) {
            if (Window* w = Find(other, false); w != nullptr && w->owner == handle) owned.push_back(other);
        }
        for (HWND other : owned) DestroyWindow(other);
    }
    // The window leaves the host's list before its procedure hears WM_DESTROY.
    ReportTopLevels();
    SendDestroy(handle);
    SendNcDestroyAndFree(handle);
    ReportTopLevels();
    return TRUE;
}
