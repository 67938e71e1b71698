// The caret: one for the program, owned by one window, drawn by inverting its rectangle in
// that window's client area and blinking on a timer of the layer's own.
#pragma once

#include "win/user.h"

namespace zarvo::user {

struct CaretState {
    static constexpr UINT kDefaultBlinkMs = 530;
    HWND window = 0;  // 0: there is no caret
    bool grey = false;
    int16_t width = 0;
    int16_t height = 0;
    POINT pos = {};
    int16_t hideLevel = 0;  // shown while 0
    bool on = false;        // its pixels are inverted now
    UINT blinkMs = kDefaultBlinkMs;
    UINT timer = 0;
};

CaretState& Caret();

// The window is being destroyed: a caret it owns goes with it.
void DestroyCaretOf(HWND window);

}  // namespace zarvo::user
