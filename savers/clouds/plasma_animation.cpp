// The running saver: every step ticks the palette and works through at most 512 regions; the
// first picture is shown while it grows, every later one in a single blit once it is complete
// and due, and then the next picture starts.
#include "plasma.h"
#include "shell/shell.h"

uint32_t nextPartialShow = 0;
uint32_t imageDeadline = 0;
int16_t firstImageDone = 0;
int16_t imageExpired = 0;

// The caption of the password prompt over this saver.
const char passwordCaption[] = "Zarvo Plasma";

namespace {

// Whether a deadline has come: 0, what a run starts with, means at once, whatever the tick
// count; any other deadline has passed when the tick count lies beyond it, read across the
// count's wrap.
bool Due(uint32_t deadline) { return deadline == 0 || TickPassed(GetTickCount(), deadline); }

}  // namespace

void ShowPlasmaImage() {
    SetDIBitsToDevice(saverDC, 0, 0, plasmaImage.width, plasmaImage.height, 0, 0, 0,
                      static_cast<UINT>(plasmaImage.height), plasmaImage.pixels, plasmaImage.header, DIB_PAL_COLORS);
}

int16_t SaverStart() { return StartPlasmaImage(); }

int16_t SaverStep() {
    TickCycler(plasmaCycler, stepInterval);
    // Without buffers there is nothing to compute or show: the screen stays black.
    if (!buffersAllocated) return 0;

    if (!firstImageDone && Due(nextPartialShow)) {
        ShowPlasmaImage();
        nextPartialShow = GetTickCount() + kPartialShowIntervalMs;
    }
    if (imageExpired) {
        imageDeadline = GetTickCount() + static_cast<uint32_t>(imageDurationMs);
        StartPlasmaImage();
        return 1;
    }

    for (int16_t taken = 0; taken < kRegionsPerStep; ++taken) {
        if (regionStack.count == 0) {
            if (!firstImageDone) {
                ShowPlasmaImage();
                firstImageDone = 1;
            }
            if (Due(imageDeadline)) {
                imageExpired = 1;
                ShowPlasmaImage();
            }
            return 1;
        }
        const Region region = PopRegion();
        // Regions whose corners are neighbours have nothing left inside; they still count.
        if (region.x1 - region.x0 <= 1 && region.y1 - region.y0 <= 1) continue;
        SubdivideRegion(region.x0, region.y0, region.x1, region.y1);
    }
    return 1;
}

int16_t SaverStop() {
    FreePlasmaBuffers();
    ClearSaverScreen();
    DestroyPaletteCycler(plasmaCycler);
    plasmaCycler = nullptr;
    ReleaseDC(drawWindow, saverDC);

    // A later run starts afresh: its first picture is due as soon as it is complete.
    regionStack.count = 0;
    nextPartialShow = 0;
    imageDeadline = 0;
    firstImageDone = 0;
    imageExpired = 0;
    return 1;
}

LRESULT SCREENSAVERPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return SaverSkeletonProc(hwnd, message, wParam, lParam);
}
