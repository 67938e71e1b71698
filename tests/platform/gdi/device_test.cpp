// Device contexts and the three devices' capabilities.
#include "core/layer.h"
#include "gdi_fixture.h"

namespace gdi_test {
namespace {

// Each pass calls Use, which releases the old DC and installs a new headless host, so dc_ always
// belongs to the device under test. The 320 x 200 size differs from the fixture's default 64 x 48,
// so a size left over from SetUp would fail.
TEST_F(GdiTest, EachDeviceReportsItsCapabilities) {
    struct Case {
        DeviceKind device;
        int16_t bits, colours, paletteSize, rasterCaps;
    };
    const Case cases[] = {
        {DeviceKind::Palette8, 8, 20, 256, RC_PALETTE},
        {DeviceKind::TrueColour24, 24, -1, 0, 0},
        {DeviceKind::Vga4, 4, 16, 0, 0},
    };
    for (const Case& c : cases) {
        Use(c.device, 320, 200);
        EXPECT_EQ(GetDeviceCaps(dc_, BITSPIXEL), c.bits);
        EXPECT_EQ(GetDeviceCaps(dc_, NUMCOLORS), c.colours);
        EXPECT_EQ(GetDeviceCaps(dc_, SIZEPALETTE), c.paletteSize);
        // Only the palette bit is compared; a device may report other raster bits freely.
        EXPECT_EQ(GetDeviceCaps(dc_, RASTERCAPS) & RC_PALETTE, c.rasterCaps);
        EXPECT_EQ(GetDeviceCaps(dc_, PLANES), 1);
        EXPECT_EQ(GetDeviceCaps(dc_, NUMRESERVED), 20);
        EXPECT_EQ(GetDeviceCaps(dc_, HORZRES), 320);
        EXPECT_EQ(GetDeviceCaps(dc_, VERTRES), 200);
    }
    EXPECT_EQ(GetDeviceCaps(0, BITSPIXEL), 0);
}

TEST_F(GdiTest, DeviceContextsAreCountedAndReleasedOnce) {
    // The one live context is dc_, which the fixture took in SetUp.
    EXPECT_EQ(zarvo::gdi::LiveDeviceContexts(), 1u);
    HDC second = GetDC(GetDesktopWindow());
    ASSERT_NE(second, 0);
    EXPECT_NE(second, dc_);
    EXPECT_EQ(zarvo::gdi::LiveDeviceContexts(), 2u);
    EXPECT_EQ(ReleaseDC(GetDesktopWindow(), second), 1);
    // A second release of the same handle returns 0 and must not lower the count, which still has
    // to be 1 for dc_ below.
    EXPECT_EQ(ReleaseDC(GetDesktopWindow(), second), 0);
    EXPECT_EQ(ReleaseDC(GetDesktopWindow(), 0), 0);
    EXPECT_EQ(zarvo::gdi::LiveDeviceContexts(), 1u);
    EXPECT_EQ(GetDC(0x7777), 0);
}

LRESULT TestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

// A shown window hanging over the screen's left edge: its DC draws from its client origin and only
// where the client area is on the screen.
TEST_F(GdiTest, AWindowDcDrawsInItsClientAreaOnTheScreenOnly) {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = TestWindowProc;
    windowClass.lpszClassName = "GdiTestWindow";
    ASSERT_NE(RegisterClass(&windowClass), 0);
    // The window spans columns -20 to 39 and rows 10 to 39, so its first 20 columns lie off the 64
    // x 48 screen.
    HWND window = CreateWindow("GdiTestWindow", "", WS_POPUP | WS_VISIBLE, -20, 10, 60, 30, 0, 0, 0, nullptr);
    ASSERT_NE(window, 0);
    RECT client;
    ASSERT_TRUE(zarvo::user::ClientRectOnScreen(window, client));
    HDC dc = GetDC(window);
    ASSERT_NE(dc, 0);
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    // The rectangle takes in nearly the whole 16-bit range, so clipping alone decides where white
    // (index 255) appears on the black screen.
    RECT everything{-32768, -32768, 32767, 32767};
    FillRect(dc, &everything, white);
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            const bool inside = x >= client.left && x < client.right && y >= client.top && y < client.bottom;
            ASSERT_EQ(Index(x, y), inside ? 255 : 0) << x << "," << y;
        }
    }
    // Client coordinates count from the client area's corner, off the screen here.
    PatBlt(dc, static_cast<int16_t>(-client.left), 0, 1, 1, BLACKNESS);
    EXPECT_EQ(Index(0, client.top), 0);
    EXPECT_EQ(Index(1, client.top), 255);
    ReleaseDC(window, dc);
    DestroyWindow(window);
}

}  // namespace
}  // namespace gdi_test
