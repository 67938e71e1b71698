// Midpoint displacement and the depth-first subdivision, run directly on small areas.
#include <cstdlib>
#include <string>

#include "plasma_fixture.h"

namespace {

struct RegionCounts {
    uint32_t taken = 0;
    uint32_t subdivided = 0;
};

// Independent of the saver's stack: a region is taken once, and one with an extent above 1 on
// either axis is split at the halves of its coordinate sums into four quadrants.
void CountByRecursion(int32_t x0, int32_t y0, int32_t x1, int32_t y1, RegionCounts& counts) {
    ++counts.taken;
    if (x1 - x0 <= 1 && y1 - y0 <= 1) return;
    ++counts.subdivided;
    const int32_t xm = (x0 + x1) / 2;
    const int32_t ym = (y0 + y1) / 2;
    CountByRecursion(x0, y0, xm, ym, counts);
    CountByRecursion(xm, y0, x1, ym, counts);
    CountByRecursion(xm, ym, x1, y1, counts);
    CountByRecursion(x0, ym, xm, y1, counts);
}

struct StackRun {
    RegionCounts counts;
    int16_t deepestStack = 0;
};

// Works the saver's stack off as its steps do, without a step budget.
StackRun WorkOffStack() {
    StackRun run;
    while (regionStack.count > 0) {
        const Region region = PopRegion();
        ++run.counts.taken;
        if (region.x1 - region.x0 <= 1 && region.y1 - region.y0 <= 1) continue;
        ++run.counts.subdivided;
        SubdivideRegion(region.x0, region.y0, region.x1, region.y1);
        if (regionStack.count > run.deepestStack) run.deepestStack = regionStack.count;
    }
    return run;
}

StackRun RunWholeArea(int16_t width, int16_t height) {
    regionStack.count = 0;
    PushRegion(0, 0, width, height);
    return WorkOffStack();
}

class Subdivision : public PlasmaTest {
protected:
    void UseArea(int16_t width, int16_t height) {
        FreePlasmaBuffers();
        clientWidth = width;
        clientHeight = height;
        ASSERT_TRUE(AllocatePlasmaBuffers());
        roughnessFactor = 2.5f;
    }
};

TEST_F(Subdivision, The640x480PictureTakes611669RegionsAndSubdivides152917) {
    UseArea(640, 480);
    const StackRun run = RunWholeArea(640, 480);
    EXPECT_EQ(run.counts.taken, 611669u);
    EXPECT_EQ(run.counts.subdivided, 152917u);
    EXPECT_EQ(run.deepestStack, 29);
}

TEST_F(Subdivision, RegionCountsFollowTheHalvingRuleForOddAndThinAreas) {
    const struct {
        int16_t width;
        int16_t height;
    } areas[] = {{2, 2}, {1, 1}, {3, 1}, {1, 7}, {5, 3}, {17, 2}, {100, 1}, {33, 65}};
    for (const auto& area : areas) {
        SCOPED_TRACE(testing::Message() << area.width << "x" << area.height);
        UseArea(area.width, area.height);
        RegionCounts expected;
        CountByRecursion(0, 0, area.width, area.height, expected);
        const StackRun run = RunWholeArea(area.width, area.height);
        EXPECT_EQ(run.counts.taken, expected.taken);
        EXPECT_EQ(run.counts.subdivided, expected.subdivided);
    }
}

// The stack grows by 3 per halving of the area; 8192 x 8192 is the largest screen served, and its
// offsets go past 64 MB.
TEST_F(Subdivision, TheStackStaysWithinItsBoundUpTo8192x8192) {
    const struct {
        int16_t width;
        int16_t height;
        int16_t deepest;
    } areas[] = {{1600, 1200, 34}, {4096, 4096, 37}, {8192, 8192, 40}};
    for (const auto& area : areas) {
        SCOPED_TRACE(testing::Message() << area.width << "x" << area.height);
        UseArea(area.width, area.height);
        PlasmaPoint(0, 0) = 117;
        PlasmaPoint(area.width, area.height) = 117;
        EXPECT_LE(RunWholeArea(area.width, area.height).deepestStack, area.deepest);
        EXPECT_NE(PlasmaPoint(area.width - 1, area.height - 1), 0);
    }
}

TEST_F(Subdivision, A2x2AreaIsFinishedByOneSubdivisionInEdgeOrder) {
    UseArea(2, 2);
    for (int16_t y = 0; y <= 2; y += 2) {
        for (int16_t x = 0; x <= 2; x += 2) PlasmaPoint(x, y) = 100;
    }
    roughnessFactor = 10.0f;
    PlasmaPoint(1, 1) = 200;  // the centre is overwritten whatever it holds
    srand(1);                 // draws 41, 18467, 6334, 26500
    SubdivideRegion(0, 0, 2, 2);

    // Distance 2 and factor 10: v = (r / 32767 - 0.5) x 20 + 100, truncated.
    EXPECT_EQ(PlasmaPoint(1, 0), 90);   // y0 edge, r = 41: 90.02
    EXPECT_EQ(PlasmaPoint(2, 1), 101);  // x1 edge, r = 18467: 101.27
    EXPECT_EQ(PlasmaPoint(1, 2), 93);   // y1 edge, r = 6334: 93.87
    EXPECT_EQ(PlasmaPoint(0, 1), 106);  // x0 edge, r = 26500: 106.17
    EXPECT_EQ(PlasmaPoint(1, 1), 100);  // the corners' average, no random part

    ASSERT_EQ(regionStack.count, 4);
    const Region pushed[] = {{0, 0, 1, 1}, {1, 0, 2, 1}, {1, 1, 2, 2}, {0, 1, 1, 2}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(regionStack.regions[i].x0, pushed[i].x0);
        EXPECT_EQ(regionStack.regions[i].y0, pushed[i].y0);
        EXPECT_EQ(regionStack.regions[i].x1, pushed[i].x1);
        EXPECT_EQ(regionStack.regions[i].y1, pushed[i].y1);
    }
    // All four quadrants have extents of 1: the stack runs dry without another subdivision.
    const StackRun rest = WorkOffStack();
    EXPECT_EQ(rest.counts.taken, 4u);
    EXPECT_EQ(rest.counts.subdivided, 0u);
}

TEST_F(Subdivision, TheCentreIsAlwaysTheAverageOfTheFourCorners) {
    UseArea(4, 4);
    PlasmaPoint(0, 0) = 8;
    PlasmaPoint(4, 0) = 16;
    PlasmaPoint(0, 4) = 40;
    PlasmaPoint(4, 4) = 101;
    PlasmaPoint(2, 2) = 77;
    SubdivideRegion(0, 0, 4, 4);
    EXPECT_EQ(PlasmaPoint(2, 2), (8 + 16 + 40 + 101) / 4);
}

// Displacements along the bottom row of a 4 x 1 area, from (0, 0) over (2, 0) to (4, 0):
// distance 4. The first draw after srand(1) is 41, the second 18467.
struct DisplacementCase {
    const char* what;
    BYTE ends;
    float factor;
    int16_t drawsBefore;
    BYTE expected;
};

void PrintTo(const DisplacementCase& c, std::ostream* out) { *out << c.what; }

class Displacement : public Subdivision, public testing::WithParamInterface<DisplacementCase> {};

TEST_P(Displacement, ClampsOutOfRangeResults) {
    const DisplacementCase& c = GetParam();
    UseArea(4, 1);
    roughnessFactor = c.factor;
    PlasmaPoint(0, 0) = c.ends;
    PlasmaPoint(4, 0) = c.ends;
    srand(1);
    for (int16_t i = 0; i < c.drawsBefore; ++i) rand();
    DisplaceMidpoint(0, 0, 2, 0, 4, 0);
    EXPECT_EQ(PlasmaPoint(2, 0), c.expected);
}

// r = 41 gives a spread of -0.49875, r = 18467 one of +0.06358.
INSTANTIATE_TEST_SUITE_P(Plasma, Displacement,
                         testing::Values(DisplacementCase{"Below0Becomes5", 0, 1.0f, 0, 5},             // 0 - 1.995
                                         DisplacementCase{"Exactly0Stays0", 1, 0.5f, 0, 0},             // 1 - 0.9975
                                         DisplacementCase{"InRangeStays", 100, 1.0f, 0, 98},            // 100 - 1.995
                                         DisplacementCase{"Exactly234Stays", 232, 10.0f, 1, 234},       // 232 + 2.54
                                         DisplacementCase{"Exactly235Becomes230", 233, 10.0f, 1, 230},  // 233 + 2.54
                                         DisplacementCase{"Above235Becomes230", 234, 10.0f, 1, 230}),   // 234 + 2.54
                         [](const testing::TestParamInfo<DisplacementCase>& info) {
                             return std::string(info.param.what);
                         });

TEST_F(Subdivision, AComputedMidpointKeepsItsValueAndDrawsNothing) {
    UseArea(4, 1);
    PlasmaPoint(2, 0) = 7;
    srand(1);
    DisplaceMidpoint(0, 0, 2, 0, 4, 0);
    EXPECT_EQ(PlasmaPoint(2, 0), 7);
    EXPECT_EQ(rand(), 41);  // the first draw after the seed is still to come
}

TEST_F(Subdivision, AMidpointThatCameOutAs0IsComputedAgainFromAnotherEdge) {
    UseArea(4, 4);
    roughnessFactor = 0.5f;
    PlasmaPoint(0, 2) = 1;
    PlasmaPoint(4, 2) = 1;
    srand(1);
    DisplaceMidpoint(0, 2, 2, 2, 4, 2);  // 1 - 0.9975: 0, not computed
    ASSERT_EQ(PlasmaPoint(2, 2), 0);
    PlasmaPoint(2, 0) = 100;
    PlasmaPoint(2, 4) = 100;
    DisplaceMidpoint(2, 0, 2, 2, 2, 4);  // r = 18467: 100 + 0.127
    EXPECT_EQ(PlasmaPoint(2, 2), 100);
    EXPECT_EQ(rand(), 6334);
}

TEST_F(Subdivision, ColumnWidthIsColumn0OfTheNextRowWhenTheWidthIsAMultipleOf4) {
    UseArea(8, 2);
    EXPECT_EQ(&PlasmaPoint(8, 0), &PlasmaPoint(0, 1));
    EXPECT_EQ(&PlasmaPoint(8, 1), &PlasmaPoint(0, 2));
    UseArea(6, 2);
    // Stride 8: column 6 lies in the row's padding.
    EXPECT_EQ(&PlasmaPoint(6, 0) + 2, &PlasmaPoint(0, 1));
}

}  // namespace
