// The state of USER: classes, windows, the queue, timers, hooks, cursor, focus and activation.
//
// One program-wide record, as in the programs' own world of one task with one queue. Windows
// are found by handle through the layer's handle table; every lookup after a callback goes
// through the handle again, since the callback may have destroyed the window.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/handles.h"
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
    std::vector<HWND> children;  // top of the z-order first
    bool shownOnce = false;      // the first show erases the background
    bool needsPaint = false;
    bool needsErase = false;
    bool destroying = false;
    bool isDesktop = false;
};

// A top-level window as last reported to the host.
struct ReportedTopLevel {
    HWND handle;
    RECT rect;
    std::string title;
    HWND owner;
    bool enabled;
    bool operator==(const ReportedTopLevel& other) const {
        return handle == other.handle && rect.left == other.rect.left && rect.top == other.rect.top &&
               rect.right == other.rect.right && rect.bottom == other.rect.bottom && title == other.title &&
               owner == other.owner && enabled == other.enabled;
    }
};

struct Timer {
    HWND window;
    UINT id;
    UINT result;  // what SetTimer returned (the id, or the stand-in of identifier 0)
    uint32_t intervalMs;
    uint32_t due;
    TIMERPROC proc;
};

struct KeyCharacter {
    WPARAM vk;
    LPARAM lParam;
    DWORD time;
    char ch;
};

struct LastClick {
    bool valid = false;
    uint8_t button = 0;
    HWND window = 0;
    DWORD time = 0;
    POINT pt = {};
};

struct State {
    std::vector<std::unique_ptr<WindowClass>> classes;
    ATOM nextAtom = 0xC000;
    std::vector<std::unique_ptr<Window>> windows;  // owns every window, desktop included
    std::vector<HWND> topLevels;                   // z-order, top first
    HWND desktop = 0;
    std::vector<ReportedTopLevel> reportedTopLevels;  // what the host was told last

    std::deque<MSG> posted;
    std::deque<MSG> input;
    bool quitPosted = false;
    int16_t quitCode = 0;

    std::vector<Timer> timers;
    uint32_t timerResolutionMs = 55;

    std::vector<FARPROC> msgFilterHooks;  // head first
    std::vector<size_t> runningHooks;     // chain positions of the hooks being called

    std::vector<std::string> registeredMessages;  // message 0xC000 + index

    HCURSOR cursor = 0;
    bool cursorChosen = false;  // until SetCursor, the arrow
    int16_t cursorCount = 0;
    bool hostCursorShown = true;
    HCURSOR arrowCursor = 0;
    std::vector<HICON> stockIcons;  // IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK

    HWND focus = 0;
    HWND active = 0;
    bool appActive = true;

    std::vector<KeyCharacter> recentKeys;  // characters of the latest key presses, for TranslateMessage
    LastClick lastClick;
    WPARAM buttonsDown = 0;  // MK_LBUTTON, MK_RBUTTON, MK_MBUTTON
    bool shiftDown = false;
    bool controlDown = false;
};

State& S();

// The class of that name registered by instance (by the layer itself, instance 0, when the
// instance has none); nullptr when there is none.
WindowClass* FindClass(LPCSTR name, HINSTANCE instance);

// The window of handle, nullptr when it is no live window (or the desktop, when allowDesktop is
// false).
Window* Find(HWND handle, bool allowDesktop = true);
// The desktop window, created on first use.
HWND Desktop();
// The window's top-level ancestor (itself when it is top-level).
HWND TopLevelOf(HWND handle);
// True when window is ancestor or ancestor's descendant.
bool IsSelfOrDescendant(HWND ancestor, HWND window);
// The window's client area in screen coordinates.
RECT ScreenClientRect(const Window& window);

// Calls a procedure that was handed to the layer as a FARPROC, through its procedure instance
// when it is one.
FARPROC ResolveProc(FARPROC proc);

// Timers of window end with it.
void KillWindowTimers(HWND window);
// The window is gone: posted and input messages for it are dropped when they come up.
void ForgetWindowInput(HWND window);

// A message stamped with the current tick and cursor position.
MSG MakeMsg(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
// Sends WM_ERASEBKGND with a device context of the window, released afterwards.
void SendEraseBackground(HWND handle);

// Tells the host the visible top-level windows (top first) when they differ from what it was
// told last: called wherever one is shown, hidden, raised, moved, retitled, enabled or destroyed.
void ReportTopLevels();

// Takes one event from the host and turns it into queued input messages (or sends the
// activation messages); false when the host had no event.
bool PollHostEvent();

// ZARVO_TIMER_MS when it is a number from 1 to 65535, else 55.
uint32_t TimerResolutionFromEnvironment();
void ResetTimers();
void ResetCursor();
// The handle in slot, made on first use: a stock cursor or icon, which has nothing behind it.
HANDLE StockHandle(HANDLE& slot, core::HandleKind kind);

}  // namespace zarvo::user
