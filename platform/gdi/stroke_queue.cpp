// The stroke queue: wide strokes wait here and are drawn together, later, as one batch. Every
// drawing call writes its pixels whatever was there before, so a pixel ends up with the value of
// the last stroke in the batch that covers it, and any part of a stroke that a later one covers
// whole need not be drawn at all. A trail of wide strokes paints the screen over many times in one
// timer tick; the queue draws most of it once.
//
// The screen is cut into square tiles. A first pass notes, for every tile, the last stroke in the
// batch that covers the whole tile; the second draws the strokes in order, each one only in the
// tiles that no later stroke covers whole. The picture is exactly the one that drawing each stroke
// at once would give: a tile left out for a stroke is written over entirely by a later one.
#include <algorithm>
#include <cmath>
#include <vector>

#include "gdi/stroke_rows.h"

namespace zarvo::gdi {

namespace {

constexpr int64_t kTile = 32;              // pixels along a tile's side
constexpr size_t kMostQueued = 16384;      // a batch that grows this long is drawn
constexpr double kSafety = 1.0;            // doubled units kept off the edges of the whole-tile test

struct QueuedStroke {
    Target target;
    PointI a, b;
    uint32_t width;
};

struct Queue {
    std::vector<QueuedStroke> strokes;
    // For each tile, the number (counted from base) of the last stroke that covers it whole;
    // values below base are from earlier batches and mean none.
    std::vector<uint32_t> lastWhole;
    int64_t columns = 0, rows = 0;
    uint32_t base = 1;
    std::vector<double> lineLow, lineHigh;  // per tile edge row of one stroke
    std::vector<bool> lineHit;
    std::vector<std::pair<int64_t, int64_t>> runs;  // columns to draw in one band of tiles
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

int64_t TileOf(int64_t v) { return v >= 0 ? v / kTile : -((-v + kTile - 1) / kTile); }

bool SameFramebuffer(const Target& a, const Target& b) {
    return a.pixels8 == b.pixels8 && a.pixels32 == b.pixels32 && a.stride == b.stride;
}

// The bounding box of every stroke's clip: the only pixels the batch can write.
ClipRect Reach(const std::vector<QueuedStroke>& strokes) {
    ClipRect reach = strokes.front().target.clip;
    for (const QueuedStroke& s : strokes) {
        reach.left = std::min(reach.left, s.target.clip.left);
        reach.top = std::min(reach.top, s.target.clip.top);
        reach.right = std::max(reach.right, s.target.clip.right);
        reach.bottom = std::max(reach.bottom, s.target.clip.bottom);
    }
    return reach;
}

// Sizes the tile grid to cover reach, and starts the numbers of a batch of count strokes.
void PrepareGrid(Queue& q, const ClipRect& reach, size_t count) {
    const int64_t columns = TileOf(reach.right - 1) + 1, rows = TileOf(reach.bottom - 1) + 1;
    if (columns != q.columns || rows != q.rows || q.base > UINT32_MAX - count - 1) {
        q.columns = columns;
        q.rows = rows;
        q.lastWhole.assign(static_cast<size_t>(columns * rows), 0);
        q.base = 1;
    }
}

// Notes stroke number n as the last to cover whole each tile that it covers whole: every pixel
// of the tile within reach lies in its clip and has its centre inside the stroke.
void NoteWholeTiles(Queue& q, const QueuedStroke& s, uint32_t n, const ClipRect& reach) {
    const ClipRect& clip = s.target.clip;
    const StrokeRows stroke(clip, s.a, s.b, s.width);
    if (stroke.Top() >= stroke.Bottom()) return;
    const int64_t firstRow = TileOf(stroke.Top()), lastRow = TileOf(stroke.Bottom() - 1);
    const auto lines = static_cast<size_t>(lastRow - firstRow + 2);
    q.lineLow.resize(lines);
    q.lineHigh.resize(lines);
    q.lineHit.resize(lines);
    // Tile edge k runs along the top of tile row firstRow + k, or along reach's edge.
    for (size_t k = 0; k < lines; ++k) {
        const int64_t y = std::clamp<int64_t>((firstRow + static_cast<int64_t>(k)) * kTile, reach.top, reach.bottom);
        q.lineHit[k] = stroke.Line(2 * y, q.lineLow[k], q.lineHigh[k]);
    }
    const int64_t firstColumn = std::max<int64_t>(TileOf(stroke.Left()), 0);
    const int64_t lastColumn = std::min<int64_t>(TileOf(stroke.Right() - 1), q.columns - 1);
    for (int64_t row = firstRow; row <= lastRow; ++row) {
        const auto k = static_cast<size_t>(row - firstRow);
        if (!q.lineHit[k] || !q.lineHit[k + 1]) continue;
        const int64_t top = std::max(row * kTile, int64_t{reach.top});
        const int64_t bottom = std::min((row + 1) * kTile, int64_t{reach.bottom});
        if (top >= bottom || top < clip.top || bottom > clip.bottom) continue;
        // Pixel centres X = 2x + 1 in low..high are inside on both edges, so on every row between.
        const double low = std::max(q.lineLow[k], q.lineLow[k + 1]) + kSafety;
        const double high = std::min(q.lineHigh[k], q.lineHigh[k + 1]) - kSafety;
        for (int64_t column = firstColumn; column <= lastColumn; ++column) {
            const int64_t left = std::max(column * kTile, int64_t{reach.left});
            const int64_t right = std::min((column + 1) * kTile, int64_t{reach.right});
            if (left >= right || left < clip.left || right > clip.right) continue;
            if (static_cast<double>(2 * left + 1) >= low && static_cast<double>(2 * right - 1) <= high) {
                q.lastWhole[static_cast<size_t>(row * q.columns + column)] = n;
            }
        }
    }
}

// Draws stroke number n in the tiles that no later stroke covers whole.
void DrawVisibleRows(Queue& q, const QueuedStroke& s, uint32_t n) {
    const Target& target = s.target;
    const StrokeRows stroke(target.clip, s.a, s.b, s.width);
    const int64_t left = std::max<int64_t>(stroke.Left(), target.clip.left);
    const int64_t right = std::min<int64_t>(stroke.Right(), target.clip.right);
    if (left >= right) return;
    const int64_t firstColumn = TileOf(left), lastColumn = TileOf(right - 1);
    for (int64_t top = stroke.Top(); top < stroke.Bottom();) {
        const int64_t row = TileOf(top);
        const int64_t bottom = std::min((row + 1) * kTile, stroke.Bottom());
        // The columns of this band's visible tiles, as runs of neighbouring tiles.
        q.runs.clear();
        const uint32_t* whole = q.lastWhole.data() + row * q.columns;
        for (int64_t column = firstColumn; column <= lastColumn; ++column) {
            if (whole[column] > n) continue;
            const int64_t from = std::max(column * kTile, left), to = std::min((column + 1) * kTile, right);
            if (!q.runs.empty() && q.runs.back().second == from) {
                q.runs.back().second = to;
            } else {
                q.runs.emplace_back(from, to);
            }
        }
        if (!q.runs.empty()) {
            for (int64_t y = top; y < bottom; ++y) {
                const Span64 span = stroke.Row(y);
                if (span.Empty()) continue;
                for (const auto& [from, to] : q.runs) {
                    target.Span(y, std::max(span.left, from), std::min(span.right + 1, to));
                }
            }
        }
        top = bottom;
    }
}

}  // namespace

void QueueWideStroke(const Target& target, PointI a, PointI b, uint32_t width) {
    Queue& q = TheQueue();
    if (!q.strokes.empty() && !SameFramebuffer(q.strokes.front().target, target)) DrawQueuedStrokes();
    q.strokes.push_back({target, a, b, width});
    if (q.strokes.size() >= kMostQueued) DrawQueuedStrokes();
}

bool StrokesQueued() { return !TheQueue().strokes.empty(); }

void DrawQueuedStrokes() {
    Queue& q = TheQueue();
    if (q.strokes.empty()) return;
    if (q.strokes.size() == 1) {
        const QueuedStroke& s = q.strokes.front();
        WideStroke(s.target, s.a, s.b, s.width);
        q.strokes.clear();
        return;
    }
    const ClipRect reach = Reach(q.strokes);
    PrepareGrid(q, reach, q.strokes.size());
    for (size_t i = 0; i < q.strokes.size(); ++i) {
        NoteWholeTiles(q, q.strokes[i], q.base + static_cast<uint32_t>(i), reach);
    }
    for (size_t i = 0; i < q.strokes.size(); ++i) {
        DrawVisibleRows(q, q.strokes[i], q.base + static_cast<uint32_t>(i));
    }
    q.base += static_cast<uint32_t>(q.strokes.size());
    q.strokes.clear();
}

void DiscardQueuedStrokes() { TheQueue().strokes.clear(); }

}  // namespace zarvo::gdi
