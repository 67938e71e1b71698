// The Polygon saver's lifecycle on the shell's skeleton: start, the step (colour sweep, pen and
// brush, drawing, motion, the restart every 100 seconds) and stop.
#include "shapes.h"
#include "shell/shell.h"

LRESULT SCREENSAVERPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return SaverSkeletonProc(hwnd, message, wParam, lParam);
}

int16_t SaverStart() {
    ClearSaverScreen();
    StartPolygon();
    cyclerCreated = 1;
    return 1;
}

int16_t SaverStep() {
    TickCycler(polygonCycler, stepInterval);

    // The sweep turns on reaching either end, so both ends are drawn once per round trip.
    colourIndex = static_cast<int16_t>(colourIndex + colourStep);
    if (colourIndex == kLastColourIndex || colourIndex == 0) colourStep = static_cast<int16_t>(-colourStep);

    // An outlined polygon keeps the black pen already selected: the device context's default,
    // or the stock black pen that an earlier step left there.
    if (!bordered) SelectObject(saverDC, CreatePen(PS_SOLID, 1, PALETTEINDEX(static_cast<WORD>(colourIndex))));
    SelectObject(saverDC, CreateSolidBrush(PALETTEINDEX(static_cast<WORD>(colourIndex))));

    DrawPolygonSet();

    // Stock objects take the step's pen and brush out of the device context so they can go.
    DeleteObject(SelectObject(saverDC, GetStockObject(BLACK_BRUSH)));
    if (!bordered) DeleteObject(SelectObject(saverDC, GetStockObject(BLACK_PEN)));

    MoveVertices();

    // By the signed difference, so that a deadline past the tick count's wrap is still ahead.
    if (TickPassed(GetTickCount(), restartDeadline)) SaverStart();
    return 1;
}

int16_t SaverStop() {
    ClearSaverScreen();
    DestroyPaletteCycler(polygonCycler);
    polygonCycler = nullptr;
    ReleaseDC(drawWindow, saverDC);
    cyclerCreated = 0;
    return 1;
}
