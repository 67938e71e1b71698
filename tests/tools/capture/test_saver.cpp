// A small program for the capture tool's tests, independent of the real savers: a full-screen
// window that, on every timer tick, fills a rectangle in one of 235 animated palette entries
// and rotates those entries, all from a generator seeded by the tick count at its start.
//
// Its section "Capture Test" of control.ini makes it fail on purpose:
//     QuitAtStart=1        end with exit code 0 before any window exists (no frame presented)
//     ExitAt=N             after the Nth timer tick, end with ExitCode (default 0), or
//     Signal=S             ... die of signal S instead
// A second instance (hPrevInstance set) ends at once with exit code 9.
#include <signal.h>

#include <cstdint>
#include <vector>

#include "win/windows.h"
#include "zarvo/platform.h"

namespace {

constexpr const char* kSection = "Capture Test";
constexpr const char* kIni = "control.ini";
constexpr UINT kEntries = 235;

uint32_t seed = 0;
HDC screenDC = 0;
HPALETTE palette = 0;
std::vector<PALETTEENTRY> entries(kEntries);
UINT ticks = 0;
int16_t exitCode = 0;

uint16_t Next() {
    seed = seed * 1103515245u + 12345u;
    return static_cast<uint16_t>(seed >> 16);
}

void MakePalette() {
    std::vector<uint8_t> storage(sizeof(LOGPALETTE) + kEntries * sizeof(PALETTEENTRY));
    auto* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = kEntries;
    for (UINT i = 0; i < kEntries; ++i) {
        entries[i] = {static_cast<BYTE>(Next()), static_cast<BYTE>(Next()), static_cast<BYTE>(Next()), PC_RESERVED};
        logical->palPalEntry[i] = entries[i];
    }
    palette = CreatePalette(logical);
    SelectPalette(screenDC, palette, FALSE);
    RealizePalette(screenDC);
}

void Tick(HWND window) {
    ++ticks;
    const int16_t width = GetSystemMetrics(SM_CXSCREEN);
    const int16_t height = GetSystemMetrics(SM_CYSCREEN);
    const int16_t x = static_cast<int16_t>(Next() % width);
    const int16_t y = static_cast<int16_t>(Next() % height);
    RECT rect;
    SetRect(&rect, x, y, static_cast<int16_t>(x + 1 + Next() % 16), static_cast<int16_t>(y + 1 + Next() % 16));
    HBRUSH brush = CreateSolidBrush(PALETTEINDEX(static_cast<WORD>(Next() % kEntries)));
    FillRect(screenDC, &rect, brush);
    DeleteObject(brush);

    PALETTEENTRY first = entries[0];
    for (UINT i = 0; i + 1 < kEntries; ++i) entries[i] = entries[i + 1];
    entries[kEntries - 1] = first;
    AnimatePalette(palette, 0, kEntries, entries.data());

    const UINT exitAt = GetPrivateProfileInt(kSection, "ExitAt", 0, kIni);
    if (exitAt == 0 || ticks != exitAt) return;
    if (const UINT signal = GetPrivateProfileInt(kSection, "Signal", 0, kIni)) raise(static_cast<int>(signal));
    exitCode = static_cast<int16_t>(GetPrivateProfileInt(kSection, "ExitCode", 0, kIni));
    DestroyWindow(window);
}

LRESULT TestSaverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            screenDC = GetDC(window);
            MakePalette();
            SetTimer(window, 1, 55, nullptr);
            return 0;
        case WM_ERASEBKGND:
            PatBlt(screenDC, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), BLACKNESS);
            return 1;
        case WM_TIMER: Tick(window); return 0;
        case WM_DESTROY:
            KillTimer(window, 1);
            SelectPalette(screenDC, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
            DeleteObject(palette);
            ReleaseDC(window, screenDC);
            PostQuitMessage(exitCode);
            return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

int16_t TestSaverMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int16_t) {
    if (previous != 0) return 9;
    if (GetPrivateProfileInt(kSection, "QuitAtStart", 0, kIni) != 0) return 0;
    seed = GetTickCount() & 0xFFFF;
    WNDCLASS windowClass = {};
    windowClass.lpfnWndProc = TestSaverProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "CaptureTestSaver";
    RegisterClass(&windowClass);
    CreateWindow("CaptureTestSaver", "", WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                 GetSystemMetrics(SM_CYSCREEN), 0, 0, instance, nullptr);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
    return static_cast<int16_t>(msg.wParam);
}

const zarvo::ProgramResources kTestSaver = {
    .programName = "capture_test_saver",
    .moduleDescription = "SCRNSAVE : Capture Test",
    .stringTables = {},
    .exports = {},
    .dialogs = {},
    .winMain = TestSaverMain,
};

}  // namespace

int main(int argc, char** argv) { return zarvo::RunProgram(argc, argv, kTestSaver); }
