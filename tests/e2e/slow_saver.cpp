// A program of the platform API only that draws more slowly than its timer: run with "/s", it
// covers the screen and, at every WM_TIMER of a 55 ms timer, fills it with the next of four
// colours and then takes 150 ms more, so the next timer is always due when a tick ends.
#include <chrono>
#include <thread>

#include "stand_in.h"
#include "win/gdi.h"
#include "win/user.h"
#include "zarvo/platform.h"

namespace {

constexpr COLORREF kColours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255)};

LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    static size_t tick = 0;
    switch (message) {
        case WM_TIMER: {
            HDC dc = GetDC(window);
            stand_in::Fill(dc, window, kColours[tick++ % 4]);
            ReleaseDC(window, dc);
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            return 0;
        }
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProc(window, message, wParam, lParam);
    }
}

int16_t SlowWinMain(HINSTANCE instance, HINSTANCE, LPSTR, int16_t) {
    if (!stand_in::Register(instance, "SlowSaverClass", WindowProc)) return 1;
    HWND window = stand_in::CoverScreen(instance, "SlowSaverClass");
    if (window == 0 || SetTimer(window, 1, 55, nullptr) == 0) return 2;
    return stand_in::RunLoop();
}

const zarvo::ProgramResources kProgram = {.programName = "slowsaver",
                                          .moduleDescription = "",
                                          .stringTables = {},
                                          .exports = {},
                                          .dialogs = {},
                                          .winMain = SlowWinMain};

}  // namespace

int main(int argc, char** argv) { return zarvo::RunProgram(argc, argv, kProgram); }
