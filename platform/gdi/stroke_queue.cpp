// Wide strokes in the draw queue: the tiles each covers whole, and its rows in the tiles that no
// later drawing covers whole.
#include <algorithm>
#include <cmath>
#include <vector>

#include "gdi/draw_queue.h"
#include "gdi/stroke_rows.h"

namespace zarvo::gdi {

namespace {

static_assert(kTile <= kStrokeRowsAtOnce, "a band's rows are asked for at once");
constexpr double kSafety = 1.0;  // doubled units kept off the ends of a covered stretch

struct QueuedStroke {
    Target target;
    PointI a, b;
    uint32_t width;
    int64_t firstBand = 0;  // the tile row of its first row
    size_t firstEdge = 0;   // where its tile edges' crossings start in Queue::edges
};

// Where the stroke crosses the tile edge at doubled height y: doubled x from low to high, if it
// does.
struct EdgeCrossing {
    int64_t y = 0;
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

struct Strokes {
    std::vector<QueuedStroke> records;
    std::vector<EdgeCrossing> edges;
    std::vector<std::pair<int64_t, int64_t>> runs;  // columns to draw in one band of tiles
};

Strokes& TheStrokes() {
    static Strokes strokes;
    return strokes;
}

}  // namespace

size_t AddQueuedStroke(const Target& target, PointI a, PointI b, uint32_t width) {
    Strokes& strokes = TheStrokes();
    strokes.records.push_back({target, a, b, width});
    return strokes.records.size() - 1;
}

void DrawStrokeAtOnce(size_t index) {
    const QueuedStroke& s = TheStrokes().records[index];
    WideStroke(s.target, s.a, s.b, s.width);
}

void ForgetStrokes() {
    TheStrokes().records.clear();
    TheStrokes().edges.clear();
}

// Notes stroke number n as the last to cover whole each tile that it covers whole: every pixel
// of the tile within reach lies in its clip and has its centre inside the stroke. Keeps where
// the stroke crosses the tile edges for DrawStroke.
void NoteStroke(size_t index, uint32_t n, TileCover& cover) {
    Strokes& strokes = TheStrokes();
    QueuedStroke& s = strokes.records[index];
    const ClipRect& clip = s.target.clip;
    const ClipRect& reach = cover.Reach();
    const StrokeRows stroke(clip, s.a, s.b, s.width);
    s.firstEdge = strokes.edges.size();
    if (stroke.Top() >= stroke.Bottom()) return;
    const int64_t firstBand = TileOf(stroke.Top()), lastBand = TileOf(stroke.Bottom() - 1);
    s.firstBand = firstBand;
    // Edge k runs along the top of tile row firstBand + k, or along reach's top or bottom.
    for (int64_t band = firstBand; band <= lastBand + 1; ++band) {
        EdgeCrossing& edge = strokes.edges.emplace_back();
        edge.y = 2 * std::clamp<int64_t>(band * kTile, reach.top, reach.bottom);
        edge.hit = stroke.Line(edge.y, edge.low, edge.high);
    }
    const EdgeCrossing* edges = strokes.edges.data() + s.firstEdge;
    const int64_t firstColumn = TileOf(reach.left), lastColumn = cover.Columns() - 1;
    // Mostly every drawing has the whole screen for its clip, and every tile lies within it.
    const bool clipHoldsReach = clip.left <= reach.left && clip.top <= reach.top && clip.right >= reach.right &&
                                clip.bottom >= reach.bottom;
    for (int64_t band = firstBand; band <= lastBand; ++band) {
        const Span64 covered = CoveredColumns(edges[band - firstBand], edges[band - firstBand + 1]);
        if (covered.Empty()) continue;
        // The tiles that may lie within the covered columns, each then checked with its part
        // within reach.
        const int64_t from = std::max(firstColumn, covered.left / kTile);
        const int64_t to = std::min(lastColumn, covered.right / kTile);
        uint32_t* whole = cover.Band(band);
        for (int64_t column = from; column <= to; ++column) {
            const int64_t left = std::max(column * kTile, int64_t{reach.left});
            const int64_t right = std::min((column + 1) * kTile, int64_t{reach.right});
            if (left >= covered.left && right - 1 <= covered.right && (clipHoldsReach || cover.Within(clip, column, band))) {
                whole[column] = n;
            }
        }
    }
}

// Draws stroke number n in the tiles that no later drawing covers whole.
void DrawStroke(size_t index, uint32_t n, const TileCover& cover) {
    Strokes& strokes = TheStrokes();
    const QueuedStroke& s = strokes.records[index];
    const Target& target = s.target;
    StrokeRows stroke(target.clip, s.a, s.b, s.width);
    const EdgeCrossing* edges = strokes.edges.data() + s.firstEdge;
    auto& runs = strokes.runs;
    for (int64_t top = stroke.Top(); top < stroke.Bottom();) {
        const int64_t band = TileOf(top);
        const int64_t bottom = std::min((band + 1) * kTile, stroke.Bottom());
        int64_t left = 0, right = 0;
        const EdgeCrossing& upper = edges[band - s.firstBand];
        const EdgeCrossing& lower = edges[band - s.firstBand + 1];
        if (upper.hit && lower.hit) {
            stroke.ColumnsBetween(upper.y, upper.low, upper.high, lower.y, lower.low, lower.high, left, right);
        } else {
            stroke.ColumnsOfRows(top, bottom, left, right);
        }
        left = std::max<int64_t>(left, target.clip.left);
        right = std::min<int64_t>(right, target.clip.right);
        if (left >= right) {
            top = bottom;
            continue;
        }
        // The visible tiles' columns, as runs of neighbouring tiles; whether any of them reaches
        // beyond the columns the stroke covers on every row of the band.
        runs.clear();
        const Span64 covered = CoveredColumns(upper, lower);
        bool partial = false;
        const uint32_t* whole = cover.Band(band);
        for (int64_t column = TileOf(left), last = TileOf(right - 1); column <= last; ++column) {
            if (whole[column] > n) continue;
            const int64_t from = std::max(column * kTile, left), to = std::min((column + 1) * kTile, right);
            partial = partial || from < covered.left || to - 1 > covered.right;
            if (!runs.empty() && runs.back().second == from) {
                runs.back().second = to;
            } else {
                runs.emplace_back(from, to);
            }
        }
        if (!partial) {
            for (const auto& [from, to] : runs) {
                for (int64_t y = top; y < bottom; ++y) target.Span(y, from, to);
            }
        } else if (!runs.empty()) {
            Span64 spans[kTile];
            if (stroke.Next() != top) stroke.Seek(top);
            stroke.Rows(bottom - top, spans);
            for (int64_t y = top; y < bottom; ++y) {
                const Span64& span = spans[y - top];
                if (span.Empty()) continue;
                for (const auto& [from, to] : runs) {
                    target.Span(y, std::max(span.left, from), std::min(span.right + 1, to));
                }
            }
        }
        top = bottom;
    }
}

}  // namespace zarvo::gdi
