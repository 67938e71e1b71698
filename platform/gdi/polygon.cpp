// Polygon fills by scan lines: the pixels whose centres lie inside by the even-odd rule (or the
// nonzero winding rule), one span per pair of crossings.
//
// Vertices are integer points and pixel centres lie at half-integer rows, so no row passes
// through a vertex and an edge crosses row y exactly when y0 <= y < y1 (its ends ordered by
// y). Where it crosses, the first pixel whose centre is at or right of the crossing is found
// with exact integer arithmetic, stepped from row to row without division.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gdi/raster.h"

namespace zarvo::gdi {

namespace {

// An edge from row y0 up to row y1 - 1. Its crossing of the current row is the first pixel x
// with 2x + 1 >= the crossing's doubled x, x = ceil(n / (2 dy)); the walk keeps x and the
// shortfall s = x * 2dy - n, 0 <= s < 2dy, and steps both by 2dx = stepQ * 2dy + stepR per row.
struct Edge {
    int64_t x, s, stepQ, stepR, den;
    int64_t y0, y1;
    int32_t direction;
};

// The edges crossing the current row, in the order of their crossings, one array per field:
// sorting and filling read only the crossings, and the step of all edges to the next row is one
// loop without branches over contiguous arrays, which the compiler vectorises. I is 32-bit when
// every value of the walk fits, which doubles the edges a vector steps at once.
template <typename I>
class ActiveEdges {
public:
    explicit ActiveEdges(size_t capacity) {
        for (std::vector<I>* v : {&x_, &s_, &stepQ_, &stepR_, &den_}) v->reserve(capacity);
        y1_.reserve(capacity);
        direction_.reserve(capacity);
    }

    size_t Size() const { return x_.size(); }
    const I* X() const { return x_.data(); }
    const int32_t* Direction() const { return direction_.data(); }
    int64_t FirstEnd() const { return firstEnd_; }

    void Add(const Edge& e) {
        x_.push_back(static_cast<I>(e.x));
        s_.push_back(static_cast<I>(e.s));
        stepQ_.push_back(static_cast<I>(e.stepQ));
        stepR_.push_back(static_cast<I>(e.stepR));
        den_.push_back(static_cast<I>(e.den));
        y1_.push_back(e.y1);
        direction_.push_back(e.direction);
        firstEnd_ = std::min(firstEnd_, e.y1);
    }

    // The crossings keep nearly the same order from row to row: insertion sort.
    void Sort() {
        const size_t n = x_.size();
        for (size_t i = 1; i < n; ++i) {
            if (x_[i - 1] <= x_[i]) continue;
            const I x = x_[i], s = s_[i], q = stepQ_[i], r = stepR_[i], den = den_[i];
            const int64_t y1 = y1_[i];
            const int32_t direction = direction_[i];
            size_t j = i;
            for (; j > 0 && x_[j - 1] > x; --j) Move(j - 1, j);
            x_[j] = x, s_[j] = s, stepQ_[j] = q, stepR_[j] = r, den_[j] = den;
            y1_[j] = y1, direction_[j] = direction;
        }
    }

    // Drops the edges that end before row y.
    void DropEnded(int64_t y) {
        if (y < firstEnd_) return;
        size_t kept = 0;
        firstEnd_ = INT64_MAX;
        for (size_t i = 0; i < x_.size(); ++i) {
            if (y1_[i] <= y) continue;
            Move(i, kept);
            firstEnd_ = std::min(firstEnd_, y1_[kept]);
            ++kept;
        }
        for (std::vector<I>* v : {&x_, &s_, &stepQ_, &stepR_, &den_}) v->resize(kept);
        y1_.resize(kept);
        direction_.resize(kept);
    }

    // Without a branch: whether the shortfall borrows is as good as random from edge to edge.
    void Step() {
        I* __restrict x = x_.data();
        I* __restrict s = s_.data();
        const I* __restrict q = stepQ_.data();
        const I* __restrict r = stepR_.data();
        const I* __restrict den = den_.data();
        const size_t n = x_.size();
        for (size_t i = 0; i < n; ++i) {
            const I d = static_cast<I>(s[i] - r[i]);
            const I borrow = static_cast<I>(d >> (sizeof(I) * 8 - 1));  // -1 when d < 0
            x[i] = static_cast<I>(x[i] + q[i] - borrow);
            s[i] = static_cast<I>(d + (den[i] & borrow));
        }
    }

private:
    void Move(size_t from, size_t to) {
        x_[to] = x_[from], s_[to] = s_[from], stepQ_[to] = stepQ_[from], stepR_[to] = stepR_[from];
        den_[to] = den_[from], y1_[to] = y1_[from], direction_[to] = direction_[from];
    }

    std::vector<I> x_, s_, stepQ_, stepR_, den_;
    std::vector<int64_t> y1_;
    std::vector<int32_t> direction_;
    int64_t firstEnd_ = INT64_MAX;
};

// Fills row y between the crossings: from each odd crossing to the next by the even-odd rule,
// wherever the winding count is not zero by the other.
template <typename I>
void FillRow(const Target& target, int64_t y, const ActiveEdges<I>& active, bool winding) {
    const size_t row = static_cast<size_t>(y) * static_cast<size_t>(target.stride);
    const int64_t left = target.clip.left, right = target.clip.right;
    auto fill = [&](int64_t x0, int64_t x1) {
        x0 = std::max<int64_t>(x0, left);
        x1 = std::min<int64_t>(x1, right);
        if (x0 >= x1) return;
        const auto count = static_cast<size_t>(x1 - x0);
        if (target.pixels8 != nullptr) {
            Fill8(target.pixels8 + row + static_cast<size_t>(x0), count, static_cast<uint8_t>(target.pixel));
        } else {
            std::fill_n(target.pixels32 + row + static_cast<size_t>(x0), count, target.pixel);
        }
    };
    const I* x = active.X();
    const size_t n = active.Size();
    if (winding) {
        const int32_t* direction = active.Direction();
        int32_t count = 0;
        for (size_t i = 0; i + 1 < n; ++i) {
            count += direction[i];
            if (count != 0) fill(x[i], x[i + 1]);
        }
    } else {
        for (size_t i = 0; i + 1 < n; i += 2) fill(x[i], x[i + 1]);
    }
}

// Rows top..bottom - 1 of the edges, sorted by their first rows.
template <typename I>
void Scan(const Target& target, const std::vector<Edge>& edges, int64_t top, int64_t bottom, bool winding) {
    ActiveEdges<I> active(edges.size());
    size_t next = 0;
    for (int64_t y = top; y < bottom; ++y) {
        while (next < edges.size() && edges[next].y0 == y) active.Add(edges[next++]);
        active.Sort();
        FillRow(target, y, active, winding);
        // Step the edges to the next row and drop those that end.
        active.DropEnded(y + 1);
        active.Step();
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
        const int64_t quotient = FloorDiv(n, e.den), r = n - quotient * e.den;
        e.x = quotient + static_cast<int64_t>(r > 0);
        e.s = r > 0 ? e.den - r : 0;
        e.y0 = start;
        if (e.y0 >= e.y1) continue;
        top = std::min(top, e.y0);
        bottom = std::max(bottom, e.y1);
        edges.push_back(e);
    }
    bottom = std::min<int64_t>(bottom, target.clip.bottom);
    if (edges.empty() || top >= bottom) return;
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });

    // The walk in 32-bit integers when its largest values, the doubled extents 2 dx and 2 dy, the
    // shortfalls and the crossings, all fit.
    bool narrow = true;
    for (const Edge& e : edges) {
        constexpr int64_t kLimit = int64_t{1} << 30;
        narrow = narrow && e.den < kLimit && std::llabs(e.stepQ) < kLimit && std::llabs(e.x) < kLimit &&
                 std::llabs(e.stepQ * e.den + e.stepR) < kLimit;
    }
    if (narrow) {
        Scan<int32_t>(target, edges, top, bottom, winding);
    } else {
        Scan<int64_t>(target, edges, top, bottom, winding);
    }
}

}  // namespace zarvo::gdi
