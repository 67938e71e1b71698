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
    size_t firstEdge = 0;   // where its tile edges' crossings start in Strokes::edges
    bool repeated = false;  // a later stroke in the batch has the very same pixels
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
    std::vector<uint32_t> seen;                     // an open-addressed set of record numbers + 1, by their pixels
    std::vector<std::pair<int64_t, int64_t>> runs;  // columns to draw in one band of tiles
};

Strokes& TheStrokes() {
    static Strokes strokes;
    return strokes;
}

// Whether two strokes take the same pixels: the same ends either way round, width and clip.
bool SamePixels(const QueuedStroke& s, const QueuedStroke& t) {
    const bool ends = (s.a.x == t.a.x && s.a.y == t.a.y && s.b.x == t.b.x && s.b.y == t.b.y) ||
                      (s.a.x == t.b.x && s.a.y == t.b.y && s.b.x == t.a.x && s.b.y == t.a.y);
    const ClipRect &c = s.target.clip, &d = t.target.clip;
    return ends && s.width == t.width && c.left == d.left && c.top == d.top && c.right == d.right &&
           c.bottom == d.bottom;
}

uint64_t PixelsKey(const QueuedStroke& s) {
    // The ends in a fixed order, so that a stroke drawn back the other way has the same key.
    auto point = [](PointI p) { return (uint64_t{static_cast<uint32_t>(p.x)} << 32) | static_cast<uint32_t>(p.y); };
    const uint64_t a = point(s.a), b = point(s.b);
    uint64_t key = std::min(a, b) * 0x9E3779B97F4A7C15ULL ^ std::max(a, b);
    key = (key ^ (key >> 29)) * 0xBF58476D1CE4E5B9ULL ^ s.width;
    const ClipRect& clip = s.target.clip;
    key ^= uint64_t{static_cast<uint32_t>(clip.left)} << 7 ^ uint64_t { static_cast<uint32_t>(clip.right) } << 23;
    return key ^ (key >> 31);
}

}  // namespace

size_t AddQueuedStroke(const Target& target, PointI a, PointI b, uint32_t width, RowRange& rows) {
    Strokes& strokes = TheStrokes();
    strokes.records.push_back({target, a, b, width});
    // Within width / 2 of the segment, and a row more each way against rounding.
    const int64_t reach = width / 2 + 1;
    rows = {std::min(a.y, b.y) - reach, std::max(a.y, b.y) + reach + 1};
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

void SkipRepeatedStrokes() {
    // A trail's eraser retraces the segments its curve drew, and points that stand still draw
    // the same segment step after step: only the last of a set of strokes with the same pixels
    // need be drawn, since it writes every one of them after the others.
    Strokes& strokes = TheStrokes();
    const size_t count = strokes.records.size();
    size_t size = 16;
    while (size < 2 * count) size *= 2;
    strokes.seen.assign(size, 0);
    for (size_t i = count; i-- > 0;) {
        QueuedStroke& s = strokes.records[i];
        for (size_t at = PixelsKey(s) & (size - 1);; at = (at + 1) & (size - 1)) {
            const uint32_t other = strokes.seen[at];
            if (other == 0) {
                strokes.seen[at] = static_cast<uint32_t>(i + 1);
                break;
            }
            if (SamePixels(s, strokes.records[other - 1])) {
                s.repeated = true;
                break;
            }
        }
    }
}

// Notes stroke number n as the last to cover whole each tile that it covers whole: every pixel
// of the tile within reach lies in its clip and has its centre inside the stroke. Keeps where
// the stroke crosses the tile edges for DrawStroke.
void NoteStroke(size_t index, uint32_t n, TileCover& cover) {
    Strokes& strokes = TheStrokes();
    QueuedStroke& s = strokes.records[index];
    if (s.repeated) return;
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
    for (int64_t band = firstBand; band <= lastBand; ++band) {
        // The band's rows within reach must lie within the clip, and so must a tile's columns.
        const int64_t top = std::max(band * kTile, int64_t{reach.top});
        const int64_t bottom = std::min((band + 1) * kTile, int64_t{reach.bottom});
        if (top < clip.top || bottom > clip.bottom) continue;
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
            if (left >= covered.left && right - 1 <= covered.right && left >= clip.left && right <= clip.right) {
                whole[column] = n;
            }
        }
    }
}

// Draws stroke number n on rows first..last - 1, in the tiles that no later drawing covers whole.
void DrawStroke(size_t index, uint32_t n, const TileCover& cover, int64_t first, int64_t last) {
    Strokes& strokes = TheStrokes();
    const QueuedStroke& s = strokes.records[index];
    if (s.repeated) return;
    const Target& target = s.target;
    StrokeRows stroke(target.clip, s.a, s.b, s.width);
    const EdgeCrossing* edges = strokes.edges.data() + s.firstEdge;
    auto& runs = strokes.runs;
    last = std::min(last, stroke.Bottom());
    for (int64_t top = std::max(first, stroke.Top()); top < last;) {
        const int64_t band = TileOf(top);
        const int64_t bottom = std::min((band + 1) * kTile, last);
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
            for (const auto& [from, to] : runs) target.Rect(from, top, to, bottom);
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
