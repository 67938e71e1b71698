// Regions as lists of rectangles that do not overlap: a window's update region, the visible
// part of a window, the parts of the screen each surface shows.
//
//     core::Region visible = {windowRect};
//     core::Subtract(visible, rectAbove);       // what the window above leaves visible
//     for (const core::Box& box : visible) ...  // each box once, in no particular order
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zarvo::core {

// A rectangle with 32-bit edges; right and bottom excluded.
struct Box {
    int32_t left = 0, top = 0, right = 0, bottom = 0;

    bool Empty() const { return right <= left || bottom <= top; }
    bool operator==(const Box&) const = default;
};

using Region = std::vector<Box>;

inline Box Intersection(const Box& a, const Box& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// The smallest box holding both (the other one when either is empty).
inline Box Bounds(const Box& a, const Box& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

inline Box Offset(const Box& box, int32_t dx, int32_t dy) {
    return {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
}

// Takes hole out of every box of region (each box leaves up to four).
void Subtract(Region& region, const Box& hole);
// Keeps only what lies inside clip.
void Intersect(Region& region, const Box& clip);
// Adds box, less whatever the region already covers, so the boxes still do not overlap.
void Add(Region& region, const Box& box);
// The smallest box holding the whole region; empty for an empty region.
Box Bounds(const Region& region);
// The number of pixels the region covers.
int64_t Area(const Region& region);

}  // namespace zarvo::core
