// Starting a picture, a failed allocation and the stop.
#include <cstdlib>
#include <string>

#include "plasma_fixture.h"

using zarvo::kernel::FaultPoint;

namespace {

using Picture = PlasmaTest;

// Checks what starting a picture leaves in the pixel buffer and header, how the settings arrive,
// and what remains after a failed allocation or a stop. The tests call the saver's functions
// directly on its global state, which the fixture sets up for a 64 x 48 screen unless a test asks
// for another. Buffer sizes follow one rule throughout: the stride times three rows more than the
// picture's height.
TEST_F(Picture, AStartLeavesOnlyTheFourCornerSeedsAndTheWholeAreaOnTheStack) {
    SetUpScreen(640, 480);
    ASSERT_TRUE(StartPlasmaImage());

    ASSERT_EQ(regionStack.count, 1);
    EXPECT_EQ(regionStack.regions[0].x1, 640);
    EXPECT_EQ(regionStack.regions[0].y1, 480);
    ASSERT_EQ(plasmaImage.stride, 640u);
    // Point (640, 0) is the byte of point (0, 1), and (640, 480) that of (0, 481).
    const uint32_t corners[] = {0, 640, 481 * 640, 480 * 640};
    // 483 rows are the 480 of the picture and three more.
    const uint32_t size = 640 * 483;
    for (uint32_t offset = 0; offset < size; ++offset) {
        const bool corner = offset == corners[0] || offset == corners[1] || offset == corners[2] ||
                            offset == corners[3];
        // The seeds are skipped, not compared, so their values are left open here.
        if (!corner) {
            ASSERT_EQ(plasmaImage.pixels[offset], 0) << "offset " << offset;
        }
    }
    // Compares addresses: x = 640 is one past the row, so it runs into the first byte of the next
    // one.
    EXPECT_EQ(&PlasmaPoint(640, 0), &PlasmaPoint(0, 1));

    const BITMAPINFOHEADER& header = plasmaImage.header->bmiHeader;
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, 640);
    EXPECT_EQ(header.biHeight, 480);
    EXPECT_EQ(header.biBitCount, 8);
    EXPECT_EQ(header.biClrUsed, 235u);
    // The colour table starts right behind the 40-byte header and holds 16-bit palette indices
    // instead of colours. Entry i being i means that a pixel value selects the palette entry of
    // the same number.
    const WORD* table = reinterpret_cast<const WORD*>(reinterpret_cast<const BYTE*>(plasmaImage.header) + 40);
    for (WORD i = 0; i < 235; ++i) ASSERT_EQ(table[i], i);
}

TEST_F(Picture, ALaterStartClearsTheBufferItAlreadyHas) {
    ASSERT_TRUE(StartPlasmaImage());
    const HGLOBAL block = plasmaImage.pixelBlock;
    // 51 rows are the height of 48 and the three extra ones, so every byte of the buffer is dirty
    // before the second start.
    for (uint32_t i = 0; i < plasmaImage.stride * 51; ++i) plasmaImage.pixels[i] = 9;
    ASSERT_TRUE(StartPlasmaImage());
    EXPECT_EQ(plasmaImage.pixelBlock, block);
    EXPECT_EQ(PlasmaPoint(5, 5), 0);
    EXPECT_EQ(PlasmaPoint(63, 50), 0);  // the rows past the height are cleared too
}

TEST_F(Picture, SettingsReachTheCyclerAndThePacing) {
    roughness = 1;
    imageDuration = 600;
    paletteDuration = 7;
    animationSpeed = 120;
    saverShifted = 0;
    ASSERT_TRUE(StartPlasmaImage());
    // One step of roughness is worth 0.05, and durations given in seconds become milliseconds: 600
    // turns into 600000, more than 16 bits can hold.
    EXPECT_EQ(roughnessFactor, 0.05f);
    EXPECT_EQ(imageDurationMs, 600000);
    EXPECT_EQ(stepInterval, 120u);
    ASSERT_NE(plasmaCycler, nullptr);
    EXPECT_EQ(plasmaCycler->regenerationPeriodMs, 7000u);
    EXPECT_EQ(plasmaCycler->shifted, 0);
    EXPECT_EQ(plasmaCycler->keepWave, 0);
}

TEST_F(Picture, Roughness100DrawsItsFactorFirstForEveryPicture) {
    roughness = 100;
    srand(1);  // 41 % 60 + 20 = 61
    ASSERT_TRUE(StartPlasmaImage());
    EXPECT_EQ(roughnessFactor, static_cast<float>(61 * 0.05));
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(StartPlasmaImage());
        // The remainder by 60 plus 20 runs from 20 to 79, which times 0.05 gives 1.0 to 3.95.
        EXPECT_GE(roughnessFactor, 1.0f);
        EXPECT_LE(roughnessFactor, 3.95f);
    }
}

TEST_F(Picture, ARestartOnAnotherScreenSizeGetsBuffersOfThatSize) {
    ASSERT_TRUE(StartPlasmaImage());
    // The size changes without a stop in between, so the start itself must notice that its buffers
    // no longer fit. The new block has 96 + 3 = 99 rows of 128 bytes.
    clientWidth = 128;
    clientHeight = 96;
    ASSERT_TRUE(StartPlasmaImage());
    EXPECT_EQ(plasmaImage.stride, 128u);
    EXPECT_EQ(GlobalSize(plasmaImage.pixelBlock), 128u * 99);
    EXPECT_EQ(plasmaImage.header->bmiHeader.biWidth, 128);
}

TEST_F(Picture, WithoutACyclerThePictureIsComputedAndShownInFixedColours) {
    host->FailCall(FaultPoint::CreatePalette);
    ASSERT_TRUE(StartPlasmaImage());
    EXPECT_EQ(plasmaCycler, nullptr);
    while (!imageExpired) SaverStep();
    EXPECT_EQ(regionStack.count, 0);
    EXPECT_NE(PlasmaPoint(32, 24), 0);
    SaverStep();  // the next picture starts, and asks for a cycler again
    // One call is the failed one of the first start and one belongs to the next picture; the steps
    // between them do not ask again.
    EXPECT_EQ(host->CallCount(FaultPoint::CreatePalette), 2u);
}

class FailedAllocation : public PlasmaTest, public testing::WithParamInterface<FaultPoint> {};

TEST_P(FailedAllocation, LeavesTheScreenBlackHoldsNoBufferAndTriesAgainAtTheNextStart) {
    plasmaCycler = CreatePaletteCycler(saverDC);  // the start reuses it
    // Counted after the cycler exists, so that its objects are on both sides of the comparison and
    // only the start's own allocations can make a difference.
    const zarvo::LiveObjects before = zarvo::CountLiveObjects();
    host->FailCall(GetParam());
    testing::internal::CaptureStderr();
    EXPECT_EQ(StartPlasmaImage(), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Could not allocate buffers"), std::string::npos);

    EXPECT_EQ(buffersAllocated, 0);
    const zarvo::LiveObjects after = zarvo::CountLiveObjects();
    // Holds whichever of the two allocations fails: a block obtained before the failure has to be
    // given back.
    EXPECT_EQ(after.globalBlocks, before.globalBlocks);
    EXPECT_EQ(after.localBlocks, before.localBlocks);

    ClearSaverScreen();
    // Fifty ticks of 55 ms go beyond the 2000 ms after which a growing first picture is shown
    // again, so a step without buffers has had every occasion to draw.
    for (int tick = 0; tick < 50; ++tick) {
        host->SetNow(1000 + 55 * tick);
        for (int step = 0; step < 5; ++step) SaverStep();
    }
    for (uint8_t pixel : ShownScreen()) ASSERT_EQ(pixel, 0);

    host->ClearFailures();
    EXPECT_TRUE(StartPlasmaImage());
    EXPECT_EQ(buffersAllocated, 1);
}

INSTANTIATE_TEST_SUITE_P(Plasma, FailedAllocation, testing::Values(FaultPoint::GlobalAlloc, FaultPoint::LocalAlloc),
                         [](const auto& info) { return std::string(zarvo::kernel::FaultName(info.param)); });

TEST_F(Picture, StopFreesEverythingAndLeavesTheScreenBlack) {
    const zarvo::LiveObjects before = zarvo::CountLiveObjects();
    ASSERT_TRUE(StartPlasmaImage());
    for (int step = 0; step < 40; ++step) SaverStep();
    const std::vector<uint8_t> shown = ShownScreen();
    // Makes sure something was visible, as the check for black after the stop would otherwise
    // prove nothing.
    ASSERT_NE(shown, std::vector<uint8_t>(shown.size(), 0));

    // The fixture's TearDown calls SaverStop again, so a stop must also cope with having nothing
    // left to free.
    SaverStop();
    const zarvo::LiveObjects after = zarvo::CountLiveObjects();
    EXPECT_EQ(after.globalBlocks, before.globalBlocks);
    EXPECT_EQ(after.localBlocks, before.localBlocks);
    EXPECT_EQ(after.palettes, before.palettes);
    // The fixture obtained saverDC before the first count, hence one context fewer than before.
    EXPECT_EQ(after.deviceContexts, before.deviceContexts - 1);  // saverDC was released
    EXPECT_EQ(buffersAllocated, 0);
    EXPECT_EQ(plasmaCycler, nullptr);
    for (uint8_t pixel : ShownScreen()) ASSERT_EQ(pixel, 0);
}

}  // namespace
