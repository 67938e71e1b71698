// What the steps draw: the three passes over the screen against the model's painting, column W,
// the pause after a finished picture, the display with fewer than 8 bits per pixel, and the stop.
#include <algorithm>

#include "moire_fixture.h"

namespace {

// The first picture starts drawing at the first step and, after all three passes, shows every
// pixel but column W at full resolution; column W keeps the colour of the 8-pixel pass. The
// widths make W = 159 (inside a block) and W = 160 (a block of its own, which shows index 0).
class WholePicture : public MoireTest, public testing::WithParamInterface<std::pair<int16_t, int16_t>> {
protected:
    void SetUp() override { SetUpScreen(GetParam().first, GetParam().second); }
};

TEST_P(WholePicture, ThePassesPaintTheModelsPicture) {
    for (UINT type : {0u, 6u, 8u, 10u, 14u, 16u, 19u}) {
        SCOPED_TRACE(type);
        patternConfig.type = type;
        patternConfig.waves = 3;
        patternConfig.delay = 0;
        ASSERT_TRUE(SaverStart());
        ClearSaverScreen();
        const model::Picture p = SaverPicture(true);
        const bool alternate = patternProgress.alternate != 0;

        SaverStep();
        EXPECT_EQ(patternProgress.row, 16u);
        EXPECT_EQ(patternCycler->keepWave, 1);
        Steps(StepsPerPicture() - 1);
        EXPECT_EQ(ShownScreen(), PaintedPicture(p, alternate, 1));
        if (lastColumn % 8 == 0) {
            EXPECT_EQ(Pixel(lastColumn, 0), kFirstAnimatedEntry);
        }
        // The next picture is ready and waits for its time.
        EXPECT_EQ(patternProgress.row, 0u);
        EXPECT_EQ(patternProgress.blockSize, 16u);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WholePicture,
                         testing::Values(std::pair<int16_t, int16_t>{160, 120}, std::pair<int16_t, int16_t>{161, 97}));

// With "Delay" 0 the next picture starts at the step after the final row of the last; otherwise
// it waits Delay seconds, while the cycler may change the wave.
TEST_F(MoireTest, AFinishedPictureStaysForTheImageDuration) {
    for (UINT delay : {0u, 2u}) {
        SCOPED_TRACE(delay);
        patternConfig.delay = delay;
        patternConfig.type = 3;
        ASSERT_TRUE(SaverStart());
        const DWORD now = GetTickCount();
        Steps(StepsPerPicture());
        EXPECT_EQ(patternProgress.nextImageTick, now + 1000 * delay);
        if (delay > 0) {
            host->SetNow(now + 1000 * delay - 1);
            SaverStep();
            EXPECT_EQ(patternProgress.row, 0u);
            EXPECT_EQ(patternCycler->keepWave, 0);
            host->SetNow(now + 1000 * delay);
        }
        SaverStep();
        EXPECT_EQ(patternProgress.row, 16u);
        EXPECT_EQ(patternCycler->keepWave, 1);
        host->SetNow(now);
    }
}

// Values beyond a signed 16-bit number, which only a hand-edited file holds, pause as long.
TEST_F(MoireTest, ADelayOf32768SecondsOrMorePausesAsLong) {
    for (UINT delay : {32767u, 32768u, 65535u}) {
        SCOPED_TRACE(delay);
        TearDown();
        SetUp();
        patternConfig.delay = delay;
        patternConfig.type = 3;
        ASSERT_TRUE(SaverStart());
        const DWORD now = GetTickCount();
        Steps(StepsPerPicture());
        EXPECT_EQ(patternProgress.nextImageTick, now + 1000u * delay);
        host->SetNow(now + 1000u * delay - 1);
        SaverStep();
        EXPECT_EQ(patternProgress.row, 0u);
        host->SetNow(now + 1000u * delay);
        SaverStep();
        EXPECT_EQ(patternProgress.row, 16u);
    }
}

// The final pass paints 2 x 2 blocks, in their top-left pixel's colour, when the cycler says the
// display has fewer than 8 bits per pixel; the bitmap is never used, so odd columns and rows
// show their block's colour and not their own value.
TEST_F(MoireTest, ALowColourDisplayEndsWithTwoByTwoBlocks) {
    patternConfig.type = 12;
    ASSERT_TRUE(SaverStart());
    patternCycler->lowColour = 1;
    const model::Picture p = SaverPicture(true);
    const bool alternate = patternProgress.alternate != 0;
    Steps(StepsPerPicture(true));
    EXPECT_EQ(ShownScreen(), PaintedPicture(p, alternate, 2));
    EXPECT_NE(PaintedPicture(p, alternate, 2), PaintedPicture(p, alternate, 1));
    EXPECT_EQ(patternProgress.blockSize, 16u);
}

TEST_F(MoireTest, OnASixteenColourDisplayThePassesAreSixteenEightAndTwo) {
    SetUpScreen(160, 120, zarvo::host::DeviceKind::Vga4);
    patternConfig.type = 0;
    ASSERT_TRUE(SaverStart());
    ASSERT_NE(patternCycler, nullptr);
    EXPECT_EQ(patternCycler->lowColour, 1);
    Steps(lastRow / 16 + 1);
    EXPECT_EQ(patternProgress.blockSize, 8u);
    Steps(lastRow / 8 + 1);
    EXPECT_EQ(patternProgress.blockSize, 2u);
    Steps(1);
    EXPECT_EQ(patternProgress.row, 2u);
    Steps(lastRow / 2);
    EXPECT_EQ(patternProgress.blockSize, 16u);
    EXPECT_EQ(patternProgress.row, 0u);
    for (int32_t y = 0; y < clientHeight; y += 2) {
        for (int32_t x = 0; x < clientWidth; x += 2) {
            ASSERT_EQ(Pixel(x + 1, y), Pixel(x, y)) << x << "," << y;
            ASSERT_EQ(Pixel(x, y + 1), Pixel(x, y)) << x << "," << y;
        }
    }
}

TEST_F(MoireTest, StepsHoldNoBrushAndStopGivesBackEverything) {
    patternConfig.type = 7;
    patternConfig.delay = 0;
    ASSERT_TRUE(SaverStart());
    const zarvo::LiveObjects started = zarvo::CountLiveObjects();
    Steps(2 * StepsPerPicture());
    EXPECT_EQ(zarvo::CountLiveObjects().brushes, started.brushes);
    EXPECT_EQ(zarvo::CountLiveObjects().localBlocks, started.localBlocks);
    ASSERT_FALSE(ScreenIsBlack());

    SaverStop();
    EXPECT_TRUE(ScreenIsBlack());
    EXPECT_EQ(patternProgress.buffersAllocated, 0);
    EXPECT_EQ(patternCycler, nullptr);
    const zarvo::LiveObjects after = zarvo::CountLiveObjects();
    EXPECT_EQ(after.deviceContexts, beforeStart.deviceContexts - 1);  // saverDC released
    EXPECT_EQ(after.localBlocks, beforeStart.localBlocks);
    EXPECT_EQ(after.globalBlocks, beforeStart.globalBlocks);
    EXPECT_EQ(after.palettes, beforeStart.palettes);
    EXPECT_EQ(after.brushes, beforeStart.brushes);
    // The fixture's teardown stops once more; that one must find nothing to give back.
    saverDC = GetDC(drawWindow);
}

// A client area without pixels has no row to draw: steps only tick the cycler.
TEST_F(MoireTest, AClientAreaWithoutPixelsDrawsNothing) {
    for (std::pair<int16_t, int16_t> size :
         {std::pair<int16_t, int16_t>{160, 0}, std::pair<int16_t, int16_t>{0, 120}}) {
        clientWidth = size.first;
        clientHeight = size.second;
        patternConfig.type = 14;
        ASSERT_TRUE(SaverStart());
        Steps(100);
        EXPECT_EQ(patternProgress.row, 0u);
        zarvo::gdi::PresentIfDirty();  // nothing drawn: no frame, or a black one
        EXPECT_EQ(screen, std::vector<uint8_t>(screen.size(), kBlack));
    }
}

}  // namespace
