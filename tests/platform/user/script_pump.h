// Running the message loop through a host script in the user tests.
#pragma once

#include "win/user.h"

namespace user_test {

// Runs the loop until a timer set now, for after the script's end, fires: the headless host
// ends a run once nothing is due, and that would take the windows away before the test looks.
inline void PumpThroughScript(HWND window) {
    SetTimer(window, 99, 5000, nullptr);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        if (msg.message == WM_TIMER && msg.wParam == 99) break;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

}  // namespace user_test
