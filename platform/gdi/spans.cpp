// Clipped spans and rectangles, the one place that writes pixels of shapes.
#include <algorithm>
#include <cstring>

#include "gdi/raster.h"

namespace zarvo::gdi {

void Target::Span(int64_t y, int64_t x0, int64_t x1) const {
    if (y < clip.top || y >= clip.bottom) return;
    x0 = std::max<int64_t>(x0, clip.left);
    x1 = std::min<int64_t>(x1, clip.right);
    if (x0 >= x1) return;
    const size_t offset = static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(x0);
    const auto count = static_cast<size_t>(x1 - x0);
    if (pixels8 != nullptr) {
        std::memset(pixels8 + offset, static_cast<int>(pixel & 0xFF), count);
    } else if (pixels32 != nullptr) {
        std::fill_n(pixels32 + offset, count, pixel);
    }
}

void Target::Rect(int64_t left, int64_t top, int64_t right, int64_t bottom) const {
    top = std::max<int64_t>(top, clip.top);
    bottom = std::min<int64_t>(bottom, clip.bottom);
    for (int64_t y = top; y < bottom; ++y) Span(y, left, right);
}

}  // namespace zarvo::gdi
