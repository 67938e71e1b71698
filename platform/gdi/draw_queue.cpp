// The queue itself: the order of the queued drawings, the records of the simple kinds (one-pixel
// lines and rectangles), the batch's tiles and bands, and the calls that queue and draw (see
// draw_queue.h).
#include "gdi/draw_queue.h"

#include <algorithm>

#include "gdi/cache.h"

namespace zarvo::gdi {

namespace {

constexpr size_t kMostQueued = 16384;                     // a batch that grows this long is drawn
constexpr size_t kMostPolygonVertices = size_t{1} << 18;  // so is one whose polygons grow this large
// The caches when the system does not say.
constexpr size_t kAssumedSecondLevelBytes = size_t{512} << 10;
constexpr size_t kAssumedLastLevelBytes = size_t{8} << 20;

enum class Kind : uint8_t { Stroke, Line, Polygon, Rect };

struct Entry {
    Kind kind;
    uint32_t index;  // in the kind's own records
    ClipRect clip;
    RowRange rows;
};

struct QueuedLine {
    Target target;
    PointI a, b;
};

struct QueuedRect {
    Target target;
    ClipRect rect;  // within the target's clip
};

struct Queue {
    std::vector<Entry> entries;
    std::vector<QueuedLine> lines;
    std::vector<QueuedRect> rects;
    TileCover cover;
    // The surface every queued drawing writes to: a batch belongs to one surface.
    uint8_t* pixels8 = nullptr;
    uint32_t* pixels32 = nullptr;
    int32_t stride = 0;
    bool unqueuedRecords = false;  // records of drawings that reach no row, kept until discarded
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

// The bytes of a band's pixels; 0 while the machine's caches choose.
size_t bandBytesForced = 0;

// Rows of a band for a framebuffer of the given rows: all of them when the framebuffer fits in
// half the last-level cache, where every pixel written stays in the cache anyway and bands would
// only cost their restarts; else a whole number of tiles whose pixels take about half the
// second-level cache, leaving the rest to the drawings' own data.
int64_t BandRows(int64_t rowBytes, int64_t rows) {
    static const size_t lastLevel = CacheBytes(0, kAssumedLastLevelBytes);
    static const size_t secondLevel = CacheBytes(2, kAssumedSecondLevelBytes);
    rowBytes = std::max<int64_t>(rowBytes, 1);
    size_t bandBytes = bandBytesForced;
    if (bandBytes == 0) {
        if (static_cast<size_t>(rowBytes * rows) <= lastLevel / 2) return rows;
        bandBytes = secondLevel / 2;
    }
    return std::max<int64_t>(1, static_cast<int64_t>(bandBytes) / rowBytes / kTile) * kTile;
}

// Makes room for a drawing into target's framebuffer: a batch writes to one framebuffer only.
void PrepareFor(const Target& target) {
    Queue& q = TheQueue();
    const bool same = q.pixels8 == target.pixels8 && q.pixels32 == target.pixels32 && q.stride == target.stride;
    if (!q.entries.empty() && !same) DrawQueued();
    q.pixels8 = target.pixels8;
    q.pixels32 = target.pixels32;
    q.stride = target.stride;
}

void Added(Kind kind, size_t index, const Target& target, RowRange rows) {
    Queue& q = TheQueue();
    rows.top = std::max<int64_t>(rows.top, target.clip.top);
    rows.bottom = std::min<int64_t>(rows.bottom, target.clip.bottom);
    if (rows.top >= rows.bottom) {
        // Nothing to draw; the record stays until the batch is forgotten.
        q.unqueuedRecords = true;
        return;
    }
    q.entries.push_back({kind, static_cast<uint32_t>(index), target.clip, rows});
    if (q.entries.size() >= kMostQueued) DrawQueued();
}

// Whether a drawing other than a wide stroke had better be drawn at once: when nothing waits before
// it and the framebuffer is drawn in one band anyway, queueing it would gain nothing.
bool DrawsAtOnce(const Target& target) {
    if (!TheQueue().entries.empty()) return false;
    const int64_t rowBytes = int64_t{target.stride} * (target.pixels32 != nullptr ? 4 : 1);
    return BandRows(rowBytes, target.clip.bottom) >= target.clip.bottom;
}

// Target clipped to rows top..bottom - 1.
Target InRows(Target target, int64_t top, int64_t bottom) {
    target.clip.top = static_cast<int32_t>(std::max<int64_t>(target.clip.top, top));
    target.clip.bottom = static_cast<int32_t>(std::min<int64_t>(target.clip.bottom, bottom));
    return target;
}

// Draws entry number n of the batch on rows top..bottom - 1.
void DrawInBand(const Entry& e, uint32_t n, const TileCover& cover, int64_t top, int64_t bottom) {
    Queue& q = TheQueue();
    switch (e.kind) {
        case Kind::Stroke: DrawStroke(e.index, n, cover, top, bottom); break;
        case Kind::Line: {
            const QueuedLine& line = q.lines[e.index];
            ThinLine(InRows(line.target, top, bottom), line.a, line.b);
            break;
        }
        case Kind::Polygon: FillQueuedPolygon(e.index, bottom); break;
        case Kind::Rect: {
            const QueuedRect& r = q.rects[e.index];
            r.target.Rect(r.rect.left, std::max<int64_t>(r.rect.top, top), r.rect.right,
                          std::min<int64_t>(r.rect.bottom, bottom));
            break;
        }
    }
}

void DrawAtOnce(const Entry& e) {
    if (e.kind == Kind::Stroke) {
        DrawStrokeAtOnce(e.index);
    } else {
        TileCover none;
        DrawInBand(e, 0, none, e.rows.top, e.rows.bottom);
    }
}

}  // namespace

void TileCover::Start(const ClipRect& reach, size_t count) {
    reach_ = reach;
    const int64_t columns = TileOf(reach.right - 1) + 1, rows = TileOf(reach.bottom - 1) + 1;
    if (columns != columns_ || rows != rows_ || base_ > UINT32_MAX - count - 1) {
        columns_ = columns;
        rows_ = rows;
        lastWhole_.assign(static_cast<size_t>(columns * rows), 0);
        base_ = 1;
    }
}

void TileCover::NoteRect(const ClipRect& rect, uint32_t n) {
    // A tile counts when its part within reach lies inside rect.
    for (int64_t band = TileOf(rect.top); band <= TileOf(rect.bottom - 1); ++band) {
        const int64_t top = std::max(band * kTile, int64_t{reach_.top});
        const int64_t bottom = std::min((band + 1) * kTile, int64_t{reach_.bottom});
        if (top < rect.top || bottom > rect.bottom) continue;
        uint32_t* whole = Band(band);
        for (int64_t column = TileOf(rect.left); column <= TileOf(rect.right - 1); ++column) {
            const int64_t left = std::max(column * kTile, int64_t{reach_.left});
            const int64_t right = std::min((column + 1) * kTile, int64_t{reach_.right});
            if (left >= rect.left && right <= rect.right) whole[column] = n;
        }
    }
}

void QueueWideStroke(const Target& target, PointI a, PointI b, uint32_t width) {
    PrepareFor(target);
    RowRange rows;
    const size_t index = AddQueuedStroke(target, a, b, width, rows);
    Added(Kind::Stroke, index, target, rows);
}

void QueueThinLine(const Target& target, PointI a, PointI b) {
    PrepareFor(target);
    if (DrawsAtOnce(target)) {
        ThinLine(target, a, b);
        return;
    }
    Queue& q = TheQueue();
    q.lines.push_back({target, a, b});
    Added(Kind::Line, q.lines.size() - 1, target, {std::min(a.y, b.y), int64_t{std::max(a.y, b.y)} + 1});
}

void QueuePolygon(const Target& target, std::span<const PointI> points, bool winding) {
    PrepareFor(target);
    if (QueuedPolygonVertices() + points.size() > kMostPolygonVertices) DrawQueued();
    if (DrawsAtOnce(target)) {
        FillPolygon(target, points, winding);
        return;
    }
    RowRange rows;
    const size_t index = AddQueuedPolygon(target, points, winding, rows);
    Added(Kind::Polygon, index, target, rows);
}

void QueueRect(const Target& target, int64_t left, int64_t top, int64_t right, int64_t bottom) {
    const ClipRect& clip = target.clip;
    const ClipRect rect{static_cast<int32_t>(std::clamp<int64_t>(left, clip.left, clip.right)),
                        static_cast<int32_t>(std::clamp<int64_t>(top, clip.top, clip.bottom)),
                        static_cast<int32_t>(std::clamp<int64_t>(right, clip.left, clip.right)),
                        static_cast<int32_t>(std::clamp<int64_t>(bottom, clip.top, clip.bottom))};
    if (rect.Empty()) return;
    PrepareFor(target);
    if (DrawsAtOnce(target)) {
        target.Rect(rect.left, rect.top, rect.right, rect.bottom);
        return;
    }
    Queue& q = TheQueue();
    q.rects.push_back({target, rect});
    Added(Kind::Rect, q.rects.size() - 1, target, {rect.top, rect.bottom});
}

bool DrawingQueued() { return !TheQueue().entries.empty(); }

void ForceBandBytes(size_t bytes) { bandBytesForced = bytes; }

void DrawQueued() {
    Queue& q = TheQueue();
    if (q.entries.empty()) {
        if (q.unqueuedRecords) DiscardQueued();
        return;
    }
    if (q.entries.size() == 1) {
        DrawAtOnce(q.entries.front());
        DiscardQueued();
        return;
    }
    ClipRect reach = q.entries.front().clip;
    for (const Entry& e : q.entries) {
        reach.left = std::min(reach.left, e.clip.left);
        reach.top = std::min(reach.top, e.clip.top);
        reach.right = std::max(reach.right, e.clip.right);
        reach.bottom = std::max(reach.bottom, e.clip.bottom);
    }
    TileCover& cover = q.cover;
    cover.Start(reach, q.entries.size());
    SkipRepeatedStrokes();
    for (size_t i = 0; i < q.entries.size(); ++i) {
        const Entry& e = q.entries[i];
        if (e.kind == Kind::Stroke) NoteStroke(e.index, cover.Number(i), cover);
        if (e.kind == Kind::Rect) cover.NoteRect(q.rects[e.index].rect, cover.Number(i));
    }
    const int64_t rowBytes = int64_t{q.stride} * (q.pixels32 != nullptr ? 4 : 1);
    const int64_t bandRows = BandRows(rowBytes, reach.bottom);
    for (int64_t top = TileOf(reach.top) * kTile; top < reach.bottom; top += bandRows) {
        const int64_t bottom = std::min<int64_t>(top + bandRows, reach.bottom);
        for (size_t i = 0; i < q.entries.size(); ++i) {
            const Entry& e = q.entries[i];
            if (e.rows.bottom <= top || e.rows.top >= bottom) continue;
            DrawInBand(e, cover.Number(i), cover, std::max(top, e.rows.top), std::min(bottom, e.rows.bottom));
        }
    }
    cover.Finish(q.entries.size());
    DiscardQueued();
}

void DiscardQueued() {
    Queue& q = TheQueue();
    q.entries.clear();
    q.lines.clear();
    q.rects.clear();
    q.unqueuedRecords = false;
    ForgetStrokes();
    ForgetPolygons();
}

}  // namespace zarvo::gdi
