// One-pixel lines: Bresenham's midpoint walk from the first point, leaving out the last.
//
// Step i of a walk along the major axis (the longer of the two extents M, the shorter m) has
// moved the minor coordinate k(i) = floor((2m i + M - t) / 2M) times, where t is 1 when the
// minor coordinate decreases (a tie steps towards increasing coordinates, 0 otherwise). The
// walk is monotone in both axes, so the steps whose pixels lie inside the clip rectangle form
// one range, found from that formula; only that range is walked, without a test per pixel,
// and a clipped line sets exactly the pixels that the whole line would set there.
#include <algorithm>
#include <cstdlib>

#include "gdi/raster.h"

namespace zarvo::gdi {

namespace {

__extension__ using Int128 = __int128;

int64_t CeilDiv(int64_t n, int64_t d) {  // d > 0
    const int64_t q = n / d;
    return (n % d != 0 && n > 0) ? q + 1 : q;
}

// The steps i in [0, length) at which start + direction * i lies in [low, high).
void ClampSteps(int64_t start, int64_t direction, int64_t low, int64_t high, int64_t& first, int64_t& end) {
    if (direction > 0) {
        first = std::max(first, low - start);
        end = std::min(end, high - start);
    } else {
        first = std::max(first, start - high + 1);
        end = std::min(end, start - low + 1);
    }
}

template <typename Pixel>
void Walk(const Target& target, Pixel* pixels, Pixel value, PointI a, PointI b) {
    const ClipRect& clip = target.clip;
    const auto stride = static_cast<int64_t>(target.stride);
    const int64_t dx = std::llabs(int64_t{b.x} - a.x), dy = std::llabs(int64_t{b.y} - a.y);
    const int64_t sx = b.x >= a.x ? 1 : -1, sy = b.y >= a.y ? 1 : -1;
    const bool xMajor = dx >= dy;
    const int64_t major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    const int64_t majorSign = xMajor ? sx : sy, minorSign = xMajor ? sy : sx;
    const int64_t majorStart = xMajor ? a.x : a.y, minorStart = xMajor ? a.y : a.x;
    const int64_t majorLow = xMajor ? clip.left : clip.top, majorHigh = xMajor ? clip.right : clip.bottom;
    const int64_t minorLow = xMajor ? clip.top : clip.left, minorHigh = xMajor ? clip.bottom : clip.right;
    const int64_t tie = minorSign > 0 ? 0 : 1;

    // Steps inside the clip along the major axis.
    int64_t first = 0, end = major;
    ClampSteps(majorStart, majorSign, majorLow, majorHigh, first, end);
    // Minor steps taken inside the clip, then the walk steps where they happen.
    int64_t minorFirst = 0, minorEnd = INT64_MAX;
    ClampSteps(minorStart, minorSign, minorLow, minorHigh, minorFirst, minorEnd);
    if (minorFirst >= minorEnd) return;
    auto stepReaching = [&](int64_t k) -> int64_t {  // the first step with k(i) >= k
        if (k <= 0) return 0;
        if (minor == 0) return INT64_MAX;
        return CeilDiv(2 * major * k - (major - tie), 2 * minor);
    };
    first = std::max(first, stepReaching(minorFirst));
    if (minorEnd != INT64_MAX) end = std::min(end, stepReaching(minorEnd));
    if (first >= end) return;

    const int64_t majorStep = xMajor ? majorSign : majorSign * stride;
    const int64_t minorStep = xMajor ? minorSign * stride : minorSign;
    // The walk's state at step i, from the closed form: the pixel's offset and the error term.
    // A band of the draw queue starts a line's walk again: in 64-bit arithmetic when it fits.
    auto start = [&](int64_t i, int64_t& offset, int64_t& error) {
        constexpr int64_t kNarrow = int64_t{1} << 30;
        int64_t k;
        if (minor < kNarrow && major < kNarrow && i < kNarrow) {
            k = (2 * minor * i + major - tie) / (2 * major);
            error = 2 * minor - major + 2 * minor * i - 2 * major * k;
        } else {
            k = static_cast<int64_t>((Int128{2 * minor} * i + major - tie) / (2 * major));
            error = static_cast<int64_t>(Int128{2 * minor} - major + Int128{2 * minor} * i - Int128{2 * major} * k);
        }
        const int64_t u = majorStart + majorSign * i, v = minorStart + minorSign * k;
        offset = xMajor ? v * stride + u : u * stride + v;
    };
    // Without a branch: the minor steps of a slope follow no pattern a processor predicts.
    auto step = [&](int64_t& offset, int64_t& error) {
        const int64_t taken = -static_cast<int64_t>(error >= tie);
        offset += majorStep + (minorStep & taken);
        error += 2 * minor - ((2 * major) & taken);
    };
    int64_t i = first;
    // A long line is walked as four quarters in step, each started from the closed form, so that
    // the processor overlaps four chains of dependent steps instead of waiting on one.
    const int64_t quarter = (end - first) / 4;
    if (quarter >= 16) {
        int64_t o0, o1, o2, o3, e0, e1, e2, e3;
        start(first, o0, e0);
        start(first + quarter, o1, e1);
        start(first + 2 * quarter, o2, e2);
        start(first + 3 * quarter, o3, e3);
        for (int64_t n = 0; n < quarter; ++n) {
            pixels[o0] = value;
            pixels[o1] = value;
            pixels[o2] = value;
            pixels[o3] = value;
            step(o0, e0);
            step(o1, e1);
            step(o2, e2);
            step(o3, e3);
        }
        i = first + 4 * quarter;
    }
    int64_t offset, error;
    start(i, offset, error);
    for (; i < end; ++i) {
        pixels[offset] = value;
        step(offset, error);
    }
}

}  // namespace

void ThinLine(const Target& target, PointI a, PointI b) {
    if (target.clip.Empty()) return;
    if (target.pixels8 != nullptr) {
        Walk<uint8_t>(target, target.pixels8, static_cast<uint8_t>(target.pixel), a, b);
    } else if (target.pixels32 != nullptr) {
        Walk<uint32_t>(target, target.pixels32, target.pixel, a, b);
    }
}

}  // namespace zarvo::gdi
