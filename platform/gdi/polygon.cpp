// Polygon fills by scan lines: the pixels whose centres lie inside by the even-odd rule (or the
// nonzero winding rule), one span per pair of crossings.
//
// Vertices are integer points and pixel centres lie at half-integer rows, so no row passes
// through a vertex and an edge crosses row y exactly when y0 <= y < y1 (its ends ordered by
// y). Where it crosses, the first pixel whose centre is at or right of the crossing is found
// with exact integer arithmetic, stepped from row to row without division.
#include <algorithm>
#include <cstring>
#include <vector>

#include "gdi/raster.h"

namespace zarvo::gdi {

namespace {

int64_t FloorDiv(int64_t n, int64_t d) {  // d > 0
    int64_t q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}

struct Edge {
    int64_t y0, y1;   // rows y0..y1 - 1
    int32_t direction;
    // The crossing of the current row: first pixel x with 2x + 1 >= the crossing's doubled x,
    // x = ceil(n / (2 dy)), kept as n = q * 2dy + r with 0 <= r < 2dy.
    int64_t q, r, den, stepQ, stepR;

    int64_t X() const { return q + static_cast<int64_t>(r > 0); }
    // Without a branch: whether the remainder carries is as good as random from edge to edge.
    void Next() {
        q += stepQ;
        r += stepR;
        const auto carry = static_cast<int64_t>(r >= den);
        q += carry;
        r -= den & -carry;
    }
};

// Where an edge crosses the current row, kept apart from the edge so that sorting moves and
// compares small contiguous records.
struct Crossing {
    int64_t x;
    Edge* edge;
};

// Fills row y between the crossings: from each odd crossing to the next by the even-odd rule,
// wherever the winding count is not zero by the other.
void FillRow(const Target& target, int64_t y, const std::vector<Crossing>& crossings, bool winding) {
    const size_t row = static_cast<size_t>(y) * static_cast<size_t>(target.stride);
    auto fill = [&](int64_t x0, int64_t x1) {
        x0 = std::max<int64_t>(x0, target.clip.left);
        x1 = std::min<int64_t>(x1, target.clip.right);
        if (x0 >= x1) return;
        const auto count = static_cast<size_t>(x1 - x0);
        if (target.pixels8 != nullptr) {
            std::memset(target.pixels8 + row + static_cast<size_t>(x0), static_cast<int>(target.pixel & 0xFF), count);
        } else {
            std::fill_n(target.pixels32 + row + static_cast<size_t>(x0), count, target.pixel);
        }
    };
    if (winding) {
        int32_t count = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            count += crossings[i].edge->direction;
            if (count != 0) fill(crossings[i].x, crossings[i + 1].x);
        }
    } else {
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) fill(crossings[i].x, crossings[i + 1].x);
    }
}

}  // namespace

void FillPolygon(const Target& target, std::span<const PointI> points, bool winding) {
    if (points.size() < 3) return;
    std::vector<Edge> edges;
    edges.reserve(points.size());
    int64_t top = INT64_MAX, bottom = INT64_MIN;
    for (size_t i = 0; i < points.size(); ++i) {
        PointI p = points[i], q = points[(i + 1) % points.size()];
        if (p.y == q.y) continue;
        int32_t direction = 1;
        if (p.y > q.y) std::swap(p, q), direction = -1;
        Edge e{};
        e.y0 = p.y;
        e.y1 = q.y;
        e.direction = direction;
        const int64_t dx = int64_t{q.x} - p.x, dy = int64_t{q.y} - p.y;
        e.den = 2 * dy;
        e.stepQ = FloorDiv(2 * dx, e.den);
        e.stepR = 2 * dx - e.stepQ * e.den;
        // Row y0 starts the walk: its centre Y = 2 y0 + 1.
        const int64_t start = std::max<int64_t>(e.y0, target.clip.top);
        const int64_t Y = 2 * start + 1;
        const int64_t n = (Y - 2 * int64_t{p.y}) * dx + (2 * int64_t{p.x} - 1) * dy;
        e.q = FloorDiv(n, e.den);
        e.r = n - e.q * e.den;
        e.y0 = start;
        if (e.y0 >= e.y1) continue;
        top = std::min(top, e.y0);
        bottom = std::max(bottom, e.y1);
        edges.push_back(e);
    }
    bottom = std::min<int64_t>(bottom, target.clip.bottom);
    if (edges.empty() || top >= bottom) return;
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });

    // The edges crossing the current row, kept in the order of their crossings.
    std::vector<Crossing> active;
    active.reserve(edges.size());
    size_t next = 0;
    for (int64_t y = top; y < bottom; ++y) {
        while (next < edges.size() && edges[next].y0 == y) {
            active.push_back({edges[next].X(), &edges[next]});
            ++next;
        }
        // The crossings keep nearly the same order from row to row: insertion sort.
        for (size_t i = 1; i < active.size(); ++i) {
            if (active[i - 1].x <= active[i].x) continue;
            const Crossing c = active[i];
            size_t j = i;
            for (; j > 0 && active[j - 1].x > c.x; --j) active[j] = active[j - 1];
            active[j] = c;
        }
        FillRow(target, y, active, winding);
        // Step the edges to the next row and drop those that end.
        size_t kept = 0;
        for (const Crossing& c : active) {
            Edge* e = c.edge;
            if (y + 1 >= e->y1) continue;
            e->Next();
            active[kept++] = {e->X(), e};
        }
        active.resize(kept);
    }
}

}  // namespace zarvo::gdi
