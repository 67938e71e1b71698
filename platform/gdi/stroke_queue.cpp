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

constexpr int64_t kTile = 32;          // pixels along a tile's side, at most kStrokeRowsAtOnce
constexpr size_t kMostQueued = 16384;  // a batch that grows this long is drawn
constexpr double kSafety = 1.0;        // doubled units kept off the ends of a covered stretch

struct QueuedStroke {
    Target target;
    PointI a, b;
    uint32_t width;
    int64_t firstBand = 0;  // the tile row of its first row
    size_t firstEdge = 0;   // where its tile edges' crossings start in Queue::edges
};

// Where the stroke crosses a tile edge: doubled x from low to high, if it does.
struct EdgeCrossing {
    double low = 0.0, high = 0.0;
    bool hit = false;
};

// The pixel columns that a stroke covers on every row of a band of tiles, from the crossings of
// the band's two edges; empty when it misses either.
Span64 CoveredColumns(const EdgeCrossing& upper, const EdgeCrossing& lower) {
    if (!upper.hit || !lower.hit) return {};
    const double low = std::max(upper.low, lower.low) + kSafety, high = std::min(upper.high, lower.high) - kSafety;
    if (low > high) return {};
    // Pixel x has its centre at 2x + 1.
    return {static_cast<int64_t>(std::ceil((low - 1.0) * 0.5)), static_cast<int64_t>(std::floor((high - 1.0) * 0.5))};
}

struct Queue {
    std::vector<QueuedStroke> strokes;
    std::vector<EdgeCrossing> edges;
    // For each tile, the number (counted from base) of the last stroke that covers it whole;
    // values below base are from earlier batches and mean none.
    std::vector<uint32_t> lastWhole;
    int64_t columns = 0, rows = 0;
    uint32_t base = 1;
    std::vector<std::pair<int64_t, int64_t>> runs;  // columns to draw in one band of tiles
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

// Tiles of non-negative pixel coordinates.
int64_t TileOf(int64_t v) { return v / kTile; }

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
// of the tile within reach lies in its clip and has its centre inside the stroke. Keeps where
// the stroke crosses the tile edges for DrawVisible.
void NoteWholeTiles(Queue& q, QueuedStroke& s, uint32_t n, const ClipRect& reach) {
    const ClipRect& clip = s.target.clip;
    const StrokeRows stroke(clip, s.a, s.b, s.width);
    s.firstEdge = q.edges.size();
    if (stroke.Top() >= stroke.Bottom()) return;
    const int64_t firstBand = TileOf(stroke.Top()), lastBand = TileOf(stroke.Bottom() - 1);
    s.firstBand = firstBand;
    // Edge k runs along the top of tile row firstBand + k, or along reach's top or bottom.
    for (int64_t band = firstBand; band <= lastBand + 1; ++band) {
        EdgeCrossing& edge = q.edges.emplace_back();
        const int64_t y = std::clamp<int64_t>(band * kTile, reach.top, reach.bottom);
        edge.hit = stroke.Line(2 * y, edge.low, edge.high);
    }
    const EdgeCrossing* edges = q.edges.data() + s.firstEdge;
    const int64_t firstColumn = TileOf(reach.left), lastColumn = q.columns - 1;
    for (int64_t band = firstBand; band <= lastBand; ++band) {
        const int64_t top = std::max(band * kTile, int64_t{reach.top});
        const int64_t bottom = std::min((band + 1) * kTile, int64_t{reach.bottom});
        if (top < clip.top || bottom > clip.bottom) continue;
        const Span64 covered = CoveredColumns(edges[band - firstBand], edges[band - firstBand + 1]);
        if (covered.Empty()) continue;
        // The tiles that may lie within the covered columns, each then checked with its part
        // within reach.
        const int64_t from = std::max(firstColumn, covered.left / kTile);
        const int64_t to = std::min(lastColumn, covered.right / kTile);
        uint32_t* whole = q.lastWhole.data() + band * q.columns;
        for (int64_t column = from; column <= to; ++column) {
            const int64_t left = std::max(column * kTile, int64_t{reach.left});
            const int64_t right = std::min((column + 1) * kTile, int64_t{reach.right});
            if (left >= covered.left && right - 1 <= covered.right && left >= clip.left && right <= clip.right) {
                whole[column] = n;
            }
        }
    }
}

// Draws stroke number n in the tiles that no later stroke covers whole.
void DrawVisible(Queue& q, const QueuedStroke& s, uint32_t n) {
    const Target& target = s.target;
    StrokeRows stroke(target.clip, s.a, s.b, s.width);
    const EdgeCrossing* edges = q.edges.data() + s.firstEdge;
    for (int64_t top = stroke.Top(); top < stroke.Bottom();) {
        const int64_t band = TileOf(top);
        const int64_t bottom = std::min((band + 1) * kTile, stroke.Bottom());
        int64_t left = 0, right = 0;
        stroke.ColumnsOfRows(top, bottom, left, right);
        left = std::max<int64_t>(left, target.clip.left);
        right = std::min<int64_t>(right, target.clip.right);
        if (left >= right) {
            top = bottom;
            continue;
        }
        // The visible tiles' columns, as runs of neighbouring tiles; whether any of them reaches
        // beyond the columns the stroke covers on every row of the band.
        q.runs.clear();
        const Span64 covered = CoveredColumns(edges[band - s.firstBand], edges[band - s.firstBand + 1]);
        bool partial = false;
        const uint32_t* whole = q.lastWhole.data() + band * q.columns;
        for (int64_t column = TileOf(left), last = TileOf(right - 1); column <= last; ++column) {
            if (whole[column] > n) continue;
            const int64_t from = std::max(column * kTile, left), to = std::min((column + 1) * kTile, right);
            partial = partial || from < covered.left || to - 1 > covered.right;
            if (!q.runs.empty() && q.runs.back().second == from) {
                q.runs.back().second = to;
            } else {
                q.runs.emplace_back(from, to);
            }
        }
        if (!partial) {
            for (const auto& [from, to] : q.runs) {
                for (int64_t y = top; y < bottom; ++y) target.Span(y, from, to);
            }
        } else if (!q.runs.empty()) {
            Span64 spans[kTile];
            stroke.Seek(top);
            stroke.Rows(bottom - top, spans);
            for (int64_t y = top; y < bottom; ++y) {
                const Span64& span = spans[y - top];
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
    q.edges.clear();
    for (size_t i = 0; i < q.strokes.size(); ++i) {
        NoteWholeTiles(q, q.strokes[i], q.base + static_cast<uint32_t>(i), reach);
    }
    for (size_t i = 0; i < q.strokes.size(); ++i) {
        DrawVisible(q, q.strokes[i], q.base + static_cast<uint32_t>(i));
    }
    q.base += static_cast<uint32_t>(q.strokes.size());
    q.strokes.clear();
}

void DiscardQueuedStrokes() { TheQueue().strokes.clear(); }

}  // namespace zarvo::gdi
