// The presenter hands the host a frame only when something changed and the host is ready for
// one, and converts to 32-bit pixels only for a host that wants them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/layer.h"
#include "gdi/state.h"
#include "host/host.h"
#include "win/windows.h"
#include "zarvo/platform.h"

namespace {

using zarvo::host::DeviceKind;

// A screen that records what it is given and is ready for a frame only when told.
class RecordingHost : public zarvo::host::Host {
public:
    bool due = true;
    bool wantsRgb = false;
    // What each presented frame held; its spans are valid only during Present.
    struct Copy {
        uint32_t tick;
        int32_t width, height, stride;
        std::vector<uint8_t> pixels8;
        std::vector<uint32_t> rgb32;
    };
    std::vector<Copy> frames;

    uint32_t Now() override { return 5000; }
    void Wait(bool, uint32_t) override {}
    bool PollEvent(zarvo::host::Event&) override { return false; }
    zarvo::host::Size ScreenSize() override { return {32, 16}; }
    DeviceKind Device() override { return DeviceKind::Palette8; }
    bool FrameDue() override { return due; }
    void Present(const zarvo::host::Frame& frame) override {
        frames.push_back({frame.tick, frame.width, frame.height, frame.stride,
                          {frame.pixels8.begin(), frame.pixels8.end()}, {frame.rgb32.begin(), frame.rgb32.end()}});
    }
    bool WantsRgb() override { return wantsRgb; }
    zarvo::host::Point CursorPos() override { return {0, 0}; }
    void SetCursorPos(zarvo::host::Point) override {}
    void ShowCursor(bool) override {}
};

class PresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto host = std::make_unique<RecordingHost>();
        host_ = host.get();
        zarvo::host::Install(std::move(host));
        zarvo::ResetPlatform();
        dc_ = GetDC(GetDesktopWindow());
        zarvo::gdi::PresentIfDirty();  // the fresh screen
        host_->frames.clear();
    }
    void TearDown() override {
        ReleaseDC(GetDesktopWindow(), dc_);
        zarvo::ResetPlatform();
    }
    RecordingHost* host_ = nullptr;
    HDC dc_ = 0;
};

TEST_F(PresenterTest, PresentsOnlyChangesAndOnlyWhenAFrameIsDue) {
    zarvo::gdi::PresentIfDirty();
    EXPECT_TRUE(host_->frames.empty()) << "nothing changed";
    PatBlt(dc_, 0, 0, 4, 4, WHITENESS);
    host_->due = false;
    zarvo::gdi::PresentIfDirty();
    EXPECT_TRUE(host_->frames.empty()) << "not due";
    host_->due = true;
    zarvo::gdi::PresentIfDirty();
    zarvo::gdi::PresentIfDirty();
    ASSERT_EQ(host_->frames.size(), 1u) << "the change waited for the next due frame, once";
    const RecordingHost::Copy& frame = host_->frames[0];
    EXPECT_EQ(frame.tick, 5000u);
    EXPECT_EQ(frame.width, 32);
    EXPECT_EQ(frame.height, 16);
    EXPECT_EQ(frame.stride, 32);
    EXPECT_EQ(frame.pixels8.size(), 32u * 16u);
    EXPECT_EQ(frame.pixels8[3 * 32 + 3], 255);
    EXPECT_EQ(frame.pixels8[4 * 32 + 4], 0);
    EXPECT_TRUE(frame.rgb32.empty()) << "no conversion for a host that does not want it";
}

TEST_F(PresenterTest, ConvertsThroughTheSystemPaletteForAHostThatWantsIt) {
    host_->wantsRgb = true;
    PatBlt(dc_, 0, 0, 32, 8, WHITENESS);
    zarvo::gdi::PresentIfDirty();
    ASSERT_EQ(host_->frames.size(), 1u);
    const RecordingHost::Copy& frame = host_->frames[0];
    ASSERT_EQ(frame.rgb32.size(), 32u * 16u);
    for (size_t i = 0; i < frame.rgb32.size(); ++i) {
        ASSERT_EQ(frame.rgb32[i], i < 32 * 8 ? 0xFFFFFFu : 0u) << i;
    }
}

}  // namespace
