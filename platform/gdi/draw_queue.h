// Drawing that waits: the queue keeps drawing calls and draws them later, together, as one batch.
// Every drawing call writes its pixels whatever was there before, so a pixel ends up with the
// value of the last drawing in the batch that covers it, and any part of a drawing that a later
// one covers whole need not be drawn at all. A trail of wide strokes paints the screen over many
// times in one timer tick; the queue draws most of it once.
//
// The screen is cut into square tiles. A first pass notes, for every tile, the last drawing in
// the batch that covers the whole tile; the second draws the batch in order, each drawing only in
// the tiles that no later one covers whole. The picture is exactly the one that drawing each call
// at once would give: a tile left out for a drawing is written over entirely by a later one.
//
// Each kind of drawing keeps its own records and does its own two passes; the queue keeps their
// order and the tiles.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/raster.h"

namespace zarvo::gdi {

constexpr int64_t kTile = 32;  // pixels along a tile's side

// The tile of a non-negative pixel coordinate.
inline int64_t TileOf(int64_t v) { return v / kTile; }

// For each tile, the number of the last drawing in the batch that covers it whole, where the
// batch's drawings are numbered from base up; a number below base is left from an earlier batch
// and means none.
class TileCover {
public:
    // Covers reach (the bounding box of the batch's clips: the only pixels it can write) for a
    // batch of count drawings.
    void Start(const ClipRect& reach, size_t count);
    void Finish(size_t count) { base_ += static_cast<uint32_t>(count); }

    const ClipRect& Reach() const { return reach_; }
    int64_t Columns() const { return columns_; }
    uint32_t Number(size_t index) const { return base_ + static_cast<uint32_t>(index); }
    uint32_t* Band(int64_t band) { return lastWhole_.data() + band * columns_; }
    const uint32_t* Band(int64_t band) const { return lastWhole_.data() + band * columns_; }

private:
    std::vector<uint32_t> lastWhole_;
    int64_t columns_ = 0, rows_ = 0;
    uint32_t base_ = 1;
    ClipRect reach_;
};

// Wide strokes: their records and passes (stroke_queue.cpp).
size_t AddQueuedStroke(const Target& target, PointI a, PointI b, uint32_t width);
void SkipRepeatedStrokes();  // before the first pass: marks strokes whose pixels a later one repeats
void NoteStroke(size_t index, uint32_t n, TileCover& cover);
void DrawStroke(size_t index, uint32_t n, const TileCover& cover);
void DrawStrokeAtOnce(size_t index);
void ForgetStrokes();

}  // namespace zarvo::gdi
