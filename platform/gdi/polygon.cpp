// Polygon fills by scan lines: the pixels whose centres lie inside by the even-odd rule (or the
// nonzero winding rule), one span per pair of crossings (see polygon_scan.h).
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "gdi/polygon_scan.h"

namespace zarvo::gdi {

template <typename I>
inline void ActiveEdges<I>::Clear() {
    for (std::vector<I>* v : {&x_, &s_, &stepQ_, &stepR_, &den_}) v->clear();
    y1_.clear();
    direction_.clear();
    firstEnd_ = INT64_MAX;
}

template <typename I>
inline void ActiveEdges<I>::Reserve(size_t capacity) {
    for (std::vector<I>* v : {&x_, &s_, &stepQ_, &stepR_, &den_}) v->reserve(capacity);
    y1_.reserve(capacity);
    direction_.reserve(capacity);
}

template <typename I>
inline void ActiveEdges<I>::Add(const PolygonEdge& e) {
    x_.push_back(static_cast<I>(e.x));
    s_.push_back(static_cast<I>(e.s));
    stepQ_.push_back(static_cast<I>(e.stepQ));
    stepR_.push_back(static_cast<I>(e.stepR));
    den_.push_back(static_cast<I>(e.den));
    y1_.push_back(e.y1);
    direction_.push_back(e.direction);
    firstEnd_ = std::min(firstEnd_, e.y1);
}

template <typename I>
inline void ActiveEdges<I>::Sort() {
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

template <typename I>
inline void ActiveEdges<I>::DropEnded(int64_t y) {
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

template <typename I>
inline void ActiveEdges<I>::Step() {
    // Without a branch: whether the shortfall borrows is as good as random from edge to edge.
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

template <typename I>
inline void ActiveEdges<I>::Move(size_t from, size_t to) {
    x_[to] = x_[from], s_[to] = s_[from], stepQ_[to] = stepQ_[from], stepR_[to] = stepR_[from];
    den_[to] = den_[from], y1_[to] = y1_[from], direction_[to] = direction_[from];
}

namespace {

// Fills row y between the crossings, within left..right - 1: from each odd crossing to the next
// by the even-odd rule, wherever the winding count is not zero by the other.
template <typename I, typename Pixel>
void FillRow(Pixel* row, Pixel value, int64_t left, int64_t right, const ActiveEdges<I>& active, bool winding) {
    auto fill = [&](int64_t x0, int64_t x1) {
        x0 = std::max<int64_t>(x0, left);
        x1 = std::min<int64_t>(x1, right);
        if (x0 >= x1) return;
        const auto count = static_cast<size_t>(x1 - x0);
        if constexpr (sizeof(Pixel) == 1) {
            Fill8(row + x0, count, static_cast<uint8_t>(value));
        } else {
            std::fill_n(row + x0, count, value);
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

}  // namespace

void PolygonScan::Start(const Target& target, std::span<const PointI> points, bool winding) {
    target_ = target;
    winding_ = winding;
    edges_.clear();
    next_ = 0;
    top_ = bottom_ = y_ = 0;
    active32_.Clear();
    active64_.Clear();
    if (points.size() < 3 || target.clip.Empty()) return;
    int64_t top = INT64_MAX, bottom = INT64_MIN;
    for (size_t i = 0; i < points.size(); ++i) {
        PointI p = points[i], q = points[(i + 1) % points.size()];
        if (p.y == q.y) continue;
        int32_t direction = 1;
        if (p.y > q.y) std::swap(p, q), direction = -1;
        PolygonEdge e{};
        e.y0 = p.y;
        e.y1 = q.y;
        e.direction = direction;
        const int64_t dx = int64_t{q.x} - p.x, dy = int64_t{q.y} - p.y;
        e.den = 2 * dy;
        e.stepQ = FloorDiv(2 * dx, e.den);
        e.stepR = 2 * dx - e.stepQ * e.den;
        // The walk starts at the first row within the clip: its centre Y = 2 y0 + 1.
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
        edges_.push_back(e);
    }
    bottom = std::min<int64_t>(bottom, target.clip.bottom);
    if (edges_.empty() || top >= bottom) {
        edges_.clear();
        return;
    }
    std::sort(edges_.begin(), edges_.end(), [](const PolygonEdge& a, const PolygonEdge& b) { return a.y0 < b.y0; });
    top_ = y_ = top;
    bottom_ = bottom;

    // The walk in 32-bit integers when its largest values, the doubled extents 2 dx and 2 dy, the
    // shortfalls and the crossings, all fit.
    narrow_ = true;
    for (const PolygonEdge& e : edges_) {
        constexpr int64_t kLimit = int64_t{1} << 30;
        narrow_ = narrow_ && e.den < kLimit && std::llabs(e.stepQ) < kLimit && std::llabs(e.x) < kLimit &&
                  std::llabs(e.stepQ * e.den + e.stepR) < kLimit;
    }
    if (narrow_) {
        active32_.Reserve(edges_.size());
    } else {
        active64_.Reserve(edges_.size());
    }
}

template <typename I>
void PolygonScan::Rows(ActiveEdges<I>& kept, int64_t until) {
    // In locals, the active edges too: the pixel stores could otherwise alias the members.
    ActiveEdges<I> active = std::move(kept);
    const PolygonEdge* edges = edges_.data();
    const size_t edgeCount = edges_.size();
    size_t next = next_;
    int64_t y = y_;
    until = std::min(until, bottom_);
    uint8_t* const pixels8 = target_.pixels8;
    uint32_t* const pixels32 = target_.pixels32;
    const auto stride = static_cast<size_t>(target_.stride);
    const uint32_t pixel = target_.pixel;
    const bool winding = winding_;
    const int64_t left = target_.clip.left, right = target_.clip.right;
    for (; y < until; ++y) {
        while (next < edgeCount && edges[next].y0 == y) active.Add(edges[next++]);
        active.Sort();
        const size_t row = static_cast<size_t>(y) * stride;
        if (pixels8 != nullptr) {
            FillRow(pixels8 + row, static_cast<uint8_t>(pixel), left, right, active, winding);
        } else if (pixels32 != nullptr) {
            FillRow(pixels32 + row, pixel, left, right, active, winding);
        }
        // Step the edges to the next row and drop those that end.
        active.DropEnded(y + 1);
        active.Step();
    }
    next_ = next;
    y_ = y;
    kept = std::move(active);
}

void PolygonScan::FillUntil(int64_t until) {
    if (narrow_) {
        Rows(active32_, until);
    } else {
        Rows(active64_, until);
    }
}

void FillPolygon(const Target& target, std::span<const PointI> points, bool winding) {
    static PolygonScan scan;  // its memory is kept from fill to fill
    scan.Start(target, points, winding);
    scan.FillUntil(scan.Bottom());
}

}  // namespace zarvo::gdi
