// Round-ended wide strokes: the pixels whose centres lie within width / 2 of a segment, the union
// of a disc at each end and the rectangle between them, filled one row span at a time.
//
// An even-width stroke runs along the pixel corners its points name, an odd-width one along the
// pixel centres (as a one-pixel line does), so that a straight run is exactly width pixels
// across. The work is done in doubled coordinates, where pixel centres are odd integers, so that
// every inside test is exact integer arithmetic: a stroke is exactly symmetric about its line
// and about its midpoint. Floating point only proposes where a row's
// span of the rectangle starts and ends; the exact test settles the pixels near the edges.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gdi/raster.h"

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

// The pixels of row Y (doubled) that lie within the disc of doubled radius w around c.
Span64 DiscRow(int64_t cx, int64_t cy, int64_t w, int64_t Y) {
    const int64_t dy = Y - cy;
    const int64_t rest = w * w - dy * dy;
    if (rest < 0) return {};
    const int64_t s = ISqrt(rest);
    // Pixel x has centre X = 2x + 1; |X - cx| <= s.
    return {FloorDiv2(cx - s), FloorDiv2(cx + s - 1)};
}

// The rectangle of half-width w (doubled) along a..a + d.
struct Band {
    int64_t ax, ay, dx, dy, length2, w;
    double widthLength;  // w * |d|

    bool Inside(int64_t X, int64_t Y) const {
        const int64_t px = X - ax, py = Y - ay;
        const int64_t along = px * dx + py * dy;
        if (along < 0 || along > length2) return false;
        const Int128 across = Int128{px} * dy - Int128{py} * dx;
        return across * across <= Int128{w} * w * length2;
    }

    // Pixels of row Y: floating-point bounds, settled by the exact test where a bound falls so
    // near a pixel centre that rounding could decide it.
    Span64 Row(int64_t Y) const {
        double lo = -1e300, hi = 1e300;
        const double py = static_cast<double>(Y - ay);
        // along = px * dx + py * dy in [0, length2]
        if (!Clamp(static_cast<double>(dx), py * static_cast<double>(dy), 0.0, static_cast<double>(length2), lo, hi)) {
            return {};
        }
        // across = px * dy - py * dx in [-widthLength, widthLength]
        if (!Clamp(static_cast<double>(dy), -py * static_cast<double>(dx), -widthLength, widthLength, lo, hi)) {
            return {};
        }
        if (lo > hi) return {};
        // px = X - ax with X = 2x + 1.
        const double left = (lo + static_cast<double>(ax) - 1.0) / 2.0;
        const double right = (hi + static_cast<double>(ax) - 1.0) / 2.0;
        Span64 span{static_cast<int64_t>(std::ceil(left)), static_cast<int64_t>(std::floor(right))};
        if (NearInteger(left)) {
            if (Inside(2 * (span.left - 1) + 1, Y)) --span.left;
            else if (span.left <= span.right && !Inside(2 * span.left + 1, Y)) ++span.left;
        }
        if (NearInteger(right)) {
            if (Inside(2 * (span.right + 1) + 1, Y)) ++span.right;
            else if (span.left <= span.right && !Inside(2 * span.right + 1, Y)) --span.right;
        }
        return span;
    }

    static bool NearInteger(double v) { return std::fabs(v - std::nearbyint(v)) < 1e-6; }

    // Narrows lo..hi to the px with low <= c * px + e <= high; false when there is none. With
    // c = 0 every operand is an exact integer (or the exact product of one with a square root of
    // a square), so the test is exact.
    static bool Clamp(double c, double e, double low, double high, double& lo, double& hi) {
        if (c == 0.0) return e >= low && e <= high;
        double a = (low - e) / c, b = (high - e) / c;
        if (a > b) std::swap(a, b);
        lo = std::max(lo, a);
        hi = std::min(hi, b);
        return true;
    }
};

}  // namespace

void WideStroke(const Target& target, PointI a, PointI b, uint32_t width) {
    const int64_t w = width;  // the radius in doubled coordinates
    const int64_t centred = w % 2;
    const int64_t ax = 2 * int64_t{a.x} + centred, ay = 2 * int64_t{a.y} + centred;
    const int64_t bx = 2 * int64_t{b.x} + centred, by = 2 * int64_t{b.y} + centred;
    const int64_t dx = bx - ax, dy = by - ay;
    const int64_t length2 = dx * dx + dy * dy;
    const Band band{ax, ay, dx, dy, length2, w, static_cast<double>(w) * std::sqrt(static_cast<double>(length2))};

    // Rows whose centres Y = 2y + 1 may lie within w of the segment.
    const int64_t top = std::max<int64_t>(FloorDiv2(std::min(ay, by) - w - 1), target.clip.top);
    const int64_t bottom = std::min<int64_t>(FloorDiv2(std::max(ay, by) + w) + 1, target.clip.bottom);
    for (int64_t y = top; y < bottom; ++y) {
        const int64_t Y = 2 * y + 1;
        Span64 span = DiscRow(ax, ay, w, Y);
        if (length2 != 0) {
            span.Join(DiscRow(bx, by, w, Y));
            span.Join(band.Row(Y));
        }
        if (!span.Empty()) target.Span(y, span.left, span.right + 1);
    }
}

}  // namespace zarvo::gdi
