// One-pixel lines: Bresenham's midpoint walk from the first point, leaving out the last.
//
// The walk always starts at the first point, so a line clipped by the screen sets exactly the
// pixels it would set on a larger one; pixels outside the clip rectangle are skipped, and the
// walk stops once it has left the rectangle for good.
#include <cstdlib>

#include "gdi/raster.h"

namespace zarvo::gdi {

namespace {

template <typename Pixel>
void Walk(const Target& target, Pixel* pixels, Pixel value, PointI a, PointI b) {
    const ClipRect& clip = target.clip;
    const auto stride = static_cast<int64_t>(target.stride);
    const int64_t dx = std::llabs(int64_t{b.x} - a.x), dy = std::llabs(int64_t{b.y} - a.y);
    const int64_t sx = b.x >= a.x ? 1 : -1, sy = b.y >= a.y ? 1 : -1;
    // Past these the walk cannot come back into the rectangle.
    const int64_t xEnd = sx > 0 ? clip.right : clip.left - 1, yEnd = sy > 0 ? clip.bottom : clip.top - 1;
    int64_t x = a.x, y = a.y;
    auto plot = [&] {
        if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom) pixels[y * stride + x] = value;
    };
    if (dx >= dy) {
        // A tie steps down, not up; without a branch, since the steps of a slope follow no
        // pattern the processor could predict.
        const int64_t threshold = sy > 0 ? 0 : 1;
        int64_t error = 2 * dy - dx;
        for (int64_t i = 0; i < dx && x != xEnd && y != yEnd; ++i) {
            plot();
            const int64_t step = -static_cast<int64_t>(error >= threshold);
            y += sy & step;
            error -= (2 * dx) & step;
            error += 2 * dy;
            x += sx;
        }
    } else {
        const int64_t threshold = sx > 0 ? 0 : 1;
        int64_t error = 2 * dx - dy;
        for (int64_t i = 0; i < dy && x != xEnd && y != yEnd; ++i) {
            plot();
            const int64_t step = -static_cast<int64_t>(error >= threshold);
            x += sx & step;
            error -= (2 * dy) & step;
            error += 2 * dx;
            y += sy;
        }
    }
}

}  // namespace

void ThinLine(const Target& target, PointI a, PointI b) {
    if (target.clip.Empty()) return;
    if (target.pixels8 != nullptr) {
        Walk<uint8_t>(target, target.pixels8, static_cast<uint8_t>(target.pixel), a, b);
    } else if (target.pixels32 != nullptr) {
        Walk<uint32_t>(target, target.pixels32, target.pixel, a, b);
    }
}

}  // namespace zarvo::gdi
