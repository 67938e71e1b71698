// Polygon fills in the draw queue: each keeps its scan, which the bands take further down.
#include <vector>

#include "gdi/draw_queue.h"
#include "gdi/polygon_scan.h"

namespace zarvo::gdi {

namespace {

// Scans kept for reuse after a batch; a batch of more gives the rest back.
constexpr size_t kKeptScans = 64;

struct Polygons {
    std::vector<PolygonScan> scans;  // the first used ones are queued; the rest keep their memory
    size_t used = 0;
    size_t vertices = 0;  // of the queued ones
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
    polygons.vertices += points.size();
    rows = {scan.Top(), scan.Bottom()};
    return polygons.used++;
}

void FillQueuedPolygon(size_t index, int64_t bottom) { ThePolygons().scans[index].FillUntil(bottom); }

size_t QueuedPolygonVertices() { return ThePolygons().vertices; }

void ForgetPolygons() {
    Polygons& polygons = ThePolygons();
    polygons.used = 0;
    polygons.vertices = 0;
    if (polygons.scans.size() > kKeptScans) polygons.scans.resize(kKeptScans);
}

}  // namespace zarvo::gdi
