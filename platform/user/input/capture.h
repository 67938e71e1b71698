// Who takes the pointer besides the window under it: the window that set the capture, or the
// layer itself while the user drags a window by its caption.
#pragma once

#include "host/host.h"
#include "win/user.h"

namespace zarvo::user {

struct CaptureState {
    HWND capture = 0;
    // A window being moved by its caption: where the pointer holds it (relative to the window's
    // top-left corner) and where it was when the move began.
    HWND moving = 0;
    POINT grip = {};
    RECT startRect = {};
    bool byKeys = false;  // the menu's Move: the arrows move it, Enter or a click places it
};

CaptureState& Capture();

// The capture window if it is live, else 0.
HWND LiveCapture();
// The window is being hidden or destroyed: it and its descendants lose the capture and stop
// being moved.
void ReleaseCaptureOf(HWND window);
// Begins moving a top-level window with the pointer while the left button stays down
// (DefWindowProc's SC_MOVE); nothing for a child window or when the button is already up.
void BeginMove(HWND window);
// Begins moving a top-level window by the keyboard (the system menu's Move): the pointer goes
// to the middle of its caption and holds it there; the arrows move the window by 8 pixels, and
// so does the pointer, Enter or a click places it.
void BeginKeyboardMove(HWND window);
// While a move is on, pointer movements move the window, the release of the left button (Enter
// and a press for a move by keyboard) ends the move and Esc puts the window back; true when the
// event was used so.
bool MoveTakes(const host::Event& event);

}  // namespace zarvo::user
