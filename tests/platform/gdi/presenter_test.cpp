// The presenter hands the host its surfaces through the framebuffer seam: only when something
// changed and the host is ready for a frame, in the buffer format the host chose.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "core/layer.h"
#include "gdi/state.h"
#include "host/host.h"
#include "win/windows.h"
#include "zarvo/platform.h"

namespace {

using zarvo::host::DeviceKind;
using zarvo::host::PixelFormat;

constexpr int32_t kWidth = 32;
constexpr int32_t kHeight = 16;

// A screen that keeps its framebuffers in memory of its own, in a format the test chooses, and
// records every call of the seam.
class RecordingHost : public zarvo::host::Host {
public:
    bool due = true;
    bool valid = true;  // false: the host lost its buffer, until the next CreateFramebuffer
    PixelFormat format = zarvo::host::kIndexed8;
    DeviceKind device = DeviceKind::Palette8;
    std::vector<uint8_t> memory;
    int32_t pitch = 0;
    uint32_t creates = 0, destroys = 0;
    struct Update {
        std::vector<zarvo::host::Rect> rects;
        bool paletteChanged;
    };
    std::vector<Update> updates;

    uint32_t Now() override { return 5000; }
    void Wait(bool, uint32_t) override {}
    bool PollEvent(zarvo::host::Event&) override { return false; }
    zarvo::host::Size ScreenSize() override { return {kWidth, kHeight}; }
    DeviceKind Device() override { return device; }
    bool FrameDue() override { return due; }
    bool CreateFramebuffer(zarvo::host::SurfaceId id, zarvo::host::Size size, zarvo::host::Framebuffer& buffer) override {
        EXPECT_EQ(id, zarvo::host::kScreenSurface);
        ++creates;
        valid = true;
        const int32_t bytes = format.kind == PixelFormat::Kind::Indexed8 ? 1 : 4;
        pitch = size.width * bytes + 8;  // rows padded, as a window surface's may be
        memory.assign(static_cast<size_t>(pitch) * static_cast<size_t>(size.height), 0xEE);
        buffer = {format, memory.data(), pitch};
        return true;
    }
    void UpdateFramebuffer(zarvo::host::SurfaceId, const zarvo::host::FramebufferUpdate& update) override {
        updates.push_back({{update.rects.begin(), update.rects.end()}, update.paletteChanged});
    }
    bool FramebufferValid(zarvo::host::SurfaceId) override { return valid; }
    void DestroyFramebuffer(zarvo::host::SurfaceId) override { ++destroys; }
    zarvo::host::Point CursorPos() override { return {0, 0}; }
    void SetCursorPos(zarvo::host::Point) override {}
    void ShowCursor(bool) override {}

    uint8_t Index(int32_t x, int32_t y) const { return memory[static_cast<size_t>(y * pitch + x)]; }
    uint32_t Pixel(int32_t x, int32_t y) const {
        uint32_t value;
        std::memcpy(&value, memory.data() + y * pitch + 4 * x, 4);
        return value;
    }
};

class PresenterTest : public ::testing::Test {
protected:
    void SetUp() override { Start({}, DeviceKind::Palette8); }
    void TearDown() override {
        ReleaseDC(GetDesktopWindow(), dc_);
        zarvo::ResetPlatform();
    }
    void Start(PixelFormat format, DeviceKind device) {
        if (dc_ != 0) ReleaseDC(GetDesktopWindow(), dc_);
        auto host = std::make_unique<RecordingHost>();
        host->format = format;
        host->device = device;
        host_ = host.get();
        zarvo::host::Install(std::move(host));
        zarvo::ResetPlatform();
        dc_ = GetDC(GetDesktopWindow());
        zarvo::gdi::PresentIfDirty();  // the fresh screen
        host_->updates.clear();
    }
    RecordingHost* host_ = nullptr;
    HDC dc_ = 0;
};

TEST_F(PresenterTest, PresentsOnlyChangesAndOnlyWhenAFrameIsDue) {
    zarvo::gdi::PresentIfDirty();
    EXPECT_TRUE(host_->updates.empty()) << "nothing changed";
    PatBlt(dc_, 0, 0, 4, 4, WHITENESS);
    host_->due = false;
    zarvo::gdi::PresentIfDirty();
    EXPECT_TRUE(host_->updates.empty()) << "not due";
    host_->due = true;
    zarvo::gdi::PresentIfDirty();
    zarvo::gdi::PresentIfDirty();
    ASSERT_EQ(host_->updates.size(), 1u) << "the change waited for the next due frame, once";
    EXPECT_EQ(host_->creates, 1u) << "one buffer serves every frame";
    EXPECT_FALSE(host_->updates[0].paletteChanged);
    EXPECT_EQ(host_->Index(3, 3), 255);
    EXPECT_EQ(host_->Index(4, 4), 0);
    EXPECT_EQ(host_->Index(kWidth, 0), 0xEE) << "the row's padding is the host's";
}

// Each 32-bit format the host may name gets the same colours, each channel where it says.
TEST_F(PresenterTest, ConvertsIntoTheChannelOrderTheHostNames) {
    const struct {
        PixelFormat format;
        DeviceKind device;
        uint32_t white, red;
    } cases[] = {
        {zarvo::host::kXrgb8888, DeviceKind::Palette8, 0x00FFFFFFu, 0x00800000u},
        {{PixelFormat::Kind::Rgb32, 0, 8, 16, 0xFF000000u}, DeviceKind::Palette8, 0xFFFFFFFFu, 0xFF000080u},
        {zarvo::host::kXrgb8888, DeviceKind::TrueColour24, 0x00FFFFFFu, 0x00800000u},
        {{PixelFormat::Kind::Rgb32, 24, 16, 8, 0xFFu}, DeviceKind::TrueColour24, 0xFFFFFFFFu, 0x800000FFu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "red at bit " << int{c.format.redShift} << ", device "
                                        << static_cast<int>(c.device));
        Start(c.format, c.device);
        PatBlt(dc_, 0, 0, kWidth, 8, WHITENESS);
        HBRUSH red = CreateSolidBrush(RGB(128, 0, 0));  // a static colour of the palette device
        RECT corner{0, 8, 2, 10};
        FillRect(dc_, &corner, red);
        DeleteObject(red);
        zarvo::gdi::PresentIfDirty();
        ASSERT_EQ(host_->updates.size(), 1u);
        EXPECT_EQ(host_->Pixel(5, 3), c.white);
        EXPECT_EQ(host_->Pixel(1, 9), c.red);
        EXPECT_EQ(host_->Pixel(5, 12), c.format.setBits) << "black";
    }
}

// A buffer the host lost (it was a window's surface, and the window changed size) is made again
// and written whole before it is shown.
TEST_F(PresenterTest, ABufferTheHostLostIsMadeAgainAndWrittenWhole) {
    PatBlt(dc_, 0, 0, kWidth, kHeight, WHITENESS);
    zarvo::gdi::PresentIfDirty();
    host_->updates.clear();
    host_->valid = false;
    PatBlt(dc_, 0, 0, 2, 2, BLACKNESS);
    zarvo::gdi::PresentIfDirty();
    EXPECT_EQ(host_->creates, 2u);
    EXPECT_EQ(host_->destroys, 1u);
    ASSERT_EQ(host_->updates.size(), 1u);
    ASSERT_EQ(host_->updates[0].rects.size(), 1u);
    const zarvo::host::Rect& r = host_->updates[0].rects[0];
    EXPECT_TRUE(r.left == 0 && r.top == 0 && r.right == kWidth && r.bottom == kHeight) << "the whole surface";
    EXPECT_EQ(host_->Index(kWidth - 1, kHeight - 1), 255) << "what did not change is in the new buffer too";
    EXPECT_EQ(host_->Index(1, 1), 0);
}

// The buffers belong to the host that made them: a new host, even one that happens to live at
// the old one's address, gets buffers of its own before anything is written.
TEST_F(PresenterTest, ANewHostGetsBuffersOfItsOwn) {
    PatBlt(dc_, 0, 0, 4, 4, WHITENESS);
    zarvo::gdi::PresentIfDirty();
    ASSERT_EQ(host_->creates, 1u);
    ReleaseDC(GetDesktopWindow(), dc_);
    dc_ = 0;
    auto next = std::make_unique<RecordingHost>();
    RecordingHost* second = next.get();
    zarvo::host::Install(std::move(next));
    host_ = second;
    dc_ = GetDC(GetDesktopWindow());
    PatBlt(dc_, 0, 0, 4, 4, BLACKNESS);
    zarvo::gdi::PresentIfDirty();
    EXPECT_EQ(second->creates, 1u);
    EXPECT_EQ(second->destroys, 0u);
    ASSERT_EQ(second->updates.size(), 1u);
    EXPECT_TRUE(second->updates[0].paletteChanged) << "a new host has seen no palette yet";
}

}  // namespace
