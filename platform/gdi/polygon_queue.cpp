// Polygon fills in the draw queue: each keeps its scan, which the bands take further down.
#include <vector>

#include "gdi/draw_queue.h"
#include "gdi/polygon_scan.h"

namespace zarvo::gdi {

namespace {

struct Polygons {
    std::vector<PolygonScan> scans;  // the first used ones are queued; the rest keep their memory
    size_t used = 0;
};

Polygons& ThePolygons() {
    static Polygons polygons;
    return polygons;
}

}  // namespace

size_t AddQueuedPolygon(const Target& target, std::span<const PointI> points, bool winding, RowRange& rows) {
    Polygons& polygons = ThePolygons();
    if (polygons.used == polygons.scans.size()) polygons.scans.emplace_back();
    PolygonScan& scan = polygons.scans[polygons.used];
    scan.Start(target, points, winding);
    rows = {scan.Top(), scan.Bottom()};
    return polygons.used++;
}

void FillQueuedPolygon(size_t index, int64_t bottom) { ThePolygons().scans[index].FillUntil(bottom); }

void ForgetPolygons() { ThePolygons().used = 0; }

}  // namespace zarvo::gdi
