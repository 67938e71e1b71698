// The Cyclics step: the colour walk, the eraser a trail length behind, the pulsing width, the end
// of a picture, and the stop.
#include <cmath>
#include <vector>

#include "trails_fixture.h"

using zarvo::kernel::FaultPoint;

namespace trails_test {
namespace {

class CyclicDrawing : public TrailsTest {
protected:
    // Starts a picture from seed whose mirror flag is as asked.
    static void StartPictureWithMirrors(int16_t mirrors) {
        for (uint32_t seed = 1;; ++seed) {
            srand(seed);
            ClearSaverScreen();
            SaverStart();
            if (mirrorImages == mirrors) return;
        }
    }
};

TEST_F(CyclicDrawing, TheColourWalksUpToTheLastEntryAndBackToTheFirst) {
    StartSaver();
    std::vector<int16_t> expected;
    for (int16_t i = 1; i <= 234; ++i) expected.push_back(i);
    for (int16_t i = 233; i >= 0; --i) expected.push_back(i);
    expected.push_back(1);
    expected.push_back(2);

    std::vector<int16_t> walked;
    for (size_t s = 0; s < expected.size(); ++s) {
        SaverStep();
        walked.push_back(colourIndex);
    }
    EXPECT_EQ(walked, expected);

    // The newest segments are drawn in the walk's entry, which the palette device shows as its
    // realised system entry.
    int32_t seen = 0;
    for (int16_t k = 0; k < pointCount; ++k) {
        const CyclicPoint& p = drawCurve.points[k];
        if (p.x < 0 || p.y < 0 || p.x >= clientWidth || p.y >= clientHeight) continue;
        EXPECT_EQ(PixelAt(p.x, p.y), SystemIndexOf(2));
        ++seen;
    }
    EXPECT_GT(seen, 0);
}

// The eraser starts on step tailSteps + 2 and from then on stands where the draw curve stood
// tailSteps + 1 steps earlier; with TailLength 100 it never moves.
TEST_F(CyclicDrawing, TheEraserStartsOnItsStepAndRetracesTheDrawCurve) {
    struct Case {
        UINT tailLength;
        int firstEraseStep;  // 0: never
    };
    const Case cases[] = {{1, 5}, {2, 8}, {0, 2}, {99, 299}, {100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "TailLength " << c.tailLength);
        UseHost({.width = 320, .height = 240});
        Store("TailLength", c.tailLength);
        Store("PenWidth", 2);
        StartSaver();
        ASSERT_EQ(tailSteps, static_cast<int16_t>(c.tailLength * 3));

        std::vector<CyclicCurve> drawn = {drawCurve};  // drawn[s]: the draw curve after step s
        const float unmovedAngle = eraseCurve.a;
        int firstErase = 0;
        for (int s = 1; s <= 400; ++s) {
            SaverStep();
            drawn.push_back(drawCurve);
            if (firstErase == 0 && eraseCurve.a != unmovedAngle) firstErase = s;
            if (firstErase == 0) continue;
            const CyclicCurve& behind = drawn[static_cast<size_t>(s - (tailSteps + 1))];
            for (int16_t k = 0; k < pointCount; ++k) {
                ASSERT_EQ(eraseCurve.points[k].x, behind.points[k].x) << "step " << s;
                ASSERT_EQ(eraseCurve.points[k].y, behind.points[k].y) << "step " << s;
                ASSERT_EQ(eraseCurve.points[k].previousX, behind.points[k].previousX) << "step " << s;
                ASSERT_EQ(eraseCurve.points[k].previousY, behind.points[k].previousY) << "step " << s;
            }
        }
        EXPECT_EQ(firstErase, c.firstEraseStep);
        if (c.firstEraseStep == 0) {
            EXPECT_EQ(eraseDelay, 400);
        }
        DestroyWindow(window);
    }
}

// With TailLength 1 a trail is the last four segments: whatever else the draw curve drew has
// been blackened again. Redrawing just those four steps' segments on a black screen with the
// same pen width covers every pixel that is not black.
TEST_F(CyclicDrawing, OnlyTheLastFourSegmentsOfATrailRemain) {
    Store("TailLength", 1);
    Store("Cyclics", 9);
    Store("PenWidth", 3);
    StartSaver();
    for (int16_t mirrors : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "mirror images " << mirrors);
        StartPictureWithMirrors(mirrors);
        std::vector<CyclicCurve> drawn = {drawCurve};
        for (int s = 1; s <= 60; ++s) {
            SaverStep();
            drawn.push_back(drawCurve);
        }
        const std::vector<uint8_t> trail = Screen();
        ASSERT_FALSE(AllBlack(trail));

        ClearSaverScreen();
        SelectObject(saverDC, CreatePen(PS_SOLID, 3, RGB(255, 255, 255)));
        for (size_t s = drawn.size() - 4; s < drawn.size(); ++s) DrawCurve(drawn[s]);
        DeleteObject(SelectObject(saverDC, GetStockObject(BLACK_PEN)));
        const std::vector<uint8_t> lastFour = Screen();

        size_t stray = 0;
        for (size_t i = 0; i < trail.size(); ++i) stray += trail[i] != 0 && lastFour[i] == 0 ? 1 : 0;
        EXPECT_EQ(stray, 0u) << "pixels left outside the last four segments";

        // And the earlier segments were drawn somewhere else: erasing really took them away.
        ClearSaverScreen();
        SelectObject(saverDC, CreatePen(PS_SOLID, 3, RGB(255, 255, 255)));
        for (size_t s = 1; s < drawn.size() - 4; ++s) DrawCurve(drawn[s]);
        DeleteObject(SelectObject(saverDC, GetStockObject(BLACK_PEN)));
        const std::vector<uint8_t> earlier = Screen();
        size_t erased = 0;
        for (size_t i = 0; i < trail.size(); ++i) erased += earlier[i] != 0 && lastFour[i] == 0 ? 1 : 0;
        EXPECT_GT(erased, 0u);
    }
}

TEST_F(CyclicDrawing, PenWidthZeroPulsesBetweenSeventyAndOneHundredForty) {
    Store("PenWidth", 0);
    StartSaver();
    ASSERT_EQ(pulseWidth, 1);
    float angle = 0.0f;
    int16_t narrowest = 1000, widest = 0;
    for (int s = 0; s < 600; ++s) {
        SaverStep();
        angle = pulseSpeed + angle;
        const int16_t width = static_cast<int16_t>(std::trunc(std::fabs(std::sin(static_cast<double>(angle)) * 70.0)) +
                                                   70);
        ASSERT_EQ(penWidth, width) << "step " << s;
        narrowest = std::min(narrowest, penWidth);
        widest = std::max(widest, penWidth);
    }
    EXPECT_GE(narrowest, 70);
    EXPECT_LE(widest, 140);
    EXPECT_LT(narrowest, widest);
}

TEST_F(CyclicDrawing, AnyOtherPenWidthDrawsWithExactlyThatWidth) {
    for (UINT width : {1u, 7u, 200u, 350u}) {
        Store("PenWidth", width);
        StartSaver();
        EXPECT_EQ(pulseWidth, 0);
        Steps(50);
        EXPECT_EQ(penWidth, static_cast<int16_t>(width));
        DestroyWindow(window);
    }
}

// The deadline is passed only once the tick count lies beyond it; then the same step clears the
// screen and starts a new picture on the same cycler, with every cycler setting taken again.
TEST_F(CyclicDrawing, APictureEndsAfterItsDeadlineAndTheNextReusesTheCycler) {
    Store("Effect", 1);
    Store("Tweak", 7);
    Store("Shifted", 0);
    StartSaver();
    PaletteCycler* const cycler = saverCycler;
    ASSERT_NE(cycler, nullptr);
    EXPECT_EQ(cycler->regenerationPeriodMs, 7000u);
    EXPECT_EQ(cycler->shifted, 0);
    const zarvo::LiveObjects before = zarvo::CountLiveObjects();

    Steps(20);
    host->SetNow(restartDeadline);
    SaverStep();
    EXPECT_EQ(colourIndex, 21) << "no restart while the tick count equals the deadline";
    ASSERT_FALSE(AllBlack(Screen()));

    storedTweak = 9;
    saverShifted = 1;
    const DWORD passed = restartDeadline + 1;
    host->SetNow(passed);
    SaverStep();
    EXPECT_TRUE(AllBlack(Screen()));
    EXPECT_EQ(colourIndex, 0);
    EXPECT_EQ(eraseDelay, 0);
    EXPECT_EQ(restartPending, 0);
    EXPECT_GE(restartDeadline, passed + 20000);
    EXPECT_EQ(saverCycler, cycler);
    EXPECT_EQ(storedEffect, 1);
    EXPECT_EQ(cycler->regenerationPeriodMs, 9000u);
    EXPECT_EQ(cycler->shifted, 1);
    const zarvo::LiveObjects after = zarvo::CountLiveObjects();
    EXPECT_EQ(after.palettes, before.palettes);
    EXPECT_EQ(after.globalBlocks, before.globalBlocks);
    EXPECT_EQ(after.pens, before.pens);

    SaverStep();
    EXPECT_FALSE(AllBlack(Screen())) << "the new picture draws from the following step";
}

// A second erase of the window runs the start sequence again: the same cycler, read anew from
// the settings, and no second palette, memory block or device context.
TEST_F(CyclicDrawing, ASecondEraseStartsAPictureOnTheSameCycler) {
    StartSaver();
    Steps(30);
    PaletteCycler* const cycler = saverCycler;
    const zarvo::LiveObjects before = zarvo::CountLiveObjects();
    Store("Cyclics", 12);
    Store("Tweak", 3);
    SendMessage(window, WM_ERASEBKGND, 0, 0);
    EXPECT_TRUE(AllBlack(Screen()));
    EXPECT_EQ(saverCycler, cycler);
    EXPECT_EQ(pointCount, 12);
    EXPECT_EQ(cycler->regenerationPeriodMs, 3000u);
    EXPECT_EQ(colourIndex, 0);
    const zarvo::LiveObjects after = zarvo::CountLiveObjects();
    EXPECT_EQ(after.palettes, before.palettes);
    EXPECT_EQ(after.globalBlocks, before.globalBlocks);
    EXPECT_EQ(after.deviceContexts, before.deviceContexts);
}

// A deadline computed just before the tick count wraps round lies numerically below it, yet is
// still in the future: the picture runs its full life.
TEST_F(CyclicDrawing, ADeadlineBeyondTheTickCountWrapIsStillAhead) {
    UseHost({.startTick = 0xFFFFFFFFu - 5000u});
    StartSaver();
    ASSERT_LT(restartDeadline, GetTickCount());
    Steps(10);
    EXPECT_EQ(colourIndex, 10);
    host->SetNow(restartDeadline - 1);
    SaverStep();
    EXPECT_EQ(colourIndex, 11);
    host->SetNow(restartDeadline + 1);
    SaverStep();
    EXPECT_EQ(colourIndex, 0);
}

TEST_F(CyclicDrawing, PensLiveOnlyWithinAStep) {
    Store("TailLength", 1);
    StartSaver();
    const HGDIOBJ blackPen = GetStockObject(BLACK_PEN);
    for (int s = 0; s < 10; ++s) {
        SaverStep();
        EXPECT_EQ(zarvo::CountLiveObjects().pens, 0u) << "step " << s;
        EXPECT_EQ(SelectObject(saverDC, blackPen), blackPen);
    }
}

// The stop leaves the screen black, the palette of before the start realised, and nothing alive;
// also when the cycler could not be had.
TEST_F(CyclicDrawing, TheStopLeavesABlackScreenThePreviousPaletteAndNothingAlive) {
    for (bool withoutPalette : {false, true}) {
        SCOPED_TRACE(withoutPalette ? "without a palette" : "with the cycler");
        UseHost({});
        if (withoutPalette) host->FailCall(FaultPoint::CreatePalette);
        const HDC desktop = GetDC(GetDesktopWindow());
        PALETTEENTRY original[256];
        ASSERT_EQ(GetSystemPaletteEntries(desktop, 0, 256, original), 256);
        ReleaseDC(GetDesktopWindow(), desktop);

        Store("PenWidth", 0);
        StartSaver();
        // Without the saver's palette only the walk's first entries have a colour of their own
        // (those of the default palette); later ones draw its entry 0, black.
        Steps(5);
        ASSERT_FALSE(AllBlack(Screen()));
        Steps(35);
        if (!withoutPalette) {
            PALETTEENTRY animated[256];
            GetSystemPaletteEntries(saverDC, 0, 256, animated);
            int32_t changed = 0;
            for (int i = 0; i < 256; ++i) changed += animated[i].peRed != original[i].peRed ? 1 : 0;
            ASSERT_GT(changed, 0) << "the cycler animates the system palette while it runs";
        }
        ASSERT_TRUE(DestroyWindow(window));

        EXPECT_TRUE(AllBlack(Screen()));
        EXPECT_EQ(cyclerCreated, 0);
        const HDC after = GetDC(GetDesktopWindow());
        PALETTEENTRY restored[256];
        ASSERT_EQ(GetSystemPaletteEntries(after, 0, 256, restored), 256);
        ReleaseDC(GetDesktopWindow(), after);
        for (int i = 0; i < 256; ++i) {
            EXPECT_EQ(restored[i].peRed, original[i].peRed) << "entry " << i;
            EXPECT_EQ(restored[i].peGreen, original[i].peGreen) << "entry " << i;
            EXPECT_EQ(restored[i].peBlue, original[i].peBlue) << "entry " << i;
        }
        const zarvo::LiveObjects live = zarvo::CountLiveObjects();
        EXPECT_EQ(live.pens, 0u);
        EXPECT_EQ(live.brushes, 0u);
        EXPECT_EQ(live.palettes, 0u);
        EXPECT_EQ(live.deviceContexts, 0u);
        EXPECT_EQ(live.globalBlocks, 0u);
        EXPECT_EQ(live.timers, 0u);
    }
}

}  // namespace
}  // namespace trails_test
