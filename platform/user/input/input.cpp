// Host events become messages: keys go to the focus window (else the active window), the
// pointer's messages to the capture window, else to the window under it: in client coordinates
// over its client area, as non-client messages with the hit-test code and the screen point over
// its frame. Focus changes of the program become activation messages (the window the display
// activated becomes the active one), a quit request destroys the top-level windows, and a
// close request for one of them becomes its close command.
#include "user/input/input.h"

#include <algorithm>
#include <cstdlib>

#include "core/reset_steps.h"
#include "host/host.h"
#include "user/input/capture.h"
#include "user/input/focus.h"
#include "user/input/key_state.h"
#include "user/loop/queue.h"
#include "user/window/window.h"
#include "user/window/zorder.h"

namespace zarvo::user {

InputState& Input() {
    static InputState state;
    return state;
}

const core::ResetStep kInputReset(core::ResetLayer::User, [] { Input() = {}; });

namespace {

constexpr uint32_t kDoubleClickMs = 500;
constexpr int32_t kDoubleClickSlop = 2;  // pixels either way
constexpr size_t kRecentKeys = 16;
constexpr uint32_t kAltBit = 1u << 29;
constexpr uint32_t kPreviousStateBit = 1u << 30;
constexpr uint32_t kTransitionBit = 1u << 31;

LPARAM KeyLParam(uint32_t bits) { return static_cast<LPARAM>(bits); }

HWND KeyboardTarget() {
    FocusState& f = Focus();
    if (Find(f.focus, false) != nullptr) return f.focus;
    if (Find(f.active, false) != nullptr) return f.active;
    return 0;
}

void TrackModifier(const host::Event& event, bool down) {
    InputState& in = Input();
    if (event.vk == VK_SHIFT) in.shiftDown = down;
    if (event.vk == VK_CONTROL) in.controlDown = down;
}

void KeyDown(const host::Event& event) {
    InputState& in = Input();
    TrackModifier(event, true);
    HWND target = KeyboardTarget();
    if (target == 0) return;
    bool system = event.alt || event.vk == VK_F10;
    LPARAM lParam = KeyLParam(1u | (event.alt ? kAltBit : 0u));
    MSG msg = MakeMsg(target, system ? WM_SYSKEYDOWN : WM_KEYDOWN, event.vk, lParam);
    in.recentKeys.push_back({msg.wParam, msg.lParam, msg.time, event.ch});
    if (in.recentKeys.size() > kRecentKeys) in.recentKeys.erase(in.recentKeys.begin());
    Queue().input.push_back(msg);
}

void KeyUp(const host::Event& event) {
    TrackModifier(event, false);
    HWND target = KeyboardTarget();
    if (target == 0) return;
    bool system = event.alt || event.vk == VK_F10 || event.vk == VK_MENU;
    LPARAM lParam = KeyLParam(1u | kPreviousStateBit | kTransitionBit | (event.alt ? kAltBit : 0u));
    Queue().input.push_back(MakeMsg(target, system ? WM_SYSKEYUP : WM_KEYUP, event.vk, lParam));
}

WPARAM MouseKeys() {
    InputState& in = Input();
    return static_cast<WPARAM>(in.buttonsDown | (in.shiftDown ? MK_SHIFT : 0) | (in.controlDown ? MK_CONTROL : 0));
}

UINT ButtonMessage(uint8_t button, UINT left) {
    // WM_LBUTTON*, WM_RBUTTON* and WM_MBUTTON* come in steps of three.
    return static_cast<UINT>(left + 3 * (button > 2 ? 2 : button));
}

// Where a pointer message goes: the window and the part of it that the pointer is over.
struct PointerHit {
    HWND window = 0;
    int16_t part = HTNOWHERE;
};

// The capture window (all of it counts as client area), else the enabled window under the
// pointer, asked where the point is and then for its cursor; a window that answers
// HTTRANSPARENT (a static text, a group box) hands the point to its parent. Nowhere (window 0)
// over no window, a disabled one, or a part that is no part of the window.
PointerHit PointerTarget(POINT pt, UINT message) {
    if (HWND capture = LiveCapture()) return {capture, HTCLIENT};
    HWND target = WindowFromScreenPoint(pt.x, pt.y);
    const LPARAM at = MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
    int16_t part = HTNOWHERE;
    for (;;) {
        if (target == 0 || !IsWindowEnabled(target)) return {};
        part = static_cast<int16_t>(SendMessage(target, WM_NCHITTEST, 0, at));
        Window* window = Find(target, false);
        if (window == nullptr) return {};
        if (part != HTTRANSPARENT || window->parent == 0) break;
        target = window->parent;
    }
    SendMessage(target, WM_SETCURSOR, target, MAKELPARAM(static_cast<WORD>(part), message));
    if (Find(target, false) == nullptr || part <= HTNOWHERE) return {};
    return {target, part};
}

// Queues the client message (WM_MOUSEMOVE, WM_LBUTTONDOWN, ...) in client coordinates, or over
// the frame its non-client twin (WM_NCMOUSEMOVE, WM_NCLBUTTONDOWN, ...) with the part and the
// screen point.
void QueuePointerMessage(const PointerHit& hit, UINT message, POINT pt) {
    Window* window = Find(hit.window, false);
    if (window == nullptr) return;
    if (hit.part != HTCLIENT) {
        auto nonClient = static_cast<UINT>(message - WM_MOUSEMOVE + WM_NCMOUSEMOVE);
        LPARAM lParam = MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
        Queue().input.push_back(MakeMsg(hit.window, nonClient, static_cast<WPARAM>(hit.part), lParam));
        return;
    }
    RECT client = ScreenClientRect(*window);
    LPARAM lParam = MAKELPARAM(static_cast<WORD>(pt.x - client.left), static_cast<WORD>(pt.y - client.top));
    Queue().input.push_back(MakeMsg(hit.window, message, MouseKeys(), lParam));
}

void MouseMove() {
    POINT pt;
    GetCursorPos(&pt);
    PointerHit hit = PointerTarget(pt, WM_MOUSEMOVE);
    if (hit.window != 0) QueuePointerMessage(hit, WM_MOUSEMOVE, pt);
}

void ButtonDown(const host::Event& event) {
    InputState& in = Input();
    POINT pt;
    GetCursorPos(&pt);
    in.buttonsDown = static_cast<WPARAM>(in.buttonsDown | ButtonBit(event.button));
    PointerHit hit = PointerTarget(pt, ButtonMessage(event.button, WM_LBUTTONDOWN));
    HWND target = hit.window;
    if (target == 0) return;
    HWND topLevel = TopLevelOf(target);
    if (topLevel != Focus().active && IsWindowEnabled(topLevel)) SetActiveWindow(topLevel);

    Window* window = Find(target, false);
    if (window == nullptr) return;
    DWORD now = host::Current().Now();
    LastClick& last = in.lastClick;
    bool doubleClick = last.valid && last.button == event.button && last.window == target &&
                       now - last.time <= kDoubleClickMs && std::abs(pt.x - last.pt.x) <= kDoubleClickSlop &&
                       std::abs(pt.y - last.pt.y) <= kDoubleClickSlop &&
                       (hit.part != HTCLIENT || (window->cls != nullptr && (window->cls->wc.style & CS_DBLCLKS) != 0));
    if (doubleClick) {
        last.valid = false;
        QueuePointerMessage(hit, ButtonMessage(event.button, WM_LBUTTONDBLCLK), pt);
    } else {
        last = {true, event.button, target, now, pt};
        QueuePointerMessage(hit, ButtonMessage(event.button, WM_LBUTTONDOWN), pt);
    }
}

void ButtonUp(const host::Event& event) {
    InputState& in = Input();
    POINT pt;
    GetCursorPos(&pt);
    in.buttonsDown = static_cast<WPARAM>(in.buttonsDown & ~ButtonBit(event.button));
    PointerHit hit = PointerTarget(pt, ButtonMessage(event.button, WM_LBUTTONUP));
    if (hit.window != 0) QueuePointerMessage(hit, ButtonMessage(event.button, WM_LBUTTONUP), pt);
}

void SendAppActivation(bool active) {
    FocusState& f = Focus();
    InputState& in = Input();
    if (f.appActive == active) return;
    f.appActive = active;
    if (!active) {
        in.buttonsDown = 0;
        in.shiftDown = false;
        in.controlDown = false;
        in.lastClick.valid = false;
        ReleaseAllKeys();
        Capture() = {};
    }
    HWND window = f.active;
    if (Find(window, false) == nullptr) return;
    WPARAM state = active ? WA_ACTIVE : WA_INACTIVE;
    SendMessage(window, WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
    SendMessage(window, WM_NCACTIVATE, active ? TRUE : FALSE, 0);
    SendMessage(window, WM_ACTIVATE, state, 0);
}

// The host asks the program to end: its top-level windows are destroyed (a program with a
// main window posts its own WM_QUIT then); a program left without windows that has not posted
// one, such as a modal dialog's loop waiting for its dialog, is told to quit.
void Quit() {
    std::vector<HWND> windows = Windows().topLevels;
    for (HWND window : windows) {
        if (Find(window, false) != nullptr) DestroyWindow(window);
    }
    if (Windows().topLevels.empty() && !Queue().quitPosted) PostQuitMessage(0);
}

// The user closed a top-level window's desktop window: the window hears the close command, as
// from its system menu. A disabled window (the owner of an open modal window) ignores it.
void Close(const host::Event& event) {
    Window* window = Find(event.window, false);
    if (window == nullptr || window->parent != 0 || (window->style & WS_DISABLED) != 0) return;
    PostMessage(event.window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// The wheel turns what has the focus, unless the pointer is over another of the program's
// windows: then that one (the help viewer beside the dialog that asked for it).
void Wheel(const host::Event& event) {
    if (event.y == 0) return;
    POINT pt;
    GetCursorPos(&pt);
    HWND target = KeyboardTarget();
    HWND under = WindowFromScreenPoint(static_cast<int16_t>(pt.x), static_cast<int16_t>(pt.y));
    if (under != 0 && IsWindowEnabled(under) && TopLevelOf(under) != TopLevelOf(target)) target = TopLevelOf(under);
    if (target == 0) return;
    const auto notches = static_cast<int16_t>(std::clamp<int32_t>(event.y, INT16_MIN, INT16_MAX));
    Queue().input.push_back(MakeMsg(target, kMouseWheel, static_cast<WPARAM>(notches), 0));
}

WORD ButtonKey(uint8_t button) { return button == 0 ? VK_LBUTTON : button == 1 ? VK_RBUTTON : VK_MBUTTON; }

}  // namespace

WPARAM ButtonBit(uint8_t button) { return button == 0 ? MK_LBUTTON : button == 1 ? MK_RBUTTON : MK_MBUTTON; }

bool PollHostEvent() {
    host::Event event;
    if (!host::Current().PollEvent(event)) return false;
    switch (event.kind) {
        case host::EventKind::KeyDown: NoteKeyEvent(event.vk, true); break;
        case host::EventKind::KeyUp: NoteKeyEvent(event.vk, false); break;
        case host::EventKind::ButtonDown: NoteKeyEvent(ButtonKey(event.button), true); break;
        case host::EventKind::ButtonUp: NoteKeyEvent(ButtonKey(event.button), false); break;
        default: break;
    }
    if (MoveTakes(event)) return true;
    switch (event.kind) {
        case host::EventKind::KeyDown: KeyDown(event); break;
        case host::EventKind::KeyUp: KeyUp(event); break;
        case host::EventKind::MouseMove: MouseMove(); break;
        case host::EventKind::ButtonDown: ButtonDown(event); break;
        case host::EventKind::ButtonUp: ButtonUp(event); break;
        case host::EventKind::FocusLost: SendAppActivation(false); break;
        case host::EventKind::FocusGained:
            SendAppActivation(true);
            if (event.window != 0) ActivateFromDisplay(event.window);
            break;
        case host::EventKind::Quit: Quit(); break;
        case host::EventKind::Close: Close(event); break;
        case host::EventKind::Wheel: Wheel(event); break;
    }
    return true;
}

char CharacterOfKey(const MSG& msg) {
    InputState& in = Input();
    for (auto it = in.recentKeys.rbegin(); it != in.recentKeys.rend(); ++it) {
        if (it->vk == msg.wParam && it->lParam == msg.lParam && it->time == msg.time) return it->ch;
    }
    WPARAM vk = msg.wParam;
    if (vk >= 'A' && vk <= 'Z') return static_cast<char>(in.shiftDown ? vk : vk - 'A' + 'a');
    if (vk >= '0' && vk <= '9') return static_cast<char>(vk);
    switch (vk) {
        case VK_SPACE: return ' ';
        case VK_RETURN: return '\r';
        case VK_TAB: return '\t';
        case VK_BACK: return '\b';
        case VK_ESCAPE: return 0x1B;
        default: return 0;
    }
}

}  // namespace zarvo::user
