// The lifecycle skeleton of every SCREENSAVERPROC: the no-start corner at creation, the start
// sequence at every erase, five steps per timer message, the stop at destruction.
#include "shell/shell.h"

HWND drawWindow = 0;
HDC saverDC = 0;
int16_t clientWidth = 0;
int16_t clientHeight = 0;
UINT frameTimer = 0;

namespace {

constexpr int16_t kStepsPerTimer = 5;
// The no-start corner is the 30 x 30 square at the bottom-right of the screen.
constexpr int16_t kCornerSize = 31;
constexpr UINT kFrameTimerId = 0;
constexpr UINT kFrameTimerMs = 1;

void StartSequence(HWND hwnd) {
    PrepareSaverDevice(hwnd);
    ClearSaverScreen();
    LoadShellStrings();
    LoadSaverSettings();
    SaverStart();
    frameTimer = SetTimer(hwnd, kFrameTimerId, kFrameTimerMs, nullptr);
}

}  // namespace

void PrepareSaverDevice(HWND hwnd) {
    srand(LOWORD(GetTickCount()));
    // A repeated start keeps the context that the first one took: one context is held, so
    // SaverStop's ReleaseDC leaves none behind, and the saver's palette cycler, which selected
    // its palette into that context and keeps using it, stays valid.
    if (saverDC != 0 && drawWindow != hwnd) {
        ReleaseDC(drawWindow, saverDC);
        saverDC = 0;
    }
    if (saverDC == 0) saverDC = GetDC(hwnd);
    drawWindow = hwnd;
    RECT client;
    GetClientRect(hwnd, &client);
    clientWidth = client.right;
    clientHeight = client.bottom;
}

void ClearSaverScreen() { PatBlt(saverDC, 0, 0, clientWidth, clientHeight, BLACKNESS); }

BOOL CursorInNoStartCorner() {
    const HWND desktop = GetDesktopWindow();
    const HDC dc = GetDC(desktop);
    POINT cursor;
    GetCursorPos(&cursor);
    const auto cornerLeft = static_cast<int16_t>(GetDeviceCaps(dc, HORZRES) - kCornerSize);
    const auto cornerTop = static_cast<int16_t>(GetDeviceCaps(dc, VERTRES) - kCornerSize);
    const BOOL inCorner = cursor.x > cornerLeft && cursor.y > cornerTop;
    ReleaseDC(desktop, dc);
    return inCorner;
}

LRESULT SaverSkeletonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            if (CursorInNoStartCorner()) return -1;
            break;
        case WM_ERASEBKGND: StartSequence(hwnd); return 0;
        case WM_TIMER:
            for (int16_t step = 0; step < kStepsPerTimer; ++step) SaverStep();
            return 0;
        case WM_DESTROY:
            if (frameTimer != 0) {
                KillTimer(hwnd, frameTimer);
                SaverStop();
                // SaverStop released the context: a later start must not release it again.
                saverDC = 0;
            }
            break;
        default: break;
    }
    return DefaultSaverProc(hwnd, message, wParam, lParam);
}
