// A program of the platform API only, run with the display host in setup mode: a captioned
// popup window "Setup Test" whose client area is 300x200 at (100, 80), painted pure green; with
// "two" on the command line also an owned window "Second Window" whose client area is 160x120
// at (500, 300), painted blue. The desktop window of each shows just that client area.
// A left click at (40, 30) of a window's client area ends the program with 10 (the first
// window) or 30 (the second), a click elsewhere with 11; the K key ends it with 20; closing a
// window ends it with 0.
#include <cstring>

#include "stand_in.h"
#include "win/gdi.h"
#include "win/user.h"
#include "zarvo/platform.h"

namespace {

HWND first = 0;
HWND second = 0;
int16_t exitCode = 0;

void EndWith(HWND window, int16_t code) {
    exitCode = code;
    DestroyWindow(window == second ? first : window);
}

LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            stand_in::Fill(wParam, window, window == first || first == 0 ? RGB(0, 255, 0) : RGB(0, 0, 255));
            return 1;
        case WM_LBUTTONDOWN: {
            auto at = static_cast<uint32_t>(lParam);
            bool inPlace = LOWORD(at) == 40 && HIWORD(at) == 30;
            EndWith(window, static_cast<int16_t>(!inPlace ? 11 : window == second ? 30 : 10));
            return 0;
        }
        case WM_KEYDOWN:
            if (wParam == 'K') EndWith(window, 20);
            return 0;
        case WM_DESTROY:
            if (window == first) PostQuitMessage(exitCode);
            return 0;
        default: return DefWindowProc(window, message, wParam, lParam);
    }
}

int16_t SetupWinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int16_t) {
    if (!stand_in::Register(instance, "SetupTestClass", WindowProc)) return 1;
    const DWORD style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    auto make = [&](const char* title, RECT client, HWND owner) {
        RECT frame = client;
        AdjustWindowRect(&frame, style, FALSE);
        return CreateWindow("SetupTestClass", title, style, frame.left, frame.top,
                            static_cast<int16_t>(frame.right - frame.left),
                            static_cast<int16_t>(frame.bottom - frame.top), owner, 0, instance, nullptr);
    };
    first = make("Setup Test", {100, 80, 400, 280}, 0);
    if (first == 0) return 2;
    if (std::strstr(commandLine, "two") != nullptr) {
        second = make("Second Window", {500, 300, 660, 420}, first);
        if (second == 0) return 3;
    }
    return stand_in::RunLoop();
}

const zarvo::ProgramResources kProgram = {.programName = "setuptest",
                                          .moduleDescription = "",
                                          .stringTables = {},
                                          .exports = {},
                                          .dialogs = {},
                                          .winMain = SetupWinMain};

}  // namespace

int main(int argc, char** argv) { return zarvo::RunProgram(argc, argv, kProgram); }
