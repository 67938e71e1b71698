// The rows of one round-ended wide stroke: the pixels whose centres lie within width / 2 of a
// segment, the union of a disc at each end and the rectangle between them. WideStroke draws every
// row at once; the stroke queue draws only the parts that later strokes leave visible, and asks
// the stroke for the columns it covers whole over a band of rows.
//
// An even-width stroke runs along the pixel corners its points name, an odd-width one along the
// pixel centres (as a one-pixel line does), so that a straight run is exactly width pixels
// across. The work is done in doubled coordinates, where pixel centres are odd integers, so that
// every inside test is exact integer arithmetic: a stroke is exactly symmetric about its line
// and about its midpoint. The discs' chords come from a table of exact integer square roots;
// for the rectangle, floating point proposes where a row's span starts and ends and the exact
// test settles any bound that falls so near a pixel centre that rounding could decide it.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/raster.h"

namespace zarvo::gdi {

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

// The rectangle of half-width w (doubled) along a..a + d, with d not zero.
class StrokeBand {
public:
    StrokeBand(int64_t ax, int64_t ay, int64_t dx, int64_t dy, int64_t w);
    // Pixels of row Y.
    Span64 Row(int64_t Y) const;

private:
    void AddBounds(double c, double k, double low, double high);
    bool Inside(int64_t X, int64_t Y) const;

    int64_t ax_, ay_, dx_, dy_, length2_, w_;
    double low_[2] = {}, high_[2] = {}, slope_[2] = {};
    int32_t bounds_ = 0;
};

class StrokeRows {
public:
    // The stroke a..b of the given width, its rows limited to clip's. Uses a table kept for the
    // last width, so one StrokeRows is in use at a time.
    StrokeRows(const ClipRect& clip, PointI a, PointI b, uint32_t width);

    int64_t Top() const { return top_; }        // first row that may hold pixels, clipped
    int64_t Bottom() const { return bottom_; }  // past the last
    int64_t Left() const { return left_; }      // first column that may hold pixels, not clipped
    int64_t Right() const { return right_; }    // past the last

    // The pixels of row y (columns not clipped).
    Span64 Row(int64_t y) const;
    // Where the horizontal line at doubled height Y crosses the stroke, in doubled x, computed
    // in floating point: false when it misses it. The stroke is convex, so the stretch that two
    // such lines share lies inside it on every line between them.
    bool Line(int64_t Y, double& low, double& high) const;

private:
    const std::vector<int32_t>& chord_;
    int64_t w_, ax_, ay_, bx_, by_;
    bool point_;
    StrokeBand band_;
    int64_t upperFirst_, upperLast_, lowerFirst_, lowerLast_;
    int64_t top_, bottom_, left_, right_;
};

}  // namespace zarvo::gdi
