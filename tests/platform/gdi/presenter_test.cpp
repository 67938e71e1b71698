// The presenter hands the host its surfaces through the framebuffer seam: only when something
// changed and the host is ready for a frame, in the buffer format the host chose.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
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
    bool valid = true;   // false: the host lost its buffer, until the next CreateFramebuffer
    bool lends = false;  // takes the layer's pixels when they are lent
    PixelFormat format = zarvo::host::kIndexed8;
    DeviceKind device = DeviceKind::Palette8;
    zarvo::host::SurfaceLayout layout = zarvo::host::SurfaceLayout::Screen;
    struct Buffer {
        zarvo::host::Size size;
        int32_t pitch;
        std::vector<uint8_t> memory;
        const uint8_t* lent = nullptr;  // the layer's pixels, when the host took them
    };
    // The buffers alive now. Create adds an entry and Destroy erases it, so the tests can see
    // which surfaces the presenter keeps.
    std::map<zarvo::host::SurfaceId, Buffer> buffers;
    uint32_t creates = 0, destroys = 0;
    // One call of UpdateFramebuffer. The rectangles are copied, so they can be looked at after the
    // call has returned.
    struct Update {
        zarvo::host::SurfaceId id;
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
    zarvo::host::SurfaceLayout Layout() override { return layout; }
    bool CreateFramebuffer(zarvo::host::SurfaceId id, zarvo::host::Size size,
                           zarvo::host::Framebuffer& buffer) override {
        EXPECT_EQ(buffers.count(id), 0u) << "destroyed before it is made again";
        ++creates;
        valid = true;
        if (lends && buffer.lent) {
            buffers[id] = {size, buffer.pitch, {}, static_cast<const uint8_t*>(buffer.pixels)};
            return true;
        }
        const int32_t bytes = format.kind == PixelFormat::Kind::Indexed8 ? 1 : 4;
        Buffer& b = buffers[id];
        b.size = size;
        b.pitch = size.width * bytes + 8;  // rows padded, as a window surface's may be
        b.memory.assign(static_cast<size_t>(b.pitch) * static_cast<size_t>(size.height), 0xEE);
        buffer = {format, b.memory.data(), b.pitch};
        return true;
    }
    void UpdateFramebuffer(zarvo::host::SurfaceId id, const zarvo::host::FramebufferUpdate& update) override {
        EXPECT_EQ(buffers.count(id), 1u);
        updates.push_back({id, {update.rects.begin(), update.rects.end()}, update.paletteChanged});
    }
    void DestroyFramebuffer(zarvo::host::SurfaceId id) override {
        ++destroys;
        EXPECT_EQ(buffers.erase(id), 1u);
    }
    bool FramebufferValid(zarvo::host::SurfaceId) override { return valid; }
    bool TakesLentPixels(zarvo::host::SurfaceId) override { return lends; }
    zarvo::host::Point CursorPos() override { return {0, 0}; }
    void SetCursorPos(zarvo::host::Point) override {}
    void ShowCursor(bool) override {}

    uint8_t Index(int32_t x, int32_t y, zarvo::host::SurfaceId id = zarvo::host::kScreenSurface) const {
        const Buffer& b = buffers.at(id);
        return b.lent != nullptr ? b.lent[y * b.pitch + x] : b.memory[static_cast<size_t>(y * b.pitch + x)];
    }
    uint32_t Pixel(int32_t x, int32_t y) const {
        const Buffer& b = buffers.at(zarvo::host::kScreenSurface);
        uint32_t value;
        std::memcpy(&value, b.memory.data() + y * b.pitch + 4 * x, 4);
        return value;
    }
    // The pixels the latest update names.
    int64_t UpdatedArea() const {
        int64_t area = 0;
        for (const zarvo::host::Rect& r : updates.back().rects) area += int64_t{r.right - r.left} * (r.bottom - r.top);
        return area;
    }
};

class PresenterTest : public ::testing::Test {
protected:
    void SetUp() override { Start({}, DeviceKind::Palette8); }
    void TearDown() override {
        ReleaseDC(GetDesktopWindow(), dc_);
        zarvo::ResetPlatform();
    }
    void Start(PixelFormat format, DeviceKind device, bool lends = false) {
        if (dc_ != 0) ReleaseDC(GetDesktopWindow(), dc_);
        auto host = std::make_unique<RecordingHost>();
        host->format = format;
        host->device = device;
        host->lends = lends;
        host_ = host.get();
        zarvo::host::Install(std::move(host));
        zarvo::ResetPlatform();
        dc_ = GetDC(GetDesktopWindow());
        zarvo::gdi::PresentIfDirty();  // the fresh screen
        host_->updates.clear();
    }
    // A shown popup window of the given rectangle; its DC is filled with colour.
    static HWND Window(RECT rect, COLORREF colour) {
        WNDCLASS wc = {};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "PresenterTest";
        RegisterClass(&wc);
        HWND window = CreateWindow("PresenterTest", "", WS_POPUP | WS_VISIBLE, rect.left, rect.top,
                                   static_cast<int16_t>(rect.right - rect.left),
                                   static_cast<int16_t>(rect.bottom - rect.top), 0, 0, 0, nullptr);
        Paint(window, colour);
        return window;
    }
    static void Paint(HWND window, COLORREF colour) {
        HDC dc = GetDC(window);
        HBRUSH brush = CreateSolidBrush(colour);
        RECT everything{-1000, -1000, 1000, 1000};
        FillRect(dc, &everything, brush);
        DeleteObject(brush);
        ReleaseDC(window, dc);
    }

    // Not owned: it points at the installed host and must be set again whenever another one is
    // installed.
    RecordingHost* host_ = nullptr;
    HDC dc_ = 0;
};

TEST_F(PresenterTest, PresentsOnlyChangesAndOnlyWhenAFrameIsDue) {
    zarvo::gdi::PresentIfDirty();
    EXPECT_TRUE(host_->updates.empty()) << "nothing changed";
    PatBlt(dc_, 0, 0, 4, 4, WHITENESS);
    host_->due = false;
    // The change must not be dropped here; it has to stay pending until a frame is due.
    zarvo::gdi::PresentIfDirty();
    EXPECT_TRUE(host_->updates.empty()) << "not due";
    host_->due = true;
    zarvo::gdi::PresentIfDirty();
    zarvo::gdi::PresentIfDirty();
    ASSERT_EQ(host_->updates.size(), 1u) << "the change waited for the next due frame, once";
    EXPECT_EQ(host_->creates, 1u) << "one buffer serves every frame";
    EXPECT_FALSE(host_->updates[0].paletteChanged);
    // The white square covers columns and rows 0 to 3, so (3, 3) is its last pixel and (4, 4) is
    // outside it.
    EXPECT_EQ(host_->Index(3, 3), 255);
    EXPECT_EQ(host_->Index(4, 4), 0);
    EXPECT_EQ(host_->Index(kWidth, 0), 0xEE) << "the row's padding is the host's";
}

// Each 32-bit format the host may name gets the same colours, each channel where it says.
TEST_F(PresenterTest, ConvertsIntoTheChannelOrderTheHostNames) {
    // Each format gives the bit where red, green and blue begin and then the bits that are set in
    // every pixel. Red 128 at bit 0 with 0xFF000000 set gives 0xFF000080; at bit 24 with 0xFF set
    // it gives 0x800000FF.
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
        // Every case needs a new host, as the format is asked for when the buffer is made.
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
        // Black adds no channel bits, so only the bits that are always set remain.
        EXPECT_EQ(host_->Pixel(5, 12), c.format.setBits) << "black";
    }
}

// Where one window covers the whole screen (a saver's), a host that shows the layer's own pixels
// is lent them instead of a copy, and each update names what changed there. A window that comes
// over it ends the loan for a composition of both in a buffer of the host's; when it goes, the
// pixels are lent again.
TEST_F(PresenterTest, AWindowThatCoversTheScreenAloneIsLentToTheHost) {
    Start({}, DeviceKind::Palette8, true);
    const zarvo::host::SurfaceId screen = zarvo::host::kScreenSurface;
    HWND saver = Window({0, 0, kWidth, kHeight}, RGB(255, 255, 255));
    zarvo::gdi::PresentIfDirty();
    ASSERT_NE(host_->buffers.at(screen).lent, nullptr);
    EXPECT_EQ(host_->Index(5, 5), 255);
    const uint32_t creates = host_->creates;

    HDC dc = GetDC(saver);
    PatBlt(dc, 1, 1, 2, 2, BLACKNESS);
    ReleaseDC(saver, dc);
    host_->updates.clear();
    zarvo::gdi::PresentIfDirty();
    ASSERT_EQ(host_->updates.size(), 1u);
    EXPECT_GE(host_->UpdatedArea(), 4);
    EXPECT_EQ(host_->Index(1, 1), 0);
    EXPECT_EQ(host_->creates, creates) << "the loan serves every frame";

    HWND popup = Window({4, 4, 8, 8}, RGB(128, 0, 0));
    zarvo::gdi::PresentIfDirty();
    EXPECT_EQ(host_->buffers.at(screen).lent, nullptr);
    const uint8_t red = host_->Index(5, 5);
    EXPECT_NE(red, 255);
    EXPECT_EQ(host_->Index(10, 10), 255);
    EXPECT_EQ(host_->Index(1, 1), 0);

    DestroyWindow(popup);
    zarvo::gdi::PresentIfDirty();
    ASSERT_NE(host_->buffers.at(screen).lent, nullptr);
    EXPECT_EQ(host_->Index(5, 5), 255);
    EXPECT_EQ(host_->creates, creates + 2);
}

// The loan ends before the lent pixels move (the window's size changed) or go (the window was
// destroyed), not at the next frame: the host never holds pixels that are gone. A host that
// takes no loan keeps its one buffer.
TEST_F(PresenterTest, ALoanEndsBeforeTheLentPixelsMoveOrGo) {
    Start({}, DeviceKind::Palette8, true);
    const zarvo::host::SurfaceId screen = zarvo::host::kScreenSurface;
    HWND saver = Window({0, 0, kWidth, kHeight}, RGB(255, 255, 255));
    zarvo::gdi::PresentIfDirty();
    ASSERT_NE(host_->buffers.at(screen).lent, nullptr);

    MoveWindow(saver, 0, 0, kWidth + 4, kHeight, FALSE);
    Paint(saver, RGB(0, 0, 0));
    EXPECT_EQ(host_->buffers.count(screen), 0u) << "destroyed before the pixels moved";
    zarvo::gdi::PresentIfDirty();
    ASSERT_NE(host_->buffers.at(screen).lent, nullptr);
    EXPECT_EQ(host_->buffers.at(screen).pitch, kWidth + 4);
    EXPECT_EQ(host_->Index(kWidth - 1, kHeight - 1), 0);

    DestroyWindow(saver);
    EXPECT_EQ(host_->buffers.count(screen), 0u) << "destroyed before the pixels went";

    Start({}, DeviceKind::Palette8, false);
    saver = Window({0, 0, kWidth, kHeight}, RGB(255, 255, 255));
    for (int frame = 0; frame < 3; ++frame) {
        HDC dc = GetDC(saver);
        PatBlt(dc, frame, 0, 1, 1, BLACKNESS);
        ReleaseDC(saver, dc);
        zarvo::gdi::PresentIfDirty();
    }
    EXPECT_EQ(host_->buffers.at(screen).lent, nullptr);
    EXPECT_EQ(host_->Index(2, 0), 0);
    EXPECT_EQ(host_->creates, 1u);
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
    int64_t written = 0;  // the rectangles do not overlap
    for (const zarvo::host::Rect& r : host_->updates[0].rects)
        written += int64_t{r.right - r.left} * (r.bottom - r.top);
    EXPECT_EQ(written, int64_t{kWidth} * kHeight) << "the whole surface";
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
    // Unlike Start, this installs a host without resetting the platform, so the presenter still
    // remembers the buffers of the old host and has to notice the change by itself.
    zarvo::host::Install(std::move(next));
    host_ = second;
    dc_ = GetDC(GetDesktopWindow());
    PatBlt(dc_, 0, 0, 4, 4, BLACKNESS);
    zarvo::gdi::PresentIfDirty();
    EXPECT_EQ(second->creates, 1u);
    // The new host must not be told to destroy a buffer it never made.
    EXPECT_EQ(second->destroys, 0u);
    ASSERT_EQ(second->updates.size(), 1u);
    EXPECT_TRUE(second->updates[0].paletteChanged) << "a new host has seen no palette yet";
}

// A window above another keeps its pixels while the lower one draws, and only the lower one's
// uncovered pixels are written again.
TEST_F(PresenterTest, ComposesInZOrderAndWritesOnlyWhatChangedWhereItIsOnTop) {
    // The lower window fills the screen; the upper one covers 8 x 6 pixels from (4, 2). So (5, 3)
    // lies in both and (20, 10) only in the lower one.
    HWND lower = Window({0, 0, kWidth, kHeight}, RGB(255, 255, 255));
    HWND upper = Window({4, 2, 12, 8}, RGB(128, 0, 0));
    zarvo::gdi::PresentIfDirty();
    EXPECT_EQ(host_->Index(5, 3), 1) << "the upper window's colour";
    EXPECT_EQ(host_->Index(20, 10), 255);

    Paint(lower, RGB(0, 0, 0));
    zarvo::gdi::PresentIfDirty();
    EXPECT_EQ(host_->Index(5, 3), 1) << "still the upper window's";
    EXPECT_EQ(host_->Index(20, 10), 0);
    // 512 - 48 = 464 pixels, the part of the lower window that can be seen.
    EXPECT_EQ(host_->UpdatedArea(), kWidth * kHeight - 8 * 6) << "nothing of the upper window is written";

    // Raised, the lower window shows whole; nothing had to be drawn for it.
    SetActiveWindow(lower);
    zarvo::gdi::PresentIfDirty();
    // The lower window was painted black while this place was covered. Its own pixels took the
    // colour then, and raising it only brings them to the screen.
    EXPECT_EQ(host_->Index(5, 3), 0);
    // Moved, the upper window shows at its new place over what the lower one holds there.
    SetActiveWindow(upper);
    // The new place covers columns 20 to 27 and rows 8 to 13, and (5, 3) is given back to the
    // lower window.
    MoveWindow(upper, 20, 8, 8, 6, FALSE);
    zarvo::gdi::PresentIfDirty();
    EXPECT_EQ(host_->Index(5, 3), 0);
    EXPECT_EQ(host_->Index(21, 9), 1);
    // Raising and moving windows changes what the screen shows but not its size, so the first
    // buffer still serves.
    EXPECT_EQ(host_->creates, 1u);
    DestroyWindow(upper);
    zarvo::gdi::PresentIfDirty();
    EXPECT_EQ(host_->Index(21, 9), 0) << "the destroyed window's place shows what lies below";
    DestroyWindow(lower);
}

// Whatever a drawing call changes lies inside the rectangles the update names.
TEST_F(PresenterTest, AnUpdateNamesEveryChangedPixel) {
    const struct {
        const char* name;
        std::function<void(HDC)> draw;
    } cases[] = {
        {"FillRect",
         [](HDC dc) {
             RECT r{3, 4, 7, 6};
             FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
         }},
        {"PatBlt with negative extents", [](HDC dc) { PatBlt(dc, 9, 9, -3, -2, WHITENESS); }},
        {"a thin line",
         [](HDC dc) {
             SelectObject(dc, GetStockObject(WHITE_PEN));
             MoveTo(dc, 2, 2);
             LineTo(dc, 9, 5);
         }},
        {"a wide line",
         [](HDC dc) {
             HPEN pen = CreatePen(PS_SOLID, 5, RGB(255, 255, 255));
             HGDIOBJ old = SelectObject(dc, pen);
             MoveTo(dc, 10, 8);
             LineTo(dc, 14, 8);
             SelectObject(dc, old);
             DeleteObject(pen);
         }},
        {"a polygon",
         [](HDC dc) {
             const POINT points[] = {{20, 2}, {28, 6}, {22, 12}};
             SelectObject(dc, GetStockObject(WHITE_BRUSH));
             SelectObject(dc, GetStockObject(NULL_PEN));
             Polygon(dc, points, 3);
         }},
    };
    HWND window = Window({0, 0, kWidth, kHeight}, RGB(0, 0, 0));
    zarvo::gdi::PresentIfDirty();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Paint(window, RGB(0, 0, 0));
        zarvo::gdi::PresentIfDirty();
        const std::vector<uint8_t> before = host_->buffers.at(zarvo::host::kScreenSurface).memory;
        HDC dc = GetDC(window);
        c.draw(dc);
        ReleaseDC(window, dc);
        zarvo::gdi::PresentIfDirty();
        const RecordingHost::Buffer& after = host_->buffers.at(zarvo::host::kScreenSurface);
        int32_t changed = 0;
        for (int32_t y = 0; y < kHeight; ++y) {
            for (int32_t x = 0; x < kWidth; ++x) {
                if (after.memory[static_cast<size_t>(y * after.pitch + x)] ==
                    before[static_cast<size_t>(y * after.pitch + x)]) {
                    continue;
                }
                ++changed;
                bool named = false;
                for (const zarvo::host::Rect& r : host_->updates.back().rects) {
                    named = named || (x >= r.left && x < r.right && y >= r.top && y < r.bottom);
                }
                EXPECT_TRUE(named) << x << "," << y;
            }
        }
        EXPECT_GT(changed, 0);
    }
    DestroyWindow(window);
}

TEST_F(PresenterTest, AnIndexedBufferHearsOfAPaletteChangeWithoutItsPixels) {
    HPALETTE palette = [] {
        std::vector<uint8_t> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * 4);
        auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
        logical->palVersion = 0x300;
        logical->palNumEntries = 4;
        for (uint16_t k = 0; k < 4; ++k) logical->palPalEntry[k] = {static_cast<BYTE>(k * 60), 0, 0, PC_RESERVED};
        return CreatePalette(logical);
    }();
    HPALETTE old = SelectPalette(dc_, palette, FALSE);
    RealizePalette(dc_);
    HBRUSH brush = CreateSolidBrush(PALETTEINDEX(2));
    RECT rect{0, 0, kWidth, kHeight};
    FillRect(dc_, &rect, brush);
    zarvo::gdi::PresentIfDirty();
    ASSERT_EQ(host_->updates.size(), 1u);
    PALETTEENTRY moved[4] = {
        {1, 2, 3, PC_RESERVED}, {4, 5, 6, PC_RESERVED}, {7, 8, 9, PC_RESERVED}, {1, 1, 1, PC_RESERVED}};
    AnimatePalette(palette, 0, 4, moved);
    zarvo::gdi::PresentIfDirty();
    ASSERT_EQ(host_->updates.size(), 2u);
    EXPECT_TRUE(host_->updates[1].paletteChanged);
    EXPECT_TRUE(host_->updates[1].rects.empty());
    SelectPalette(dc_, old, FALSE);
    DeleteObject(brush);
    DeleteObject(palette);
}

// Setup mode: each visible top-level window is a surface of its own, of its size, keyed by its
// handle; the desktop is none of them.
TEST_F(PresenterTest, AHostOfWindowsApartGetsEachTopLevelWindowAlone) {
    // Set after Start has already presented a whole screen, so the next frame must also let go of
    // the screen's buffer; two buffers in all prove that it did.
    host_->layout = zarvo::host::SurfaceLayout::PerTopLevel;
    HWND dialog = Window({2, 2, 22, 12}, RGB(255, 255, 255));
    HWND box = Window({8, 4, 14, 10}, RGB(128, 0, 0));
    zarvo::gdi::PresentIfDirty();
    ASSERT_EQ(host_->buffers.size(), 2u);
    EXPECT_EQ(host_->buffers.at(dialog).size.width, 20);
    EXPECT_EQ(host_->buffers.at(box).size.height, 6);
    // Coordinates are the dialog's own: (8, 4) there is (10, 6) on the screen, which the box
    // covers from (8, 4) to (13, 9).
    EXPECT_EQ(host_->Index(8, 4, dialog), 255) << "under the box, the dialog keeps its own pixels";
    EXPECT_EQ(host_->Index(0, 0, box), 1);

    host_->updates.clear();
    Paint(box, RGB(0, 0, 0));
    zarvo::gdi::PresentIfDirty();
    ASSERT_EQ(host_->updates.size(), 1u) << "only the window that changed";
    EXPECT_EQ(host_->updates[0].id, box);
    // The window still exists after this, so being hidden is enough to lose its surface.
    ShowWindow(box, SW_HIDE);
    zarvo::gdi::PresentIfDirty();
    EXPECT_EQ(host_->buffers.count(box), 0u) << "a hidden window's surface is let go";
    DestroyWindow(box);
    DestroyWindow(dialog);
}

}  // namespace
