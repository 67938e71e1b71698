// What a program can read and change of a window: rectangles, words and longs, text, parent,
// and the desktop and screen metrics.
//
// The window rectangle takes in the frame (window/frame.h); the client rectangle lies inside it.
#include <cstring>

#include "core/screen_size.h"
#include "gdi/gdi.h"
#include "user/window/frame.h"
#include "user/window/window.h"

using namespace zarvo::user;

namespace {

// Reads or writes the window's extra bytes at offset; false when they do not fit.
bool ExtraFits(const Window& window, int16_t index, size_t bytes) {
    // The sign test comes first because a negative index cast to size_t could wrap round in the
    // sum and seem to fit. With 4 extra bytes, a word fits at offsets 0 to 2, a long only at 0.
    return index >= 0 && static_cast<size_t>(index) + bytes <= window.extra.size();
}

}  // namespace

// The desktop counts as a window here, since Find lets it through by default.
BOOL IsWindow(HWND handle) { return Find(handle) != nullptr; }

void GetClientRect(HWND handle, LPRECT rect) {
    if (rect == nullptr) return;
    *rect = {};
    Window* window = Find(handle);
    if (window == nullptr) return;
    RECT screen = ScreenClientRect(*window);
    // Left and top stay 0 from the clearing above, as the client area is measured from its own
    // corner: screen edges 104 and 304 give right = 200.
    rect->right = static_cast<int16_t>(screen.right - screen.left);
    rect->bottom = static_cast<int16_t>(screen.bottom - screen.top);
}

void GetWindowRect(HWND handle, LPRECT rect) {
    if (rect == nullptr) return;
    *rect = {};
    Window* window = Find(handle);
    // A handle that is no window leaves the rectangle all zero.
    if (window != nullptr) *rect = ScreenWindowRect(*window);
}

WORD GetWindowWord(HWND handle, int16_t index) {
    Window* window = Find(handle, false);
    if (window == nullptr) return 0;
    switch (index) {
        case GWW_HINSTANCE: return window->instance;
        // One index serves both links: a child answers with its parent, a top-level window with
        // its owner, or 0 if it has none. GetParent relies on this.
        case GWW_HWNDPARENT: return window->parent != 0 ? window->parent : window->owner;
        case GWW_ID: return window->id;
        default: break;
    }
    if (!ExtraFits(*window, index, 2)) return 0;
    WORD value;
    // Copied bytewise because the offset may be odd, so the value need not be aligned.
    std::memcpy(&value, window->extra.data() + index, 2);
    return value;
}

LONG GetWindowLong(HWND handle, int16_t index) {
    Window* window = Find(handle, false);
    if (window == nullptr) return 0;
    switch (index) {
        case GWL_STYLE: return static_cast<LONG>(window->style);
        case GWL_EXSTYLE: return static_cast<LONG>(window->exStyle);
        case GWW_HINSTANCE:
        case GWW_HWNDPARENT:
        // These are word values; widened to a LONG, their upper half is 0.
        case GWW_ID: return GetWindowWord(handle, index);
        default: break;
    }
    if (!ExtraFits(*window, index, 4)) return 0;
    LONG value;
    std::memcpy(&value, window->extra.data() + index, 4);
    return value;
}

LONG SetWindowLong(HWND handle, int16_t index, LONG value) {
    Window* window = Find(handle, false);
    if (window == nullptr) return 0;
    // Read before anything is stored, since the caller gets the previous value back.
    LONG old = GetWindowLong(handle, index);
    switch (index) {
        case GWL_STYLE:
            window->style = static_cast<DWORD>(value);
            zarvo::gdi::WindowsChanged();
            // The style carries WS_VISIBLE and the frame bits, from which the host's list is
            // built, so this must follow the store. Nothing is sent if the list comes out the
            // same.
            ReportTopLevels();
            return old;
        case GWL_EXSTYLE:
            window->exStyle = static_cast<DWORD>(value);
            zarvo::gdi::WindowsChanged();
            return old;
        default: break;
    }
    // An index with no case above that does not fit the extra bytes changes nothing and returns 0.
    if (!ExtraFits(*window, index, 4)) return 0;
    std::memcpy(window->extra.data() + index, &value, 4);
    return old;
}

void SetWindowText(HWND handle, LPCSTR text) {
    // The text travels as a message, so the window's own procedure can handle it; a null text
    // becomes an empty string, so that the procedure never gets a null pointer from here.
    SendMessage(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : ""));
}

int16_t GetWindowText(HWND handle, LPSTR buffer, int16_t size) {
    if (buffer == nullptr || size <= 0) return 0;
    // The caller has a terminated string even if nothing answers the message; the size check above
    // guarantees room for this byte.
    buffer[0] = '\0';
    return static_cast<int16_t>(
        SendMessage(handle, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

HWND GetParent(HWND handle) { return GetWindowWord(handle, GWW_HWNDPARENT); }

// The first call may create the desktop window; 0 means that it could get no handle.
HWND GetDesktopWindow() { return Desktop(); }

int16_t GetSystemMetrics(int16_t index) {
    switch (index) {
        case SM_CXSCREEN: return static_cast<int16_t>(zarvo::core::ScreenSize().width);
        case SM_CYSCREEN: return static_cast<int16_t>(zarvo::core::ScreenSize().height);
        default: return FrameMetric(index);  // 0 for SM_PENWINDOWS: Pen Windows is not installed
    }
}
