// The queue itself: the order of the queued drawings, the batch's tiles and the calls that queue
// and draw (see draw_queue.h).
#include "gdi/draw_queue.h"

#include <algorithm>

namespace zarvo::gdi {

namespace {

constexpr size_t kMostQueued = 16384;  // a batch that grows this long is drawn

enum class Kind : uint8_t { Stroke };

struct Entry {
    Kind kind;
    uint32_t index;  // in the kind's own records
    ClipRect clip;
};

struct Queue {
    std::vector<Entry> entries;
    TileCover cover;
    // The surface every queued drawing writes to: a batch belongs to one surface.
    uint8_t* pixels8 = nullptr;
    uint32_t* pixels32 = nullptr;
    int32_t stride = 0;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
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

void Added(Kind kind, size_t index, const Target& target) {
    Queue& q = TheQueue();
    q.entries.push_back({kind, static_cast<uint32_t>(index), target.clip});
    if (q.entries.size() >= kMostQueued) DrawQueued();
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

void QueueWideStroke(const Target& target, PointI a, PointI b, uint32_t width) {
    PrepareFor(target);
    Added(Kind::Stroke, AddQueuedStroke(target, a, b, width), target);
}

bool DrawingQueued() { return !TheQueue().entries.empty(); }

void DrawQueued() {
    Queue& q = TheQueue();
    if (q.entries.empty()) return;
    if (q.entries.size() == 1) {
        DrawStrokeAtOnce(q.entries.front().index);
    } else {
        ClipRect reach = q.entries.front().clip;
        for (const Entry& e : q.entries) {
            reach.left = std::min(reach.left, e.clip.left);
            reach.top = std::min(reach.top, e.clip.top);
            reach.right = std::max(reach.right, e.clip.right);
            reach.bottom = std::max(reach.bottom, e.clip.bottom);
        }
        q.cover.Start(reach, q.entries.size());
        SkipRepeatedStrokes();
        for (size_t i = 0; i < q.entries.size(); ++i) NoteStroke(q.entries[i].index, q.cover.Number(i), q.cover);
        for (size_t i = 0; i < q.entries.size(); ++i) DrawStroke(q.entries[i].index, q.cover.Number(i), q.cover);
        q.cover.Finish(q.entries.size());
    }
    DiscardQueued();
}

void DiscardQueued() {
    TheQueue().entries.clear();
    ForgetStrokes();
}

}  // namespace zarvo::gdi
