#include "gdi/raster.h"

namespace zarvo::gdi {

void FillPolygon(const Target& target, std::span<const PointI> points, bool winding) {
    (void)target, (void)points, (void)winding;
}

}  // namespace zarvo::gdi
