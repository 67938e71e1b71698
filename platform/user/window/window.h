// Windows and their classes: the records, the window list and z-order, and the look-ups that
// every part of USER shares.
//
// One program-wide record, as in the programs' own world of one task with one queue. Windows
// are found by handle through the layer's handle table; every lookup after a callback goes
// through the handle again, since the callback may have destroyed the window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/region.h"
#include "gdi/window_layout.h"
#include "host/desktop_windows.h"
#include "win/user.h"

namespace zarvo::user {

struct WindowClass {
    std::string name;
    HINSTANCE instance;
    ATOM atom;
    WNDCLASS wc;  // lpszClassName and lpszMenuName are not kept
};

struct Window {
    HWND handle = 0;
    WindowClass* cls = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HINSTANCE instance = 0;
    HWND parent = 0;  // child windows: the parent; top-level windows: 0
    HWND owner = 0;   // top-level windows: the owner (the parent argument of CreateWindowEx)
    WORD id = 0;      // child windows: the menu argument of CreateWindowEx
    RECT rect = {};   // relative to the parent's client area, or the screen for top-level windows
    std::string text;
    std::vector<uint8_t> extra;
    std::vector<HWND> children;    // top of the z-order first
    bool shownOnce = false;        // the first show erases the background
    core::Region update;           // what needs painting, in client coordinates
    core::Region painting;         // what the WM_PAINT taken last was for, until BeginPaint
    bool erasePending = false;     // the update region's background waits for WM_ERASEBKGND
    bool eraseUnanswered = false;  // WM_ERASEBKGND was sent and returned 0: BeginPaint's fErase
    bool destroying = false;
    bool isDesktop = false;
    bool frameActive = false;  // the caption is drawn in the active colours (WM_NCACTIVATE)
};

// A top-level window as last reported to the host.
struct ReportedTopLevel {
    HWND handle;
    RECT rect;
    std::string title;
    HWND owner;
    bool enabled;
    bool active;
    host::FrameParts frame;
    bool operator==(const ReportedTopLevel& other) const {
        return handle == other.handle && rect.left == other.rect.left && rect.top == other.rect.top &&
               rect.right == other.rect.right && rect.bottom == other.rect.bottom && title == other.title &&
               owner == other.owner && enabled == other.enabled && active == other.active && frame == other.frame;
    }
};

struct WindowState {
    std::vector<std::unique_ptr<WindowClass>> classes;
    ATOM nextAtom = 0xC000;
    std::vector<std::unique_ptr<Window>> windows;  // owns every window, desktop included
    std::vector<HWND> topLevels;                   // z-order, top first
    HWND desktop = 0;
    std::vector<ReportedTopLevel> reportedTopLevels;  // what the host was told last
    bool systemClassesRegistered = false;             // the dialog and control classes (instance 0)
};

WindowState& Windows();

// The class of that name registered by instance (by the layer itself, instance 0, when the
// instance has none); nullptr when there is none.
WindowClass* FindClass(LPCSTR name, HINSTANCE instance);
// Installs what registers the layer's own classes (the dialog and control classes, instance 0),
// which the first class look-up of a fresh process runs: the parts that own those classes lie
// above this one (user/program/wiring.cpp installs it).
void SetSystemClassRegistration(void (*registerClasses)());

uint32_t LiveWindows();

// The window of handle, nullptr when it is no live window (or the desktop, when allowDesktop is
// false).
Window* Find(HWND handle, bool allowDesktop = true);
// The desktop window, created on first use.
HWND Desktop();
// The window's top-level ancestor (itself when it is top-level).
HWND TopLevelOf(HWND handle);
// True when window is ancestor or ancestor's descendant.
bool IsSelfOrDescendant(HWND ancestor, HWND window);
// The window's rectangle in screen coordinates (the desktop's: the screen).
RECT ScreenWindowRect(const Window& window);
// The client area of a window whose window rectangle is windowRect, in the same coordinates:
// the one place that knows how much of a window its frame takes (window/frame.h).
RECT ClientWithin(const Window& window, const RECT& windowRect);
// The window's client area in screen coordinates.
RECT ScreenClientRect(const Window& window);

// The mouse wheel turned: wParam holds the notches as a signed 16-bit count, positive away
// from the user. The layer's own message (the programs know no wheel): it goes to the focus
// window, and DefWindowProc hands it up to the parent, so that a control that does not scroll
// lets its dialog or window do it.
inline constexpr UINT kMouseWheel = 0x020A;

// Tells the host the visible top-level windows (top first) when they differ from what it was
// told last: called wherever one is shown, hidden, raised, moved, retitled, enabled or destroyed.
void ReportTopLevels();

// What GDI asks of the windows (gdi/window_layout.h), answered here.
using DrawArea = gdi::DrawArea;
using ShownTopLevel = gdi::ShownTopLevel;
// The part of a top-level window that setup mode shows as a desktop window of its own: its
// client area, in screen coordinates (the desktop's window manager draws the frame, with the
// window's text as the title), or the whole window where the host says that nothing on the
// desktop draws frames. False for a window that does not exist or is not top-level.
bool SetupModeRect(HWND window, RECT& rect);
// The window's client area in screen coordinates; false for a window that does not exist.
// The desktop window's client area is the whole screen.
bool ClientRectOnScreen(HWND window, RECT& rect);
// Where a window's device context draws (with wholeWindow, as a DC of GetWindowDC, the window
// rectangle, frame included, instead of the client area). False for a window that does not
// exist.
bool WindowDrawArea(HWND window, bool wholeWindow, DrawArea& area);
// The visible top-level windows, top of the z-order first (the desktop not among them).
void VisibleTopLevels(std::vector<ShownTopLevel>& windows);

}  // namespace zarvo::user
