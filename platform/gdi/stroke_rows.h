// The rows of one round-ended wide stroke: the pixels whose centres lie within width / 2 of a
// segment, the union of a disc at each end and the rectangle between them. WideStroke draws every
// row; the stroke queue draws only the parts that later strokes leave visible, and asks the stroke
// where it covers whole columns over a band of rows.
//
// An even-width stroke runs along the pixel corners its points name, an odd-width one along the
// pixel centres (as a one-pixel line does), so that a straight run is exactly width pixels
// across. The work is done in doubled coordinates, where pixel centres are odd integers, so that
// every inside test is exact integer arithmetic: a stroke is exactly symmetric about its line
// and about its midpoint. The discs' chords come from a table of exact integer square roots. The
// rectangle is four linear bounds on a row's x, each a quotient of integers that changes by a
// fixed amount from row to row, so its ends are stepped down the rows exactly, without division.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/raster.h"

namespace zarvo::gdi {

struct Span64 {
    int64_t left = 1, right = 0;  // pixels left..right, empty when right < left
    bool Empty() const { return right < left; }
};

// The columns first..last that one of the rectangle's linear bounds allows on successive rows:
// with n = p + shift growing by a fixed step per row, first = ceil(n / d) and
// last = floor((n + width) / d), for d > 0 and width >= 0. One quotient and remainder are stepped
// per row; both ends follow from them.
class RowBound {
public:
    void Start(int64_t n, int64_t step, int64_t divisor, int64_t width);
    int64_t First() const { return quotient_ + (remainder_ != 0 ? 1 : 0); }
    int64_t Last() const { return quotient_ + widthQuotient_ + (remainder_ >= widthCarry_ ? 1 : 0); }
    // Branch-free: whether the remainder carries follows no pattern a predictor could learn.
    void Advance() {
        remainder_ += stepRemainder_;
        const int64_t carry = remainder_ >= divisor_ ? 1 : 0;
        quotient_ += stepQuotient_ + carry;
        remainder_ -= carry * divisor_;
    }

private:
    int64_t quotient_ = 0, remainder_ = 0, stepQuotient_ = 0, stepRemainder_ = 0, divisor_ = 1;
    int64_t widthQuotient_ = 0, widthCarry_ = 1;  // width = widthQuotient d + (d - widthCarry)
};

// Rows a caller may ask for at once.
constexpr int64_t kStrokeRowsAtOnce = 128;

class StrokeRows {
public:
    // The stroke a..b of the given width, its rows limited to clip's. Uses a table kept for the
    // last width, so one StrokeRows is in use at a time.
    StrokeRows(const ClipRect& clip, PointI a, PointI b, uint32_t width);

    int64_t Top() const { return top_; }        // first row that may hold pixels, clipped
    int64_t Bottom() const { return bottom_; }  // past the last
    int64_t Left() const { return left_; }      // first column that may hold pixels, not clipped
    int64_t Right() const { return right_; }    // past the last

    // Makes row y the next one that Rows gives; Rows needs a Seek first.
    void Seek(int64_t y);
    // The row that Rows gives next.
    int64_t Next() const { return y_; }
    // The pixels of the next count rows (columns not clipped), and moves down past them.
    void Rows(int64_t count, Span64* out);

    // Where the horizontal line at doubled height Y crosses the stroke, in doubled x, computed
    // in floating point: false when it misses it. The stroke is convex, so the stretch that two
    // such lines share lies inside it on every line between them.
    bool Line(int64_t Y, double& low, double& high) const;
    // Columns that the stroke may reach on rows first..last - 1 (not clipped), past the last.
    void ColumnsOfRows(int64_t first, int64_t last, int64_t& left, int64_t& right) const;
    // The same for the rows between the lines at doubled heights upper < lower, which cross the
    // stroke where Line says (cheaper).
    void ColumnsBetween(int64_t upper, double upperLow, double upperHigh, int64_t lower, double lowerLow,
                        double lowerHigh, int64_t& left, int64_t& right) const;

private:
    // One of the rectangle's linear bounds on u = X - ax: c * u within [p, q] at row Y, where p
    // and q move by a fixed amount from row to row; bounds give the pixel columns directly.
    struct Bound {
        int64_t c = 0, p0 = 0, q0 = 0, move = 0;  // c > 0; p, q at Y = 0 (doubled) and per row
    };
    template <bool kPoint, bool kAlong, bool kAcross>
    void RowsOf(int64_t count, Span64* out);

    const std::vector<int32_t>& chord_;
    int64_t w_, ax_, ay_, bx_, by_;
    bool point_;
    int64_t dx_ = 0, dy_ = 0, length2_ = 0, reach_ = 0;  // reach: floor(w |d|)
    Bound along_, across_;
    double alongReciprocal_ = 0.0, acrossReciprocal_ = 0.0;  // 1 / c
    RowBound alongColumns_, acrossColumns_;
    int64_t y_ = INT64_MIN;  // not seeked yet
    int64_t top_, bottom_, left_, right_;
};

}  // namespace zarvo::gdi
