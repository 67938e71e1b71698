// Rectangle lists: whatever is cut, added or kept, the boxes never overlap and cover exactly
// the pixels they should, checked pixel by pixel against a small grid.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "core/region.h"

namespace {

using zarvo::core::Box;
using zarvo::core::Region;

constexpr int32_t kSide = 24;
using Grid = std::array<std::array<int, kSide>, kSide>;

// How many boxes of region cover each pixel of the grid (the region lies within -4..kSide+4).
Grid Coverage(const Region& region) {
    Grid grid{};
    for (const Box& box : region) {
        EXPECT_FALSE(box.Empty()) << "no empty boxes are kept";
        for (int32_t y = std::max(box.top, 0); y < std::min(box.bottom, kSide); ++y) {
            for (int32_t x = std::max(box.left, 0); x < std::min(box.right, kSide); ++x) ++grid[y][x];
        }
    }
    return grid;
}

bool Inside(const Box& box, int32_t x, int32_t y) {
    return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

Box RandomBox(std::mt19937& random) {
    auto edge = [&] { return static_cast<int32_t>(random() % (kSide + 8)) - 4; };
    int32_t a = edge(), b = edge(), c = edge(), d = edge();
    return {std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d)};
}

TEST(Region, CuttingAddingAndKeepingCoverExactlyTheirPixelsOnce) {
    std::mt19937 random(1234);
    for (int round = 0; round < 300; ++round) {
        // What the region should cover, worked out pixel by pixel beside it.
        Grid want{};
        Region region;
        for (int step = 0; step < 6; ++step) {
            const Box box = RandomBox(random);
            const int kind = static_cast<int>(random() % 3);
            if (kind == 0) zarvo::core::Add(region, box);
            if (kind == 1) zarvo::core::Subtract(region, box);
            if (kind == 2) zarvo::core::Intersect(region, box);
            for (int32_t y = 0; y < kSide; ++y) {
                for (int32_t x = 0; x < kSide; ++x) {
                    const bool in = Inside(box, x, y);
                    if (kind == 0 && in) want[y][x] = 1;
                    if (kind == 1 && in) want[y][x] = 0;
                    if (kind == 2 && !in) want[y][x] = 0;
                }
            }
            // Keep the region on the grid, so that the grid sees all of it.
            zarvo::core::Intersect(region, {0, 0, kSide, kSide});
            ASSERT_EQ(Coverage(region), want) << "round " << round << ", step " << step;
        }
        int64_t area = 0;
        for (const auto& row : want) {
            for (int v : row) area += v;
        }
        EXPECT_EQ(zarvo::core::Area(region), area);
        const Box bounds = zarvo::core::Bounds(region);
        for (const Box& box : region) EXPECT_EQ(zarvo::core::Bounds(bounds, box), bounds);
    }
}

}  // namespace
