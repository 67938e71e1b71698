// Mode 4 (Type 4 or 9, only through "control.ini"): each polygon picks its vertex count, colour
// smoothness, speed and drawing mode at random, and file values that would divide by zero are
// kept from doing so.
#include <algorithm>
#include <cstdlib>
#include <set>

#include "shapes_fixture.h"

namespace {

// Starts the saver from many seeds and collects the smallest and largest value of each random
// choice, so the tests can check both ends of a range. StartMany fills a Seen from the saver's
// globals after each SaverStart. A test must set the stored settings before calling it. A fresh
// Span has low above high, so the first Add sets both.
struct Span {
    int32_t low = 1 << 30;
    int32_t high = -(1 << 30);
    void Add(int32_t value) {
        low = std::min(low, value);
        high = std::max(high, value);
    }
};

struct Seen {
    Span count, smoothness, speed, interval;
    std::set<int32_t> modes;
};

class ModeFourTest : public ShapesTest {
protected:
    // Starts a polygon from each of many seeds and records what mode 4 chose.
    Seen StartMany(int32_t starts) {
        Seen seen;
        for (int32_t seed = 1; seed <= starts; ++seed) {
            srand(static_cast<unsigned>(seed));
            SaverStart();
            seen.count.Add(vertexCount);
            seen.smoothness.Add(colourSmoothness);
            seen.speed.Add(vertexSpeed);
            seen.interval.Add(static_cast<int32_t>(stepInterval));
            // Packs the two 0-or-1 flags back into the drawing mode: mirrored with a border is 1 *
            // 2 + 1 = 3.
            seen.modes.insert(mirrored * 2 + bordered);
            if (polygonCycler != nullptr) {
                EXPECT_EQ(polygonCycler->frequencyRange, colourSmoothness);
            }
            // The direction is drawn at random too, so only the magnitude has to match.
            for (int16_t i = 0; i < vertexCount; ++i) {
                EXPECT_EQ(std::abs(vertexVelocities[i].dx), vertexSpeed);
            }
        }
        return seen;
    }
};

TEST_F(ModeFourTest, ChoicesCoverTheirRangesAndNoMore) {
    struct Case {
        UINT type, vertices, change, speed;
        int32_t maxCount, maxSmoothness, maxSpeed;
    };
    // Each maximum follows from a remainder: 7 vertices give rand() % 7 + 2, so 2 to 8, and Change
    // 9 gives rand() % 9 + 1, so 1 to 9. Types 9 and 14 reach mode 4 because only Type % 5 counts.
    const Case cases[] = {
        {4, 7, 9, 5, 8, 9, 5},
        {9, 99, 50, 500, 100, 50, 100},  // 100 vertices still fit; the speed is limited first
        {4, 3, 120, 30, 4, 120, 30},     // the smoothness follows the stored Change, beyond 100
        {14, 2, 1, 1, 3, 1, 1},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.vertices);
        storedType = c.type;
        storedVertices = c.vertices;
        storedChange = c.change;
        storedSpeed = c.speed;
        // The exact ends must turn up, so the number of starts has to stay well above the widest
        // range, here 120 values.
        Seen seen = StartMany(1000);
        EXPECT_EQ(seen.count.low, 2);
        EXPECT_EQ(seen.count.high, c.maxCount);
        EXPECT_EQ(seen.smoothness.low, 1);
        EXPECT_EQ(seen.smoothness.high, c.maxSmoothness);
        EXPECT_EQ(seen.speed.low, 1);
        EXPECT_EQ(seen.speed.high, c.maxSpeed);
        EXPECT_EQ(seen.interval.low, 30);
        EXPECT_EQ(seen.interval.high, 59);
        EXPECT_EQ(seen.modes, (std::set<int32_t>{0, 1, 2, 3}));
    }
}

TEST_F(ModeFourTest, ZeroDivisorsGiveTheLowestChoice) {
    struct Case {
        UINT vertices, change, speed;
        int32_t maxCount, maxSmoothness, maxSpeed;
    };
    const Case cases[] = {
        {0, 18, 4, 2, 18, 4},                              // Vertices % 100 is 0
        {100, 18, 4, 2, 18, 4}, {65535, 18, 4, 2, 18, 4},  // reads -1: one vertex, so two are chosen
        {5, 0, 4, 6, 1, 4},                                // Change 0
        {5, 65535, 4, 6, 1, 4},                            // Change reads -1
        {5, 18, 0, 6, 18, 1},                              // Speed 0
    };
    for (Case c : cases) {
        SCOPED_TRACE(testing::Message() << c.vertices << " " << c.change << " " << c.speed);
        storedType = 4;
        storedVertices = c.vertices;
        storedChange = c.change;
        storedSpeed = c.speed;
        Seen seen = StartMany(200);
        EXPECT_EQ(seen.count.high, c.maxCount);
        EXPECT_EQ(seen.smoothness.low, 1);
        EXPECT_EQ(seen.smoothness.high, c.maxSmoothness);
        EXPECT_EQ(seen.speed.low, 1);
        EXPECT_EQ(seen.speed.high, c.maxSpeed);
        // Draws with the last start's choices, so that these extreme settings also go through the
        // stepping code.
        Steps(20);
    }
}

TEST_F(ModeFourTest, AChangeThatReadsMinus32768StillGivesAPositiveSmoothness) {
    storedType = 4;
    storedChange = 32768;
    Seen seen = StartMany(300);
    // With thousands of possible values, 300 starts need not hit either end, so these are bounds.
    // The last one shows that mode 4 is not held to the smoothness limit of 100 that the other
    // modes have.
    EXPECT_GE(seen.smoothness.low, 1);
    EXPECT_LE(seen.smoothness.high, 32767);
    EXPECT_GT(seen.smoothness.high, 100);
}

TEST_F(ModeFourTest, TheLargestPolygonRunsMirroredWithinItsArrays) {
    storedType = 4;
    storedVertices = 99;
    storedSpeed = 100;
    // Looks for a seed that draws 98 + 2 = 100 vertices and a mirrored mode, about one start in
    // 198. The break leaves that polygon in the globals for the steps below.
    for (int32_t seed = 1; seed <= 1000; ++seed) {
        srand(static_cast<unsigned>(seed));
        SaverStart();
        if (vertexCount == kMaxVertices && mirrored) break;
    }
    ASSERT_EQ(vertexCount, kMaxVertices);
    ASSERT_TRUE(mirrored);
    Steps(50);
    EXPECT_FALSE(ScreenIsBlack());
}

}  // namespace
