// The buffers: what a failed allocation leaves (nothing held, a black screen, a later start that
// tries again, a stop that still clears and releases), the one-row bitmap's header, and starts that
// come with another size or another device context.
#include <cstring>
#include <string>

#include "moire_fixture.h"

using zarvo::kernel::FaultPoint;

namespace {

class FailedAllocation : public MoireTest, public testing::WithParamInterface<uint32_t> {};

// Each of the four local blocks in turn is refused.
TEST_P(FailedAllocation, HoldsNothingDrawsNothingAndTriesAgainAtTheNextStart) {
    host->FailCall(FaultPoint::LocalAlloc, GetParam());
    testing::internal::CaptureStderr();
    EXPECT_EQ(SaverStart(), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Could not allocate buffers"), std::string::npos);
    EXPECT_EQ(patternProgress.buffersAllocated, 0);
    EXPECT_EQ(patternCycler, nullptr);
    const zarvo::LiveObjects failed = zarvo::CountLiveObjects();
    EXPECT_EQ(failed.localBlocks, beforeStart.localBlocks);
    EXPECT_EQ(failed.globalBlocks, beforeStart.globalBlocks);
    EXPECT_EQ(failed.palettes, beforeStart.palettes);
    Steps(50);
    EXPECT_TRUE(ScreenIsBlack());

    host->ClearFailures();
    EXPECT_EQ(SaverStart(), 1);
    EXPECT_EQ(patternProgress.buffersAllocated, 1);
    Steps(5);
    EXPECT_FALSE(ScreenIsBlack());
}

INSTANTIATE_TEST_SUITE_P(EachBuffer, FailedAllocation, testing::Values(1u, 2u, 3u, 4u));

TEST_F(MoireTest, AStopAfterAFailedAllocationClearsTheScreenAndReleasesTheContext) {
    host->FailCall(FaultPoint::LocalAlloc);
    EXPECT_EQ(SaverStart(), 0);
    PatBlt(saverDC, 0, 0, clientWidth, clientHeight, WHITENESS);
    SaverStop();
    EXPECT_TRUE(ScreenIsBlack());
    const zarvo::LiveObjects after = zarvo::CountLiveObjects();
    EXPECT_EQ(after.deviceContexts, beforeStart.deviceContexts - 1);
    EXPECT_EQ(after.localBlocks, beforeStart.localBlocks);
    EXPECT_EQ(after.globalBlocks, beforeStart.globalBlocks);
    EXPECT_EQ(after.palettes, beforeStart.palettes);
    saverDC = GetDC(drawWindow);  // for the fixture's own stop
}

// A width whose profile would need more than 65535 bytes gets no block at all, rather than a
// smaller one that the profile would run past.
TEST_F(MoireTest, AWidthBeyondTheLocalHeapsBlocksIsAFailedAllocation) {
    clientWidth = 32767;
    testing::internal::CaptureStderr();
    EXPECT_EQ(SaverStart(), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Could not allocate buffers"), std::string::npos);
    EXPECT_EQ(zarvo::CountLiveObjects().localBlocks, beforeStart.localBlocks);
}

TEST_F(MoireTest, TheRowBitmapNamesThePaletteIndicesInOrder) {
    ASSERT_TRUE(SaverStart());
    BITMAPINFOHEADER header;
    std::memcpy(&header, PatternBitmapInfo, sizeof header);
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, 160);
    EXPECT_EQ(header.biHeight, 1);
    EXPECT_EQ(header.biPlanes, 1);
    EXPECT_EQ(header.biBitCount, 8);
    EXPECT_EQ(header.biCompression, BI_RGB);
    EXPECT_EQ(header.biSizeImage, 0u);
    EXPECT_EQ(header.biClrUsed, 235u);
    EXPECT_EQ(header.biClrImportant, 0u);
    for (uint16_t k = 0; k < 235; ++k) {
        uint16_t index;
        std::memcpy(&index, PatternBitmapInfo + 40 + 2 * k, sizeof index);
        ASSERT_EQ(index, k);
    }
    for (int32_t at = 40 + 2 * 235; at < 1064; ++at) ASSERT_EQ(PatternBitmapInfo[at], 0) << at;
    EXPECT_EQ(lastColumn, 159);
    EXPECT_EQ(lastRow, 119);
}

TEST_F(MoireTest, ARepeatedStartKeepsItsBuffersAndCycler) {
    ASSERT_TRUE(SaverStart());
    const PaletteCycler* cycler = patternCycler;
    const int16_t* profile = ColumnProfile;
    const zarvo::LiveObjects once = zarvo::CountLiveObjects();
    ASSERT_TRUE(SaverStart());
    EXPECT_EQ(patternCycler, cycler);
    EXPECT_EQ(ColumnProfile, profile);
    EXPECT_EQ(zarvo::CountLiveObjects().localBlocks, once.localBlocks);
    EXPECT_EQ(zarvo::CountLiveObjects().globalBlocks, once.globalBlocks);
}

// A start after the client area changed size must not use buffers sized for the old one.
TEST_F(MoireTest, AStartAtAnotherSizeAllocatesAfresh) {
    ASSERT_TRUE(SaverStart());
    const zarvo::LiveObjects once = zarvo::CountLiveObjects();
    host->SetScreenSize({320, 200});
    zarvo::gdi::SyncScreen();
    clientWidth = 320;
    clientHeight = 200;
    patternConfig.type = 14;
    patternConfig.delay = 0;
    ASSERT_TRUE(SaverStart());
    EXPECT_EQ(patternConfig.clientWidth, 320u);
    EXPECT_EQ(lastColumn, 319);
    EXPECT_EQ(lastRow, 199);
    BITMAPINFOHEADER header;
    std::memcpy(&header, PatternBitmapInfo, sizeof header);
    EXPECT_EQ(header.biWidth, 320);
    Steps(StepsPerPicture());
    EXPECT_EQ(zarvo::CountLiveObjects().localBlocks, once.localBlocks);
    EXPECT_EQ(zarvo::CountLiveObjects().palettes, once.palettes);
}

// A second erase of the saver window starts again on a new device context: the cycler is made
// again there, so that the picture is drawn in the animated palette and the palette moves.
TEST_F(MoireTest, AStartOnANewDeviceContextMakesTheCyclerThere) {
    ASSERT_TRUE(SaverStart());
    ReleaseDC(drawWindow, saverDC);
    saverDC = GetDC(drawWindow);
    ASSERT_TRUE(SaverStart());
    ASSERT_NE(patternCycler, nullptr);
    EXPECT_EQ(patternCycler->hdc, saverDC);
    Steps(3);
    EXPECT_NE(patternCycler->paletteDevice, 0);
    EXPECT_GE(Pixel(0, 0), kFirstAnimatedEntry);
    EXPECT_EQ(zarvo::CountLiveObjects().palettes, beforeStart.palettes + 1);
}

}  // namespace
