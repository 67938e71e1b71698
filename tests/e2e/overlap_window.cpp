// A program of the platform API only, run with "/s" on the display host: a full-screen window
// that repaints its whole client area red and blue in turn on every timer tick, and a small
// window of 200x120 at (100, 100) above it, painted pure green once. Any key ends it.
#include "stand_in.h"
#include "win/gdi.h"
#include "win/user.h"
#include "zarvo/platform.h"

namespace {

HWND saver = 0;
bool red = true;

LRESULT SaverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND: stand_in::Fill(wParam, window, RGB(0, 0, 0)); return 1;
        case WM_TIMER: {
            // The whole screen, under the small window too.
            HDC dc = GetDC(window);
            stand_in::Fill(dc, window, red ? RGB(255, 0, 0) : RGB(0, 0, 255));
            ReleaseDC(window, dc);
            red = !red;
            return 0;
        }
        case WM_KEYDOWN: DestroyWindow(window); return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProc(window, message, wParam, lParam);
    }
}

LRESULT SmallProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND) {
        stand_in::Fill(wParam, window, RGB(0, 255, 0));
        return 1;
    }
    if (message == WM_KEYDOWN) return SaverProc(saver, message, wParam, lParam);
    return DefWindowProc(window, message, wParam, lParam);
}

int16_t OverlapWinMain(HINSTANCE instance, HINSTANCE, LPSTR, int16_t) {
    if (!stand_in::Register(instance, "OverlapSaver", SaverProc) ||
        !stand_in::Register(instance, "OverlapSmall", SmallProc))
        return 1;
    saver = stand_in::CoverScreen(instance, "OverlapSaver");
    if (saver == 0) return 2;
    if (CreateWindow("OverlapSmall", "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 120, saver, 0, instance, nullptr) == 0) {
        return 3;
    }
    if (SetTimer(saver, 1, 55, nullptr) == 0) return 4;
    return stand_in::RunLoop();
}

const zarvo::ProgramResources kProgram = {.programName = "overlaptest",
                                          .moduleDescription = "",
                                          .stringTables = {},
                                          .exports = {},
                                          .dialogs = {},
                                          .winMain = OverlapWinMain};

}  // namespace

int main(int argc, char** argv) { return zarvo::RunProgram(argc, argv, kProgram); }
