// Round-ended wide strokes, row by row (see stroke_rows.h for the rules).
#include <algorithm>
#include <cmath>
#include <vector>

#include "gdi/stroke_rows.h"

namespace zarvo::gdi {

namespace {

__extension__ using Int128 = __int128;

int64_t FloorDiv2(int64_t v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

int64_t ISqrt(int64_t n) {
    auto s = static_cast<int64_t>(std::sqrt(static_cast<double>(n)));
    while (s > 0 && s * s > n) --s;
    while ((s + 1) * (s + 1) <= n) ++s;
    return s;
}

// floor(w sqrt(n)): from the double estimate, corrected in exact 128-bit squares.
int64_t FloorTimesRoot(int64_t w, int64_t n) {
    auto s = static_cast<int64_t>(static_cast<double>(w) * std::sqrt(static_cast<double>(n)));
    const Int128 square = Int128{w} * w * n;
    while (s > 0 && Int128{s} * s > square) --s;
    while (Int128{s + 1} * (s + 1) <= square) ++s;
    return s;
}

// A half-chord so far below zero that the span it gives is empty and lies beyond every real one.
constexpr int32_t kNoChord = int32_t{1} << 30;

// chord[d] = floor(sqrt(w^2 - d^2)) for d = 0..w: the half-chord, in doubled units, of the disc
// of doubled radius w at vertical distance d; chord[w + 1] = -kNoChord stands for every distance
// beyond. Kept for the last width, since a trail draws hundreds of strokes with one pen.
const std::vector<int32_t>& Chords(int64_t w) {
    static std::vector<int32_t> chord;
    static int64_t forWidth = -1;
    if (forWidth != w) {
        chord.resize(static_cast<size_t>(w) + 2);
        for (int64_t d = 0; d <= w; ++d) chord[static_cast<size_t>(d)] = static_cast<int32_t>(ISqrt(w * w - d * d));
        chord[static_cast<size_t>(w) + 1] = -kNoChord;
        forWidth = w;
    }
    return chord;
}

// Widens low..high to take in the line Y's chord of the disc of radius w around c.
void JoinDiscLine(int64_t cx, int64_t cy, int64_t w, int64_t Y, double& low, double& high) {
    const auto d = static_cast<double>(Y - cy), r = static_cast<double>(w);
    if (d * d > r * r) return;
    const double half = std::sqrt(r * r - d * d);
    low = std::min(low, static_cast<double>(cx) - half);
    high = std::max(high, static_cast<double>(cx) + half);
}

}  // namespace

void RowBound::Start(int64_t n, int64_t step, int64_t divisor, int64_t width) {
    divisor_ = divisor;
    quotient_ = FloorDiv(n, divisor);
    remainder_ = n - quotient_ * divisor;
    stepQuotient_ = FloorDiv(step, divisor);
    stepRemainder_ = step - stepQuotient_ * divisor;
    // floor((n + width) / d) = quotient + floor((remainder + width) / d), and with
    // width = wq d + wr that is quotient + wq, plus one when remainder >= d - wr.
    widthQuotient_ = width / divisor;
    widthCarry_ = divisor - (width - widthQuotient_ * divisor);
}

StrokeRows::StrokeRows(const ClipRect& clip, PointI a, PointI b, uint32_t width)
    : chord_(Chords(width)), w_(width),  // the radius in doubled coordinates
      ax_(2 * int64_t{a.x} + w_ % 2), ay_(2 * int64_t{a.y} + w_ % 2), bx_(2 * int64_t{b.x} + w_ % 2),
      by_(2 * int64_t{b.y} + w_ % 2), point_(ax_ == bx_ && ay_ == by_) {
    if (!point_) {
        // The rectangle: 0 <= u dx + py dy <= |d|^2 along the segment and |u dy - py dx| <= w |d|
        // across it, for u = X - ax and py = Y - ay. Across is an integer, so its bound may be
        // the integer part of w |d|. Each bound is written as c u within [p, q] with c > 0.
        dx_ = bx_ - ax_;
        dy_ = by_ - ay_;
        length2_ = dx_ * dx_ + dy_ * dy_;
        reach_ = FloorTimesRoot(w_, length2_);
        if (dx_ > 0) along_ = {dx_, 0, length2_, -dy_};
        if (dx_ < 0) along_ = {-dx_, -length2_, 0, dy_};
        if (dy_ > 0) across_ = {dy_, -reach_, reach_, dx_};
        if (dy_ < 0) across_ = {-dy_, -reach_, reach_, -dx_};
        // A missing bound is the flat one: along for a vertical rectangle, 0 <= py dy <= |d|^2;
        // across for a horizontal one, -reach <= -py dx <= reach.
        if (dx_ == 0) along_ = {0, 0, length2_, 0};
        if (dy_ == 0) across_ = {0, -reach_, reach_, 0};
        alongReciprocal_ = along_.c != 0 ? 1.0 / static_cast<double>(along_.c) : 0.0;
        acrossReciprocal_ = across_.c != 0 ? 1.0 / static_cast<double>(across_.c) : 0.0;
    }
    // Rows and columns whose centres (2y + 1, 2x + 1) may lie within w of the segment.
    top_ = std::max<int64_t>(FloorDiv2(std::min(ay_, by_) - w_ - 1), clip.top);
    bottom_ = std::min<int64_t>(FloorDiv2(std::max(ay_, by_) + w_) + 1, clip.bottom);
    left_ = FloorDiv2(std::min(ax_, bx_) - w_ - 1);
    right_ = FloorDiv2(std::max(ax_, bx_) + w_) + 1;
}

void StrokeRows::Seek(int64_t y) {
    y_ = y;
    if (point_) return;
    // Pixel x has centre X = 2x + 1, so c u in [p, q] holds for the columns
    // ceil((p + c (ax - 1)) / 2c) .. floor((q + c (ax - 1)) / 2c); one row down, p and q move by
    // twice their slope.
    const int64_t py = 2 * y + 1 - ay_;
    auto start = [&](const Bound& bound, RowBound& columns) {
        const int64_t p = bound.p0 + bound.move * py;
        columns.Start(p + bound.c * (ax_ - 1), 2 * bound.move, 2 * bound.c, bound.q0 - bound.p0);
    };
    if (along_.c != 0) start(along_, alongColumns_);
    if (across_.c != 0) start(across_, acrossColumns_);
}

template <bool kPoint, bool kAlong, bool kAcross>
void StrokeRows::RowsOf(int64_t count, Span64* out) {
    // Without branches on the pixels' way: each piece's span is either real or the empty one,
    // whose ends (far right, far left) vanish in the joins' minimum and maximum. The steppers work
    // in locals: the caller's pixel stores could otherwise alias the members.
    constexpr int64_t kFar = int64_t{1} << 50;
    RowBound alongColumns = alongColumns_, acrossColumns = acrossColumns_;
    const int32_t* chord = chord_.data();  // chord[w + 1] is far out of reach: no disc there
    const int64_t beyond = w_ + 1;
    int64_t Y = 2 * y_ + 1;
    for (int64_t i = 0; i < count; ++i, Y += 2) {
        // The discs: |X - c| <= chord[|Y - cy|], and X = 2x + 1.
        const int64_t sa = chord[std::min(Y >= ay_ ? Y - ay_ : ay_ - Y, beyond)];
        const int64_t sb = chord[std::min(Y >= by_ ? Y - by_ : by_ - Y, beyond)];
        int64_t left = std::min((ax_ - sa) >> 1, (bx_ - sb) >> 1);
        int64_t right = std::max((ax_ + sa - 1) >> 1, (bx_ + sb - 1) >> 1);
        if constexpr (!kPoint) {
            int64_t first = -kFar, last = kFar;
            const int64_t py = Y - ay_;
            if constexpr (kAlong) {
                first = alongColumns.First();
                last = alongColumns.Last();
                alongColumns.Advance();
            } else if (py * dy_ < 0 || py * dy_ > length2_) {
                first = kFar;  // a vertical rectangle: this row is above or below it
            }
            if constexpr (kAcross) {
                first = std::max(first, acrossColumns.First());
                last = std::min(last, acrossColumns.Last());
                acrossColumns.Advance();
            } else if ((py * dx_ >= 0 ? py * dx_ : -py * dx_) > reach_) {
                first = kFar;  // a horizontal rectangle: this row passes above or below it
            }
            const bool missed = first > last;
            left = std::min(left, missed ? kFar : first);
            right = std::max(right, missed ? -kFar : last);
        }
        out[i] = {left, right};
    }
    alongColumns_ = alongColumns;
    acrossColumns_ = acrossColumns;
    y_ += count;
}

void StrokeRows::Rows(int64_t count, Span64* out) {
    if (point_) {
        RowsOf<true, false, false>(count, out);
    } else if (along_.c != 0 && across_.c != 0) {
        RowsOf<false, true, true>(count, out);
    } else if (along_.c != 0) {
        RowsOf<false, true, false>(count, out);
    } else {
        RowsOf<false, false, true>(count, out);
    }
}

bool StrokeRows::Line(int64_t Y, double& low, double& high) const {
    low = 1e300;
    high = -1e300;
    JoinDiscLine(ax_, ay_, w_, Y, low, high);
    JoinDiscLine(bx_, by_, w_, Y, low, high);
    if (!point_) {
        // The rectangle's bounds c u within [p, q], at this line's py.
        const auto py = static_cast<double>(Y - ay_);
        double lo = -1e300, hi = 1e300;
        bool missed = false;
        auto bound = [&](const Bound& bound, double reciprocal, int64_t flat) {
            const double p = static_cast<double>(bound.p0) + static_cast<double>(bound.move) * py;
            const double q = static_cast<double>(bound.q0) + static_cast<double>(bound.move) * py;
            if (bound.c == 0) {
                // A bound without u: the line lies within it or misses the rectangle.
                const double v = py * static_cast<double>(flat);
                missed = missed || v < p || v > q;
                return;
            }
            lo = std::max(lo, p * reciprocal);
            hi = std::min(hi, q * reciprocal);
        };
        bound(along_, alongReciprocal_, dy_);
        bound(across_, acrossReciprocal_, -dx_);
        if (!missed && lo <= hi) {
            low = std::min(low, lo + static_cast<double>(ax_));
            high = std::max(high, hi + static_cast<double>(ax_));
        }
    }
    return low <= high;
}

void StrokeRows::ColumnsOfRows(int64_t first, int64_t last, int64_t& left, int64_t& right) const {
    // The part of the segment within w of the rows' centres, widened by w and a pixel each side.
    double from = 0.0, to = 1.0;
    if (ay_ != by_) {
        const auto low = static_cast<double>(2 * first + 1 - w_), high = static_cast<double>(2 * last - 1 + w_);
        const auto ay = static_cast<double>(ay_), dy = static_cast<double>(by_ - ay_);
        double t0 = (low - ay) / dy, t1 = (high - ay) / dy;
        if (t0 > t1) std::swap(t0, t1);
        from = std::max(from, t0);
        to = std::min(to, t1);
        if (from > to) from = to = std::clamp(from, 0.0, 1.0);
    }
    const auto ax = static_cast<double>(ax_), dx = static_cast<double>(bx_ - ax_);
    const double x0 = ax + from * dx, x1 = ax + to * dx;
    left = std::max(left_, FloorDiv2(static_cast<int64_t>(std::floor(std::min(x0, x1))) - w_ - 1) - 1);
    right = std::min(right_, FloorDiv2(static_cast<int64_t>(std::ceil(std::max(x0, x1))) + w_) + 2);
}

void StrokeRows::ColumnsBetween(int64_t upper, double upperLow, double upperHigh, int64_t lower, double lowerLow,
                                double lowerHigh, int64_t& left, int64_t& right) const {
    // The stroke's left edge is a convex function of Y, its right edge a concave one: on the
    // rows between, each reaches furthest out at one of the two lines or where a disc is widest.
    double low = std::min(upperLow, lowerLow), high = std::max(upperHigh, lowerHigh);
    for (const auto& [cx, cy] : {std::pair{ax_, ay_}, std::pair{bx_, by_}}) {
        if (cy >= upper && cy <= lower) {
            low = std::min(low, static_cast<double>(cx - w_));
            high = std::max(high, static_cast<double>(cx + w_));
        }
    }
    // Pixel x has its centre at 2x + 1; a pixel more each side against rounding.
    left = std::max(left_, static_cast<int64_t>(std::floor((low - 1.0) * 0.5)) - 1);
    right = std::min(right_, static_cast<int64_t>(std::floor((high - 1.0) * 0.5)) + 2);
}

void WideStroke(const Target& target, PointI a, PointI b, uint32_t width) {
    StrokeRows stroke(target.clip, a, b, width);
    stroke.Seek(stroke.Top());
    Span64 spans[kStrokeRowsAtOnce];
    for (int64_t top = stroke.Top(); top < stroke.Bottom(); top += kStrokeRowsAtOnce) {
        const int64_t count = std::min(kStrokeRowsAtOnce, stroke.Bottom() - top);
        stroke.Rows(count, spans);
        for (int64_t i = 0; i < count; ++i) {
            if (!spans[i].Empty()) target.Span(top + i, spans[i].left, spans[i].right + 1);
        }
    }
}

}  // namespace zarvo::gdi
