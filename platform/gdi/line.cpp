// One-pixel lines: Bresenham's midpoint walk from the first point, leaving out the last.
#include <cstdlib>

#include "gdi/raster.h"

namespace zarvo::gdi {

void ThinLine(const Target& target, PointI a, PointI b) {
    const int64_t dx = std::llabs(int64_t{b.x} - a.x), dy = std::llabs(int64_t{b.y} - a.y);
    const int64_t sx = b.x >= a.x ? 1 : -1, sy = b.y >= a.y ? 1 : -1;
    int64_t x = a.x, y = a.y;
    if (dx >= dy) {
        int64_t error = 2 * dy - dx;
        for (int64_t i = 0; i < dx; ++i) {
            target.Span(y, x, x + 1);
            if (error > 0 || (error == 0 && sy > 0)) {
                y += sy;
                error -= 2 * dx;
            }
            error += 2 * dy;
            x += sx;
        }
    } else {
        int64_t error = 2 * dx - dy;
        for (int64_t i = 0; i < dy; ++i) {
            target.Span(y, x, x + 1);
            if (error > 0 || (error == 0 && sx > 0)) {
                x += sx;
                error -= 2 * dy;
            }
            error += 2 * dx;
            y += sy;
        }
    }
}

}  // namespace zarvo::gdi
