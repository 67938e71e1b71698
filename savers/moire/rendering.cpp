// Drawing a picture one row per step in three passes (16 x 16 blocks, 8 x 8 blocks, then full
// resolution or 2 x 2 blocks), the pause while a finished picture shows, and the stop.
#include "moire.h"
#include "shell/shell.h"

const char passwordCaption[] = "Zarvo Patterns";

namespace {

// Fewer than 8 bits per pixel: the final pass paints 2 x 2 blocks instead of single pixels.
bool LowColourDisplay() {
    if (patternCycler != nullptr) return patternCycler->lowColour != 0;
    return GetDeviceCaps(saverDC, BITSPIXEL) < 8;
}

// Shows row y: at full resolution columns 0..W - 1 through the one-row bitmap, otherwise one
// square block of blockSize per column c = 0, blockSize, ... up to W in the colour of
// PatternScanline[c]. Neighbouring blocks of one colour are filled as one rectangle, and each
// colour's brush is made once per row: the same pixels for a fraction of the brushes and fills
// on the finest block passes. No brush outlives the row.
void ShowPatternRow(UINT y, UINT blockSize) {
    const int32_t W = lastColumn;
    if (blockSize == 1) {
        SetDIBitsToDevice(saverDC, 0, static_cast<int16_t>(y), static_cast<int16_t>(W), 1, 0, 0, 0, 1, PatternScanline,
                          reinterpret_cast<const BITMAPINFO*>(PatternBitmapInfo), DIB_PAL_COLORS);
        return;
    }
    HBRUSH brushes[256] = {};
    const auto size = static_cast<int32_t>(blockSize);
    const auto top = static_cast<int16_t>(y);
    const auto bottom = static_cast<int16_t>(y + blockSize);
    for (int32_t c = 0; c <= W;) {
        const uint8_t colour = PatternScanline[c];
        int32_t end = c + size;
        while (end <= W && PatternScanline[end] == colour) end += size;
        if (brushes[colour] == 0) brushes[colour] = CreateSolidBrush(PALETTEINDEX(colour));
        RECT blocks;
        SetRect(&blocks, static_cast<int16_t>(c), top, static_cast<int16_t>(end), bottom);
        FillRect(saverDC, &blocks, brushes[colour]);
        c = end;
    }
    for (HBRUSH brush : brushes) {
        if (brush != 0) DeleteObject(brush);
    }
}

}  // namespace

LRESULT SCREENSAVERPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return SaverSkeletonProc(hwnd, message, wParam, lParam);
}

int16_t SaverStep() {
    PatternProgress& progress = patternProgress;
    TickCycler(patternCycler, static_cast<uint32_t>(patternImage.stepInterval));
    // Without buffers, or on a client area without pixels, there is nothing to draw.
    if (!progress.buffersAllocated || lastRow < 0 || lastColumn < 0) return 1;

    // A finished picture stays while its colours move; the cycler may meanwhile choose a new wave.
    if (TickBefore(GetTickCount(), progress.nextImageTick)) {
        if (patternCycler != nullptr) patternCycler->keepWave = 0;
        return 1;
    }
    // While a picture is drawn the cycler's regenerations change its colours, not its wave.
    if (patternCycler != nullptr) patternCycler->keepWave = 1;

    ComputePatternRow(progress.row);
    ShowPatternRow(progress.row, progress.blockSize);

    progress.row = static_cast<UINT>(progress.row + progress.blockSize);
    if (static_cast<int32_t>(progress.row) <= lastRow) return 1;

    if (progress.blockSize >= 3) {
        // A block pass has ended: the next one is finer, and 4 is never used.
        progress.row = 0;
        progress.blockSize = static_cast<UINT>(progress.blockSize / 2);
        if (progress.blockSize == 4) progress.blockSize = LowColourDisplay() ? 2 : 1;
    } else {
        // The final pass has ended: the next picture is prepared at once and drawn when this one
        // has stayed its time.
        progress.nextImageTick = GetTickCount() + static_cast<uint32_t>(patternImage.imageDurationMs);
        SaverStart();
    }
    return 1;
}

int16_t SaverStop() {
    FreePatternBuffers();
    ClearSaverScreen();
    DestroyPaletteCycler(patternCycler);
    patternCycler = nullptr;
    ReleaseDC(drawWindow, saverDC);
    return 1;
}
