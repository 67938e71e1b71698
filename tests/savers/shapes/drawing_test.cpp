// What each step draws: the colour sweep, the outline, the mirror images, the pens and brushes
// it leaves behind, and the restart after the polygon's 100 seconds.
#include <map>

#include "shapes_fixture.h"

using zarvo::kernel::FaultPoint;

namespace {

// The index drawn by the n-th step after a start (n from 1), from the sweep's shape alone: a
// triangle wave of period 468 over 0..234 that begins at index 1 and rises.
int16_t SweepIndex(int32_t n) {
    // The sweep stands at 1 before the first step, hence n + 1. So n = 1 gives 2, n = 233 the top
    // 234, n = 234 turns back to 233, n = 467 gives 0 and n = 468 gives 1; neither end is
    // repeated.
    int32_t t = (n + 1) % 468;
    return static_cast<int16_t>(t <= 234 ? t : 468 - t);
}

TEST_F(ShapesTest, TheFirstStepDrawsIndexTwoAndTheSweepVisitsEachEndOnce) {
    storedType = 0;
    SaverStart();
    PlaceSquare(100, 100, 100);
    std::map<int16_t, int32_t> drawn;
    // Two steps more than a period check that the sweep carries on: n = 469 and 470 must give 2
    // and 3 again.
    for (int32_t n = 1; n <= 468 + 2; ++n) {
        SaverStep();
        uint8_t entry = Pixel(150, 150);
        ASSERT_EQ(entry, kFirstAnimatedEntry + SweepIndex(n)) << "step " << n;
        // The two extra steps are left out of the tally, which would otherwise count indices 2 and
        // 3 once too often.
        if (n <= 468) ++drawn[static_cast<int16_t>(entry - kFirstAnimatedEntry)];
        if (n == 1) {
            EXPECT_EQ(entry, kFirstAnimatedEntry + 2);
        }
    }
    // The size is checked before the lookups below, because operator[] on a map inserts a missing
    // key. One period adds up as 2 ends once and 233 inner indices twice: 2 + 466 = 468.
    ASSERT_EQ(drawn.size(), 235u);
    EXPECT_EQ(drawn[234], 1);
    EXPECT_EQ(drawn[0], 1);
    EXPECT_EQ(drawn[1], 2);
    EXPECT_EQ(drawn[117], 2);
}

TEST_F(ShapesTest, TheOutlineIsInTheFillColourOrBlackByMode) {
    struct Case {
        UINT type;
        uint8_t edge;
    };
    for (Case c :
         {Case{0, kFirstAnimatedEntry + 2}, Case{1, kBlack}, Case{5, kFirstAnimatedEntry + 2}, Case{6, kBlack}}) {
        SCOPED_TRACE(c.type);
        storedType = c.type;
        SaverStart();
        PlaceSquare(100, 100, 100);
        SaverStep();
        EXPECT_EQ(Pixel(150, 150), kFirstAnimatedEntry + 2);
        // The square covers 100 to 200 both ways, so these two points lie on its left and top
        // edges while 150, 150 is well inside.
        EXPECT_EQ(Pixel(100, 150), c.edge);
        EXPECT_EQ(Pixel(150, 100), c.edge);
    }
}

TEST_F(ShapesTest, ABlackOutlineCrossesTheTrailOfEarlierDrawings) {
    storedType = 1;
    SaverStart();
    PlaceSquare(100, 100, 100);
    SaverStep();
    // The second square overlaps the first from 150 to 200, so its left edge at x = 150 runs
    // through pixels already painted. The screen is not cleared between steps, which is why 120,
    // 120 keeps index 2 while the second fill shows index 3.
    PlaceSquare(150, 150, 100);
    SaverStep();
    EXPECT_EQ(Pixel(120, 120), kFirstAnimatedEntry + 2);  // the first square's trail
    EXPECT_EQ(Pixel(150, 170), kBlack);                   // the second's outline across it
    EXPECT_EQ(Pixel(170, 170), kFirstAnimatedEntry + 3);
}

TEST_F(ShapesTest, MirroredDrawingAddsThreeImagesAndRestoresThePoints) {
    storedType = 2;
    SaverStart();
    PlaceSquare(10, 10, 20);
    // Copied before the step, since the mirror images must not leave their coordinates behind in
    // vertexPoints for the next step to start from.
    const POINT before[4] = {vertexPoints[0], vertexPoints[1], vertexPoints[2], vertexPoints[3]};
    SaverStep();
    for (int16_t i = 0; i < 4; ++i) {
        EXPECT_EQ(vertexPoints[i].x, before[i].x);
        EXPECT_EQ(vertexPoints[i].y, before[i].y);
    }
    const uint8_t colour = kFirstAnimatedEntry + 2;
    EXPECT_EQ(Pixel(20, 20), colour);              // the polygon
    EXPECT_EQ(Pixel(640 - 20, 20), colour);        // about the vertical centre line
    EXPECT_EQ(Pixel(640 - 20, 480 - 20), colour);  // through the centre point
    EXPECT_EQ(Pixel(20, 480 - 20), colour);        // about the horizontal centre line
    // Both points lie in the gaps between the four small squares, so black here shows that the
    // images are separate and nothing joins them.
    EXPECT_EQ(Pixel(320, 240), kBlack);
    EXPECT_EQ(Pixel(20, 240), kBlack);
}

TEST_F(ShapesTest, UnmirroredModesDrawOnlyThePolygon) {
    storedType = 1;
    SaverStart();
    PlaceSquare(10, 10, 20);
    SaverStep();
    EXPECT_EQ(Pixel(20, 20), kFirstAnimatedEntry + 2);
    EXPECT_EQ(Pixel(640 - 20, 20), kBlack);
    EXPECT_EQ(Pixel(640 - 20, 480 - 20), kBlack);
    EXPECT_EQ(Pixel(20, 480 - 20), kBlack);
}

TEST_F(ShapesTest, NoPenOrBrushOutlivesItsStep) {
    for (UINT type : {0u, 1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(type);
        storedType = type;
        storedVertices = 99;
        SaverStart();
        // Counted after the start, so that what the saver holds for its whole run is part of the
        // baseline and a difference can come from the steps alone. 500 steps are more than one
        // full colour sweep of 468.
        zarvo::LiveObjects started = zarvo::CountLiveObjects();
        Steps(500);
        zarvo::LiveObjects stepped = zarvo::CountLiveObjects();
        EXPECT_EQ(stepped.pens, started.pens);
        EXPECT_EQ(stepped.brushes, started.brushes);
        EXPECT_EQ(stepped.palettes, started.palettes);
        EXPECT_EQ(stepped.globalBlocks, started.globalBlocks);
    }
}

TEST_F(ShapesTest, StopClearsTheScreenAndGivesBackEverythingTheSaverHeld) {
    storedType = 3;
    SaverStart();
    PlaceSquare(100, 100, 100);
    Steps(5);
    // Without something on the screen first, finding it black after the stop would prove nothing.
    ASSERT_FALSE(ScreenIsBlack());
    SaverStop();
    EXPECT_TRUE(ScreenIsBlack());
    EXPECT_EQ(cyclerCreated, 0);
    zarvo::LiveObjects after = zarvo::CountLiveObjects();
    // The count before the start already includes saverDC, so giving it back leaves one fewer than
    // then.
    EXPECT_EQ(after.deviceContexts, beforeStart.deviceContexts - 1);  // saverDC released
    EXPECT_EQ(after.pens, beforeStart.pens);
    EXPECT_EQ(after.brushes, beforeStart.brushes);
    EXPECT_EQ(after.palettes, beforeStart.palettes);
    EXPECT_EQ(after.globalBlocks, beforeStart.globalBlocks);
}

TEST_F(ShapesTest, ARepeatedStartReusesTheCycler) {
    SaverStart();
    PaletteCycler* first = polygonCycler;
    ASSERT_NE(first, nullptr);
    zarvo::LiveObjects once = zarvo::CountLiveObjects();
    SaverStart();
    EXPECT_EQ(polygonCycler, first);
    // The same pointer alone would not reveal a second palette or memory block made and then
    // forgotten, so the live counts are compared as well.
    EXPECT_EQ(zarvo::CountLiveObjects().palettes, once.palettes);
    EXPECT_EQ(zarvo::CountLiveObjects().globalBlocks, once.globalBlocks);
}

TEST_F(ShapesTest, VerticesOneHundredOutsideModeFourDrawsNothing) {
    storedVertices = 100;
    for (UINT type : {0u, 3u}) {
        storedType = type;
        SaverStart();
        // A stored 100 ends up as no vertices at all, and the steps must cope with an empty
        // polygon without painting a pixel.
        EXPECT_EQ(vertexCount, 0);
        Steps(50);
        EXPECT_TRUE(ScreenIsBlack()) << "type " << type;
    }
}

TEST_F(ShapesTest, ThePolygonRestartsOnTheFirstStepAfterItsHundredSeconds) {
    storedType = 0;
    SaverStart();
    PlaceSquare(100, 100, 100);
    Steps(3);

    // The start at tick 1000 set the deadline to 101000. A step at exactly that tick still draws,
    // as the fourth since the start, hence index 5.
    host->SetNow(kStartTick + 100000);  // not yet later than the deadline
    SaverStep();
    EXPECT_EQ(Pixel(150, 150), kFirstAnimatedEntry + 5);

    host->SetNow(kStartTick + 100001);
    SaverStep();
    // The restarting step clears the screen and draws nothing itself; the new deadline counts from
    // its own tick, 101001 + 100000 = 201001.
    EXPECT_TRUE(ScreenIsBlack());
    EXPECT_EQ(restartDeadline, kStartTick + 100001 + 100000);

    // The square is placed again because the restart sets up a new polygon. The sweep has begun
    // afresh too, so the next step draws index 2.
    PlaceSquare(100, 100, 100);
    SaverStep();
    EXPECT_EQ(Pixel(150, 150), kFirstAnimatedEntry + 2);
}

TEST_F(ShapesTest, ADeadlineBeyondTheTickCountsWrapIsStillAhead) {
    const uint32_t nearWrap = 0xFFFFFFFFu - 50000u;  // the deadline wraps to 49999
    host->SetNow(nearWrap);
    storedType = 0;
    SaverStart();
    PlaceSquare(100, 100, 100);
    // The tick is now 4294917295, numerically far above the wrapped deadline 49999. A plain "now >
    // deadline" would restart here, and the next step would not draw index 3.
    SaverStep();
    host->SetNow(nearWrap + 60000u);  // wrapped to 9999: 40 seconds before the deadline
    SaverStep();
    EXPECT_EQ(Pixel(150, 150), kFirstAnimatedEntry + 3);
    // This wraps to 50000, one past the deadline, so the restart must come now.
    host->SetNow(nearWrap + 100001u);
    SaverStep();
    EXPECT_TRUE(ScreenIsBlack());
}

TEST_F(ShapesTest, WithoutACyclerTheSaverStillSteps) {
    // Set before SaverStart, because the start is what creates the cycler and its palette; the
    // steps then have to run with a null polygonCycler.
    host->FailCall(FaultPoint::CreatePalette);
    storedType = 3;
    SaverStart();
    EXPECT_EQ(polygonCycler, nullptr);
    Steps(10);
    zarvo::LiveObjects stepped = zarvo::CountLiveObjects();
    EXPECT_EQ(stepped.pens, beforeStart.pens);
    EXPECT_EQ(stepped.brushes, beforeStart.brushes);
}

}  // namespace
