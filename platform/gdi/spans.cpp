// Clipped rectangles, row by row.
#include <algorithm>

#include "gdi/raster.h"

namespace zarvo::gdi {

void Target::Rect(int64_t left, int64_t top, int64_t right, int64_t bottom) const {
    top = std::max<int64_t>(top, clip.top);
    bottom = std::min<int64_t>(bottom, clip.bottom);
    for (int64_t y = top; y < bottom; ++y) Span(y, left, right);
}

}  // namespace zarvo::gdi
