// Drawing that waits: the queue keeps drawing calls (wide strokes, one-pixel lines, polygon fills,
// rectangles) and draws them later, together, as one batch. Every drawing call writes its pixels
// whatever was there before, so a pixel ends up with the value of the last drawing in the batch
// that covers it: the batch may be drawn in any order of pixels as long as each pixel sees the
// drawings in their order.
//
// So a framebuffer too large for the last-level cache is drawn in bands of rows small enough to
// stay in the second-level cache: each band sees every drawing that reaches it, in order, clipped
// to the band, each taken up where the band above left it (a polygon's scan goes on, a stroke's
// or line's rows start from their closed form). And any part of a drawing that a later one covers whole need not be drawn at
// all: the screen is cut into square tiles, a first pass notes, for every tile, the last drawing
// in the batch that covers the whole tile, and a drawing that can leave tiles out (a wide stroke)
// draws only in the tiles that no later one covers whole. A tile left out for a drawing is
// written over entirely by a later one, so the picture is exactly the one that drawing each call
// at once would give.
//
// Wide strokes always wait. Other drawing waits behind drawing that waits, and on a framebuffer
// drawn in bands; otherwise it is drawn at once, since waiting would gain nothing. Each kind of
// drawing keeps its own records; the queue keeps their order, the bands and the tiles.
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
    // Notes drawing number n as covering whole every tile whose part within reach lies inside
    // rect (which lies within reach).
    void NoteRect(const ClipRect& rect, uint32_t n);

private:
    std::vector<uint32_t> lastWhole_;
    int64_t columns_ = 0, rows_ = 0;
    uint32_t base_ = 1;
    ClipRect reach_;
};

// The rows a queued drawing may write, top..bottom - 1.
struct RowRange {
    int64_t top = 0, bottom = 0;
};

// Makes every band hold about this many bytes of pixels, whatever the caches (for tests); 0 lets
// the caches choose again.
void ForceBandBytes(size_t bytes);

// Wide strokes: their records and passes (stroke_queue.cpp).
size_t AddQueuedStroke(const Target& target, PointI a, PointI b, uint32_t width, RowRange& rows);
void SkipRepeatedStrokes();  // before the first pass: marks strokes whose pixels a later one repeats
void NoteStroke(size_t index, uint32_t n, TileCover& cover);
// Draws stroke number n on rows top..bottom - 1 (a band whose ends lie on tile edges, but for
// the first and last rows of the batch).
void DrawStroke(size_t index, uint32_t n, const TileCover& cover, int64_t top, int64_t bottom);
void DrawStrokeAtOnce(size_t index);
void ForgetStrokes();

// Polygon fills: their records (polygon_queue.cpp). A queued polygon is filled band after band,
// from the top down; FillQueuedPolygon fills it down to row bottom - 1.
size_t AddQueuedPolygon(const Target& target, std::span<const PointI> points, bool winding, RowRange& rows);
void FillQueuedPolygon(size_t index, int64_t bottom);
size_t QueuedPolygonVertices();  // of all queued polygons: what their scans hold
void ForgetPolygons();

}  // namespace zarvo::gdi
