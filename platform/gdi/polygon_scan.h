// The scan of one polygon fill, row by row from the top down, that can stop after any row and go
// on later: the draw queue fills a polygon one band of rows at a time.
//
// Vertices are integer points and pixel centres lie at half-integer rows, so no row passes
// through a vertex and an edge crosses row y exactly when y0 <= y < y1 (its ends ordered by
// y). Where it crosses, the first pixel whose centre is at or right of the crossing is found
// with exact integer arithmetic, from the closed form at the first row drawn and stepped from
// row to row without division after it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "gdi/raster.h"

namespace zarvo::gdi {

// An edge from row y0 up to row y1 - 1. Its crossing of the current row is the first pixel x
// with 2x + 1 >= the crossing's doubled x, x = ceil(n / (2 dy)); the walk keeps x and the
// shortfall s = x * 2dy - n, 0 <= s < 2dy, and steps both by 2dx = stepQ * 2dy + stepR per row.
struct PolygonEdge {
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
    void Clear();
    void Reserve(size_t capacity);
    size_t Size() const { return x_.size(); }
    const I* X() const { return x_.data(); }
    const int32_t* Direction() const { return direction_.data(); }

    void Add(const PolygonEdge& e);
    // The crossings keep nearly the same order from row to row: insertion sort.
    void Sort();
    // Drops the edges that end before row y.
    void DropEnded(int64_t y);
    // Moves every edge to its crossing of the next row.
    void Step();

private:
    void Move(size_t from, size_t to);

    std::vector<I> x_, s_, stepQ_, stepR_, den_;
    std::vector<int64_t> y1_;
    std::vector<int32_t> direction_;
    int64_t firstEnd_ = INT64_MAX;
};

class PolygonScan {
public:
    // Makes ready to fill the polygon into target by the even-odd rule (winding: nonzero rule),
    // from the first row of target's clip that it reaches. Reuses the scan's memory.
    void Start(const Target& target, std::span<const PointI> points, bool winding);
    // First row that may hold pixels, and past the last, within the clip.
    int64_t Top() const { return top_; }
    int64_t Bottom() const { return bottom_; }
    // Fills the rows from the next one up to row until - 1.
    void FillUntil(int64_t until);

private:
    template <typename I>
    void Rows(ActiveEdges<I>& kept, int64_t until);

    Target target_;
    bool winding_ = false;
    bool narrow_ = true;              // the walk fits 32-bit integers
    std::vector<PolygonEdge> edges_;  // sorted by their first rows
    size_t next_ = 0;                 // the first edge not yet active
    int64_t y_ = 0, top_ = 0, bottom_ = 0;
    ActiveEdges<int32_t> active32_;
    ActiveEdges<int64_t> active64_;
};

}  // namespace zarvo::gdi
