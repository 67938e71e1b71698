#include "gdi/raster.h"

namespace zarvo::gdi {

void WideStroke(const Target& target, PointI a, PointI b, uint32_t width) {
    (void)target, (void)a, (void)b, (void)width;
}

}  // namespace zarvo::gdi
