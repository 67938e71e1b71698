// What the controls share: their state in the window's extra bytes, the background that the
// parent chooses, the notification of the parent, and painting again.
#pragma once

#include <cstring>
#include <string>
#include <type_traits>

#include "user/window/window.h"
#include "win/user.h"

namespace zarvo::user {

// A control's state, kept in its window's extra bytes: its class reserves sizeof(State). A
// window that is gone (or of another class) reads as a fresh state and keeps nothing.
template <typename State>
State LoadState(HWND control) {
    static_assert(std::is_trivially_copyable_v<State>);
    State state{};
    const Window* window = Find(control, false);
    if (window != nullptr && window->extra.size() >= sizeof(State)) {
        std::memcpy(&state, window->extra.data(), sizeof(State));
    }
    return state;
}

template <typename State>
void StoreState(HWND control, const State& state) {
    static_assert(std::is_trivially_copyable_v<State>);
    Window* window = Find(control, false);
    if (window != nullptr && window->extra.size() >= sizeof(State)) {
        std::memcpy(window->extra.data(), &state, sizeof(State));
    }
}

// The control's style and text as they are now.
DWORD StyleOf(HWND control);
std::string TextOf(HWND control);

// The brush the control's background is painted with: WM_CTLCOLOR asks the parent, which may
// also set the DC's text and background colours; DefWindowProc answers when the parent does not.
HBRUSH ControlBrush(HWND control, HDC dc, WORD kind);
// Tells the parent: WM_COMMAND with the control's id and MAKELONG(control, code).
void NotifyParent(HWND control, WORD code);
// The whole control is to be painted again (at the next WM_PAINT).
void Redraw(HWND control);

// Fills rect with one of the system colours.
void FillSysColour(HDC dc, const RECT& rect, int16_t colour);

}  // namespace zarvo::user
