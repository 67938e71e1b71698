// Round-ended wide strokes: the pixels whose centres lie within width / 2 of a segment, the union
// of a disc at each end and the rectangle between them, filled one row span at a time.
//
// An even-width stroke runs along the pixel corners its points name, an odd-width one along the
// pixel centres (as a one-pixel line does), so that a straight run is exactly width pixels
// across. The work is done in doubled coordinates, where pixel centres are odd integers, so that
// every inside test is exact integer arithmetic: a stroke is exactly symmetric about its line
// and about its midpoint. The discs' chords come from a table of exact integer square roots;
// for the rectangle, floating point proposes where a row's span starts and ends and the exact
// test settles any bound that falls so near a pixel centre that rounding could decide it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "gdi/raster.h"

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

struct Span64 {
    int64_t left = 1, right = 0;  // pixels left..right, empty when right < left
    bool Empty() const { return right < left; }
    void Join(const Span64& other) {
        if (other.Empty()) return;
        if (Empty()) {
            *this = other;
            return;
        }
        left = std::min(left, other.left);
        right = std::max(right, other.right);
    }
};

// The pixels of row Y (doubled) within the disc around c.
Span64 DiscRow(const std::vector<int32_t>& chord, int64_t cx, int64_t cy, int64_t Y) {
    const int64_t dy = Y >= cy ? Y - cy : cy - Y;
    if (dy >= static_cast<int64_t>(chord.size())) return {};
    const int64_t s = chord[static_cast<size_t>(dy)];
    // Pixel x has centre X = 2x + 1; |X - cx| <= s.
    return {FloorDiv2(cx - s), FloorDiv2(cx + s - 1)};
}

// The rectangle of half-width w (doubled) along a..a + d, with d not zero.
class Band {
public:
    Band(int64_t ax, int64_t ay, int64_t dx, int64_t dy, int64_t w)
        : ax_(ax), ay_(ay), dx_(dx), dy_(dy), length2_(dx * dx + dy * dy), w_(w) {
        const double widthLength = static_cast<double>(w) * std::sqrt(static_cast<double>(length2_));
        const double fdx = static_cast<double>(dx), fdy = static_cast<double>(dy);
        // Each constraint low <= c * px + k * py <= high bounds px (X - ax) linearly in py (Y - ay).
        if (dx != 0) AddBounds(fdx, fdy, 0.0, static_cast<double>(length2_));
        if (dy != 0) AddBounds(fdy, -fdx, -widthLength, widthLength);
    }

    // Pixels of row Y.
    Span64 Row(int64_t Y) const {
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

private:
    void AddBounds(double c, double k, double low, double high) {
        low_[bounds_] = low / c;
        high_[bounds_] = high / c;
        slope_[bounds_] = -k / c;
        ++bounds_;
    }

    static bool NearInteger(double v) {
        const double f = v - static_cast<double>(Floor(v));
        return f < 1e-6 || f > 1.0 - 1e-6;
    }

    bool Inside(int64_t X, int64_t Y) const {
        const int64_t px = X - ax_, py = Y - ay_;
        const int64_t along = px * dx_ + py * dy_;
        if (along < 0 || along > length2_) return false;
        const Int128 across = Int128{px} * dy_ - Int128{py} * dx_;
        return across * across <= Int128{w_} * w_ * length2_;
    }

    int64_t ax_, ay_, dx_, dy_, length2_, w_;
    double low_[2] = {}, high_[2] = {}, slope_[2] = {};
    int32_t bounds_ = 0;
};

}  // namespace

void WideStroke(const Target& target, PointI a, PointI b, uint32_t width) {
    const int64_t w = width;  // the radius in doubled coordinates
    const int64_t centred = w % 2;
    const int64_t ax = 2 * int64_t{a.x} + centred, ay = 2 * int64_t{a.y} + centred;
    const int64_t bx = 2 * int64_t{b.x} + centred, by = 2 * int64_t{b.y} + centred;
    const std::vector<int32_t>& chord = Chords(w);
    const bool point = ax == bx && ay == by;
    const Band band = point ? Band(ax, ay, 1, 0, w) : Band(ax, ay, bx - ax, by - ay, w);

    // The rectangle reaches beyond the discs only where a row crosses one of its long sides,
    // which run parallel to the segment, offset by the radius along its normal. Elsewhere a row
    // meets the rectangle on its short sides, inside the discs, and the discs alone bound it.
    double sideOffset = 0.0;
    if (!point) {
        sideOffset = static_cast<double>(w) * std::fabs(static_cast<double>(bx - ax)) /
                     std::sqrt(static_cast<double>((bx - ax) * (bx - ax) + (by - ay) * (by - ay)));
    }
    // The sides' rows in doubled units, widened by two rows against rounding.
    const auto offset = static_cast<int64_t>(sideOffset);
    const int64_t low = std::min(ay, by), high = std::max(ay, by), margin = 4;
    const int64_t upperFirst = low - offset - 1 - margin, upperLast = high - offset + margin;
    const int64_t lowerFirst = low + offset - margin, lowerLast = high + offset + 1 + margin;

    // Rows whose centres Y = 2y + 1 may lie within w of the segment.
    const int64_t top = std::max<int64_t>(FloorDiv2(std::min(ay, by) - w - 1), target.clip.top);
    const int64_t bottom = std::min<int64_t>(FloorDiv2(std::max(ay, by) + w) + 1, target.clip.bottom);
    for (int64_t y = top; y < bottom; ++y) {
        const int64_t Y = 2 * y + 1;
        Span64 span = DiscRow(chord, ax, ay, Y);
        if (!point) {
            span.Join(DiscRow(chord, bx, by, Y));
            if ((Y >= upperFirst && Y <= upperLast) || (Y >= lowerFirst && Y <= lowerLast)) span.Join(band.Row(Y));
        }
        if (!span.Empty()) target.Span(y, span.left, span.right + 1);
    }
}

}  // namespace zarvo::gdi
