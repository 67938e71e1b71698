// Round-ended wide strokes, row by row (see stroke_rows.h for the rules).
#include <algorithm>
#include <cmath>
#include <vector>

#include "gdi/stroke_rows.h"

namespace zarvo::gdi {

namespace {

__extension__ using Int128 = __int128;

int64_t FloorDiv2(int64_t v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

int64_t Floor(double v) {
    auto i = static_cast<int64_t>(v);
    return static_cast<double>(i) > v ? i - 1 : i;
}

int64_t Ceil(double v) {
    auto i = static_cast<int64_t>(v);
    return static_cast<double>(i) < v ? i + 1 : i;
}

int64_t ISqrt(int64_t n) {
    auto s = static_cast<int64_t>(std::sqrt(static_cast<double>(n)));
    while (s > 0 && s * s > n) --s;
    while ((s + 1) * (s + 1) <= n) ++s;
    return s;
}

// chord[d] = floor(sqrt(w^2 - d^2)) for d = 0..w: the half-chord, in doubled units, of the disc
// of doubled radius w at vertical distance d. Kept for the last width, since a trail draws
// hundreds of strokes with one pen.
const std::vector<int32_t>& Chords(int64_t w) {
    static std::vector<int32_t> chord;
    static int64_t forWidth = -1;
    if (forWidth != w) {
        chord.resize(static_cast<size_t>(w) + 1);
        for (int64_t d = 0; d <= w; ++d) chord[static_cast<size_t>(d)] = static_cast<int32_t>(ISqrt(w * w - d * d));
        forWidth = w;
    }
    return chord;
}

// The pixels of row Y (doubled) within the disc around c.
Span64 DiscRow(const std::vector<int32_t>& chord, int64_t cx, int64_t cy, int64_t Y) {
    const int64_t dy = Y >= cy ? Y - cy : cy - Y;
    if (dy >= static_cast<int64_t>(chord.size())) return {};
    const int64_t s = chord[static_cast<size_t>(dy)];
    // Pixel x has centre X = 2x + 1; |X - cx| <= s.
    return {FloorDiv2(cx - s), FloorDiv2(cx + s - 1)};
}

bool NearInteger(double v) {
    const double f = v - static_cast<double>(Floor(v));
    return f < 1e-6 || f > 1.0 - 1e-6;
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

StrokeBand::StrokeBand(int64_t ax, int64_t ay, int64_t dx, int64_t dy, int64_t w)
    : ax_(ax), ay_(ay), dx_(dx), dy_(dy), length2_(dx * dx + dy * dy), w_(w) {
    const double widthLength = static_cast<double>(w) * std::sqrt(static_cast<double>(length2_));
    const double fdx = static_cast<double>(dx), fdy = static_cast<double>(dy);
    // Each constraint low <= c * px + k * py <= high bounds px (X - ax) linearly in py (Y - ay).
    if (dx != 0) AddBounds(fdx, fdy, 0.0, static_cast<double>(length2_));
    if (dy != 0) AddBounds(fdy, -fdx, -widthLength, widthLength);
}

Span64 StrokeBand::Row(int64_t Y) const {
    const int64_t py = Y - ay_;
    // A constraint without px: along for a vertical band, across for a horizontal one.
    if (dx_ == 0 && (py * dy_ < 0 || py * dy_ > length2_)) return {};
    if (dy_ == 0 && Int128{py} * py * dx_ * dx_ > Int128{w_} * w_ * length2_) return {};
    const double fpy = static_cast<double>(py);
    double lo = -1e300, hi = 1e300;
    for (int32_t i = 0; i < bounds_; ++i) {
        double a = low_[i] + slope_[i] * fpy, b = high_[i] + slope_[i] * fpy;
        if (a > b) std::swap(a, b);
        lo = std::max(lo, a);
        hi = std::min(hi, b);
    }
    if (lo > hi + 2.0) return {};
    // px = X - ax with X = 2x + 1.
    const double left = (lo + static_cast<double>(ax_) - 1.0) * 0.5;
    const double right = (hi + static_cast<double>(ax_) - 1.0) * 0.5;
    Span64 span{Ceil(left), Floor(right)};
    if (NearInteger(left)) {
        if (Inside(2 * span.left - 1, Y)) {
            --span.left;
        } else if (span.left <= span.right && !Inside(2 * span.left + 1, Y)) {
            ++span.left;
        }
    }
    if (NearInteger(right)) {
        if (Inside(2 * span.right + 3, Y)) {
            ++span.right;
        } else if (span.left <= span.right && !Inside(2 * span.right + 1, Y)) {
            --span.right;
        }
    }
    return span;
}

void StrokeBand::AddBounds(double c, double k, double low, double high) {
    low_[bounds_] = low / c;
    high_[bounds_] = high / c;
    slope_[bounds_] = -k / c;
    ++bounds_;
}

bool StrokeBand::Inside(int64_t X, int64_t Y) const {
    const int64_t px = X - ax_, py = Y - ay_;
    const int64_t along = px * dx_ + py * dy_;
    if (along < 0 || along > length2_) return false;
    const Int128 across = Int128{px} * dy_ - Int128{py} * dx_;
    return across * across <= Int128{w_} * w_ * length2_;
}

StrokeRows::StrokeRows(const ClipRect& clip, PointI a, PointI b, uint32_t width)
    : chord_(Chords(width)),
      w_(width),  // the radius in doubled coordinates
      ax_(2 * int64_t{a.x} + w_ % 2),
      ay_(2 * int64_t{a.y} + w_ % 2),
      bx_(2 * int64_t{b.x} + w_ % 2),
      by_(2 * int64_t{b.y} + w_ % 2),
      point_(ax_ == bx_ && ay_ == by_),
      band_(point_ ? StrokeBand(ax_, ay_, 1, 0, w_) : StrokeBand(ax_, ay_, bx_ - ax_, by_ - ay_, w_)) {
    // The rectangle reaches beyond the discs only where a row crosses one of its long sides,
    // which run parallel to the segment, offset by the radius along its normal. Elsewhere a row
    // meets the rectangle on its short sides, inside the discs, and the discs alone bound it.
    double sideOffset = 0.0;
    if (!point_) {
        sideOffset = static_cast<double>(w_) * std::fabs(static_cast<double>(bx_ - ax_)) /
                     std::sqrt(static_cast<double>((bx_ - ax_) * (bx_ - ax_) + (by_ - ay_) * (by_ - ay_)));
    }
    // The sides' rows in doubled units, widened by two rows against rounding.
    const auto offset = static_cast<int64_t>(sideOffset);
    const int64_t low = std::min(ay_, by_), high = std::max(ay_, by_), margin = 4;
    upperFirst_ = low - offset - 1 - margin;
    upperLast_ = high - offset + margin;
    lowerFirst_ = low + offset - margin;
    lowerLast_ = high + offset + 1 + margin;

    // Rows and columns whose centres (2y + 1, 2x + 1) may lie within w of the segment.
    top_ = std::max<int64_t>(FloorDiv2(low - w_ - 1), clip.top);
    bottom_ = std::min<int64_t>(FloorDiv2(high + w_) + 1, clip.bottom);
    left_ = FloorDiv2(std::min(ax_, bx_) - w_ - 1);
    right_ = FloorDiv2(std::max(ax_, bx_) + w_) + 1;
}

Span64 StrokeRows::Row(int64_t y) const {
    const int64_t Y = 2 * y + 1;
    Span64 span = DiscRow(chord_, ax_, ay_, Y);
    if (!point_) {
        span.Join(DiscRow(chord_, bx_, by_, Y));
        if ((Y >= upperFirst_ && Y <= upperLast_) || (Y >= lowerFirst_ && Y <= lowerLast_)) span.Join(band_.Row(Y));
    }
    return span;
}

bool StrokeRows::Line(int64_t Y, double& low, double& high) const {
    low = 1e300;
    high = -1e300;
    JoinDiscLine(ax_, ay_, w_, Y, low, high);
    JoinDiscLine(bx_, by_, w_, Y, low, high);
    if (!point_) {
        // The rectangle: 0 <= (P - a).d <= |d|^2 and |(P - a) x d| <= w |d|, each linear in X.
        const auto dx = static_cast<double>(bx_ - ax_), dy = static_cast<double>(by_ - ay_);
        const auto py = static_cast<double>(Y - ay_), length2 = dx * dx + dy * dy;
        const double reach = static_cast<double>(w_) * std::sqrt(length2);
        double lo = -1e300, hi = 1e300;
        auto bound = [&](double c, double from, double to) {  // from <= c * px <= to
            if (c == 0.0) {
                if (from > 0.0 || to < 0.0) hi = lo - 1.0;
                return;
            }
            double p = from / c, q = to / c;
            if (p > q) std::swap(p, q);
            lo = std::max(lo, p);
            hi = std::min(hi, q);
        };
        bound(dx, -py * dy, length2 - py * dy);
        bound(dy, py * dx - reach, py * dx + reach);
        if (lo <= hi) {
            low = std::min(low, lo + static_cast<double>(ax_));
            high = std::max(high, hi + static_cast<double>(ax_));
        }
    }
    return low <= high;
}

void WideStroke(const Target& target, PointI a, PointI b, uint32_t width) {
    const StrokeRows stroke(target.clip, a, b, width);
    for (int64_t y = stroke.Top(); y < stroke.Bottom(); ++y) {
        const Span64 span = stroke.Row(y);
        if (!span.Empty()) target.Span(y, span.left, span.right + 1);
    }
}

}  // namespace zarvo::gdi
