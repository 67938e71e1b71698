// What the end-to-end test programs of the platform API alone share: painting a client area,
// registering a class, a window over the whole screen and the message loop.
#pragma once

#include "win/gdi.h"
#include "win/user.h"

namespace stand_in {

// Fills the window's client area on dc with colour.
inline void Fill(HDC dc, HWND window, COLORREF colour) {
    RECT client;
    GetClientRect(window, &client);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &client, brush);
    DeleteObject(brush);
}

// Registers a class of that name with proc and nothing else; false when it cannot.
inline bool Register(HINSTANCE instance, const char* name, WNDPROC proc) {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.lpszClassName = name;
    return RegisterClass(&wc) != 0;
}

// A visible popup window of that class over the whole screen, as a saver makes in run mode.
inline HWND CoverScreen(HINSTANCE instance, const char* className) {
    return CreateWindow(className, "", WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                        GetSystemMetrics(SM_CYSCREEN), 0, 0, instance, nullptr);
}

// Runs the message loop to its end: the code that PostQuitMessage gave.
inline int16_t RunLoop() {
    MSG msg{};
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<int16_t>(msg.wParam);
}

}  // namespace stand_in
