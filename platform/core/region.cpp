// Rectangle lists: subtraction cuts a box into the bands above, beside and below a hole.
#include "core/region.h"

namespace zarvo::core {

// Edits lists of disjoint boxes by cutting and clipping them, and measures the result. Subtract
// and Intersect each build a new list and then put it in place of the old one, while Add runs
// Subtract on the new box so that only its uncovered pieces are appended. Area counts each pixel
// once only as long as the boxes stay disjoint.
void Subtract(Region& region, const Box& hole) {
    if (hole.Empty()) return;
    Region out;
    out.reserve(region.size() + 4);
    for (const Box& box : region) {
        const Box cut = Intersection(box, hole);
        if (cut.Empty()) {
            out.push_back(box);
            continue;
        }
        // The bands above and below take the full width, so the side pieces span only the cut's
        // rows: {0,0,10,10} less {2,3,5,6} leaves {0,0,10,3}, {0,6,10,10}, {0,3,2,6} and
        // {5,3,10,6}.
        if (box.top < cut.top) out.push_back({box.left, box.top, box.right, cut.top});
        if (cut.bottom < box.bottom) out.push_back({box.left, cut.bottom, box.right, box.bottom});
        if (box.left < cut.left) out.push_back({box.left, cut.top, cut.left, cut.bottom});
        if (cut.right < box.right) out.push_back({cut.right, cut.top, box.right, cut.bottom});
    }
    region = std::move(out);
}

void Intersect(Region& region, const Box& clip) {
    Region out;
    out.reserve(region.size());
    for (const Box& box : region) {
        const Box kept = Intersection(box, clip);
        if (!kept.Empty()) out.push_back(kept);
    }
    region = std::move(out);
}

void Add(Region& region, const Box& box) {
    if (box.Empty()) return;
    Region pieces = {box};
    for (const Box& existing : region) Subtract(pieces, existing);
    region.insert(region.end(), pieces.begin(), pieces.end());
}

Box Bounds(const Region& region) {
    Box bounds;
    for (const Box& box : region) bounds = Bounds(bounds, box);
    return bounds;
}

int64_t Area(const Region& region) {
    int64_t area = 0;
    for (const Box& box : region) area += int64_t{box.right - box.left} * (box.bottom - box.top);
    return area;
}

}  // namespace zarvo::core
