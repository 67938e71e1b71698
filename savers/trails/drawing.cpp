// The Cyclics saver on the shell's skeleton: the step (palette tick, width pulse, colour walk,
// the visible curve, the eraser a trail length behind, the end of a picture), the drawing of a
// curve and the stop.
#include <cmath>

#include "shell/shell.h"
#include "trails.h"

namespace {

// The pulsing width: 70 plus the magnitude of the pulse's sine scaled to 70 (a double constant).
constexpr double kPulseSwing = 70.0;

void Segment(int16_t fromX, int16_t fromY, int16_t toX, int16_t toY) {
    MoveTo(saverDC, fromX, fromY);
    LineTo(saverDC, toX, toY);
}

// Draws curve with a new solid pen of the step's width in colour, then deletes the pen again,
// leaving the stock black pen selected.
void DrawCurveWithPen(CyclicCurve& curve, COLORREF colour) {
    SelectObject(saverDC, CreatePen(PS_SOLID, penWidth, colour));
    AdvanceCurve(curve);
    DrawCurve(curve);
    DeleteObject(SelectObject(saverDC, GetStockObject(BLACK_PEN)));
}

}  // namespace

LRESULT SCREENSAVERPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return SaverSkeletonProc(hwnd, message, wParam, lParam);
}

int16_t SaverStep() {
    TickCycler(saverCycler, stepInterval);

    if (pulseWidth != 0) {
        pulseAngle = pulseSpeed + pulseAngle;
        penWidth = static_cast<int16_t>(
            static_cast<int32_t>(std::fabs(std::sin(static_cast<double>(pulseAngle)) * kPulseSwing)) + kPulseBaseWidth);
    }

    // The walk turns on reaching either end, so both ends are drawn once per round trip.
    colourIndex = static_cast<int16_t>(colourIndex + colourStep);
    if (colourIndex == kLastColourIndex || colourIndex == 0) colourStep = static_cast<int16_t>(-colourStep);

    DrawCurveWithPen(drawCurve, PALETTEINDEX(static_cast<WORD>(colourIndex)));

    // The eraser starts once the delay exceeds the trail length and then follows in lock-step,
    // tailSteps + 1 steps behind; the delay goes on counting when erasing is off.
    if (tailSteps < kNeverErase && eraseDelay > tailSteps) {
        DrawCurveWithPen(eraseCurve, RGB(0, 0, 0));
    } else {
        eraseDelay = static_cast<int16_t>(eraseDelay + 1);
    }

    if (TickPassed(GetTickCount(), restartDeadline)) restartPending = 1;
    if (restartPending != 0) {
        ClearSaverScreen();
        SaverStart();
    }
    return -1;
}

void DrawCurve(const CyclicCurve& curve) {
    // The mirror images reflect about the client size itself, not its last pixel.
    const int16_t w = clientWidth;
    const int16_t h = clientHeight;
    for (int16_t k = static_cast<int16_t>(pointCount - 1); k >= 0; --k) {
        const CyclicPoint& p = curve.points[k];
        Segment(p.x, p.y, p.previousX, p.previousY);
        if (mirrorImages != 0) {
            const int16_t mirroredX = static_cast<int16_t>(w - p.x);
            const int16_t mirroredPreviousX = static_cast<int16_t>(w - p.previousX);
            const int16_t mirroredY = static_cast<int16_t>(h - p.y);
            const int16_t mirroredPreviousY = static_cast<int16_t>(h - p.previousY);
            Segment(mirroredX, p.y, mirroredPreviousX, p.previousY);
            Segment(mirroredX, mirroredY, mirroredPreviousX, mirroredPreviousY);
            Segment(p.x, mirroredY, p.previousX, mirroredPreviousY);
        }
    }
}

int16_t SaverStop() {
    ClearSaverScreen();
    DestroyPaletteCycler(saverCycler);  // selects the previous palette again
    saverCycler = nullptr;
    ReleaseDC(drawWindow, saverDC);
    cyclerCreated = 0;
    return -1;
}
