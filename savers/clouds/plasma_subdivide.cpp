// Midpoint displacement: each region's edge midpoints are displaced from the average of their
// end points by a random amount proportional to their distance, its centre becomes the average
// of its corners, and its four quadrants go on the stack, depth first.
#include <cstdlib>

#include "plasma.h"

RegionStack regionStack;
float roughnessFactor = 0.0f;

namespace {

// rand() x kRandScale spreads the draws over 0..1 in single precision.
constexpr float kRandScale = 1.0f / 32767.0f;
constexpr float kHalf = 0.5f;

}  // namespace

void PushRegion(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    regionStack.regions[regionStack.count++] = {x0, y0, x1, y1};
}

Region PopRegion() { return regionStack.regions[--regionStack.count]; }

void DisplaceMidpoint(int16_t xa, int16_t ya, int16_t xm, int16_t ym, int16_t xb, int16_t yb) {
    BYTE& midpoint = PlasmaPoint(xm, ym);
    if (midpoint != 0) return;

    const int16_t distance = static_cast<int16_t>(std::abs(xa - xb) + std::abs(ya - yb));
    const int16_t average = static_cast<int16_t>((PlasmaPoint(xa, ya) + PlasmaPoint(xb, yb)) >> 1);
    const double spread = static_cast<double>(rand()) * kRandScale - kHalf;
    int32_t value = static_cast<int32_t>(spread * distance * roughnessFactor + average);

    // Out-of-range results are pulled in short of the ends; a result of 0 stays "not computed"
    // and may be computed again from another edge through the point.
    if (value < 0) {
        value = 5;
    } else if (value > 234) {
        value = 230;
    }
    midpoint = static_cast<BYTE>(value);
}

void SubdivideRegion(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    const int16_t xm = static_cast<int16_t>((x0 + x1) >> 1);
    const int16_t ym = static_cast<int16_t>((y0 + y1) >> 1);

    DisplaceMidpoint(x0, y0, xm, y0, x1, y0);
    DisplaceMidpoint(x1, y0, x1, ym, x1, y1);
    DisplaceMidpoint(x0, y1, xm, y1, x1, y1);
    DisplaceMidpoint(x0, y0, x0, ym, x0, y1);

    PlasmaPoint(xm, ym) = static_cast<BYTE>(
        (PlasmaPoint(x0, y0) + PlasmaPoint(x1, y0) + PlasmaPoint(x0, y1) + PlasmaPoint(x1, y1)) >> 2);

    PushRegion(x0, y0, xm, ym);
    PushRegion(xm, y0, x1, ym);
    PushRegion(xm, ym, x1, y1);
    PushRegion(x0, ym, xm, y1);
}
