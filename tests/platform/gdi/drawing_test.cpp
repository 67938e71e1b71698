// The drawing calls through a DC: rectangles, lines and polygons as the programs use them, and
// hostile arguments that must neither crash nor draw outside the clip rectangle.
#include <random>

#include "gdi_fixture.h"

namespace gdi_test {
namespace {

int32_t CountIndex(uint8_t index) {
    int32_t count = 0;
    for (uint8_t v : zarvo::gdi::TheScreen().pixels8) count += v == index ? 1 : 0;
    return count;
}

TEST_F(GdiTest, FillRectLeavesTheRightAndBottomEdgesAlone) {
    Fill(10, 5, 20, 9, RGB(255, 255, 255));
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            ASSERT_EQ(Index(x, y), x >= 10 && x < 20 && y >= 5 && y < 9 ? 255 : 0) << x << "," << y;
        }
    }
    Fill(30, 5, 29, 9, RGB(255, 0, 0));  // right < left
    Fill(30, 9, 40, 5, RGB(255, 0, 0));  // bottom < top
    Fill(30, 5, 30, 9, RGB(255, 0, 0));
    EXPECT_EQ(CountIndex(249), 0);
    RECT rect{};
    SetRect(&rect, 1, 2, 3, 4);
    EXPECT_EQ(rect.left + rect.top * 10 + rect.right * 100 + rect.bottom * 1000, 4321);
}

TEST_F(GdiTest, PatBltPaintsBlackWhiteOrTheBrushAndTakesNegativeExtents) {
    PatBlt(dc_, 0, 0, kWidth, kHeight, WHITENESS);
    EXPECT_EQ(CountIndex(255), kWidth * kHeight);
    PatBlt(dc_, 10, 10, -4, -3, BLACKNESS);  // columns 6..9, rows 7..9
    EXPECT_EQ(CountIndex(0), 12);
    EXPECT_EQ(Index(6, 7), 0);
    EXPECT_EQ(Index(9, 9), 0);
    EXPECT_EQ(Index(10, 10), 255);
    SelectObject(dc_, GetStockObject(BLACK_BRUSH));
    EXPECT_TRUE(PatBlt(dc_, 0, 0, 2, 2, PATCOPY));
    EXPECT_EQ(Index(1, 1), 0);
    EXPECT_FALSE(PatBlt(dc_, 0, 0, 2, 2, 0x00CC0020));  // a copy from a source it does not have
    EXPECT_FALSE(PatBlt(0x7777, 0, 0, 2, 2, BLACKNESS));
}

TEST_F(GdiTest, MoveToReturnsThePreviousPositionAndLineToLeavesOutItsEnd) {
    EXPECT_EQ(MoveTo(dc_, 5, -7), 0u);
    const DWORD previous = MoveTo(dc_, 3, 4);
    EXPECT_EQ(static_cast<int16_t>(LOWORD(previous)), 5);
    EXPECT_EQ(static_cast<int16_t>(HIWORD(previous)), -7);
    SelectObject(dc_, GetStockObject(WHITE_PEN));
    EXPECT_TRUE(LineTo(dc_, 13, 4));
    EXPECT_EQ(CountIndex(255), 10);
    EXPECT_EQ(Index(3, 4), 255);
    EXPECT_EQ(Index(13, 4), 0);
    EXPECT_EQ(MoveTo(dc_, 0, 0), static_cast<DWORD>(MAKELONG(13, 4)));
    SelectObject(dc_, GetStockObject(NULL_PEN));
    EXPECT_TRUE(LineTo(dc_, 40, 40));
    EXPECT_EQ(CountIndex(255), 10);
}

TEST_F(GdiTest, AWidePenDrawsARoundEndedStrokeOfItsWidth) {
    HPEN pen = CreatePen(PS_SOLID, 10, RGB(255, 255, 255));
    SelectObject(dc_, pen);
    MoveTo(dc_, 20, 24);
    LineTo(dc_, 40, 24);
    int32_t column = 0, row = 0;
    for (int32_t y = 0; y < kHeight; ++y) column += Index(30, y) == 255 ? 1 : 0;
    for (int32_t x = 0; x < kWidth; ++x) row += Index(x, 23) == 255 ? 1 : 0;
    EXPECT_EQ(column, 10);
    EXPECT_EQ(row, 30);  // 20 along the line and a radius of 5 beyond each end
    EXPECT_EQ(Index(16, 19), 0) << "the ends are round, not square";
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

TEST_F(GdiTest, PolygonFillsWithTheBrushThenOutlinesWithThePen) {
    SelectObject(dc_, GetStockObject(WHITE_BRUSH));
    SelectObject(dc_, GetStockObject(NULL_PEN));
    const POINT square[] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    EXPECT_TRUE(Polygon(dc_, square, 4));
    EXPECT_EQ(CountIndex(255), 100);
    EXPECT_EQ(Index(10, 10), 255);
    EXPECT_EQ(Index(20, 20), 0);

    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SelectObject(dc_, red);
    SelectObject(dc_, GetStockObject(NULL_BRUSH));
    const POINT triangle[] = {{30, 10}, {40, 10}, {30, 20}};
    EXPECT_TRUE(Polygon(dc_, triangle, 3));
    EXPECT_EQ(Index(30, 10), 249);
    EXPECT_EQ(Index(40, 10), 249);
    EXPECT_EQ(Index(30, 20), 249);
    EXPECT_EQ(Index(32, 12), 0) << "a null brush fills nothing";

    // Too few points fail; two draw the line there and back.
    EXPECT_FALSE(Polygon(dc_, square, 0));
    EXPECT_FALSE(Polygon(dc_, square, 1));
    EXPECT_FALSE(Polygon(dc_, nullptr, 4));
    EXPECT_FALSE(Polygon(dc_, square, -3));
    const POINT line[] = {{0, 40}, {8, 40}};
    EXPECT_TRUE(Polygon(dc_, line, 2));
    EXPECT_EQ(Index(0, 40), 249);
    EXPECT_EQ(Index(8, 40), 249);
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    DeleteObject(red);

    EXPECT_EQ(SetPolyFillMode(dc_, WINDING), ALTERNATE);
    EXPECT_EQ(SetPolyFillMode(dc_, 7), 0);
    EXPECT_EQ(SetPolyFillMode(dc_, ALTERNATE), WINDING);
}

// Wide strokes are drawn later than the calls that make them, in batches; everything else draws
// at once. A random mix of wide and thin lines, polygons with wide outlines and rectangle fills,
// read back only through the presented frame, must equal the same calls with the screen read
// after each one.
TEST_F(GdiTest, WideStrokesDrawnLaterKeepTheirPlaceAmongTheOtherCalls) {
    auto run = [&](bool readAfterEach) {
        Use(DeviceKind::Palette8);
        std::mt19937 random(31);
        auto coordinate = [&](int32_t size) {
            return static_cast<int16_t>(static_cast<int32_t>(random() % (size + 40)) - 20);
        };
        for (int32_t call = 0; call < 400; ++call) {
            const COLORREF colour = RGB(random() % 2 * 255, random() % 2 * 255, random() % 2 * 255);
            const int32_t kind = static_cast<int32_t>(random() % 10);
            HPEN pen = CreatePen(PS_SOLID, kind < 6 ? static_cast<int16_t>(2 + random() % 30) : 1, colour);
            HBRUSH brush = CreateSolidBrush(colour ^ 0xFFFFFF);
            SelectObject(dc_, pen);
            SelectObject(dc_, brush);
            if (kind < 7) {
                MoveTo(dc_, coordinate(kWidth), coordinate(kHeight));
                LineTo(dc_, coordinate(kWidth), coordinate(kHeight));
            } else if (kind < 9) {
                const POINT points[] = {{coordinate(kWidth), coordinate(kHeight)},
                                        {coordinate(kWidth), coordinate(kHeight)},
                                        {coordinate(kWidth), coordinate(kHeight)}};
                Polygon(dc_, points, 3);
            } else {
                PatBlt(dc_, coordinate(kWidth), coordinate(kHeight), coordinate(kWidth), coordinate(kHeight), PATCOPY);
            }
            SelectObject(dc_, GetStockObject(BLACK_PEN));
            SelectObject(dc_, GetStockObject(WHITE_BRUSH));
            DeleteObject(pen);
            DeleteObject(brush);
            if (readAfterEach) (void)Screen();
        }
        std::vector<uint8_t> frame;
        host_->OnFrame([&](const zarvo::host::Frame& f) { frame.assign(f.pixels8.begin(), f.pixels8.end()); }, true);
        zarvo::gdi::PresentIfDirty();
        host_->OnFrame(nullptr);
        return frame;
    };
    const std::vector<uint8_t> queued = run(false);
    ASSERT_EQ(queued.size(), static_cast<size_t>(kWidth * kHeight));
    EXPECT_EQ(queued, run(true));
}

// Random calls with coordinates anywhere in the 16-bit range, pens up to 65535 wide and odd
// polygons, through the DC of a window whose client area is inside the screen: every pixel
// outside the client area stays black, and a sanitizer build sees no stray access.
LRESULT TestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

TEST_F(GdiTest, HostileArgumentsNeverDrawOutsideTheClipRectangle) {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = TestWindowProc;
    windowClass.lpszClassName = "GdiHostileWindow";
    ASSERT_NE(RegisterClass(&windowClass), 0);
    HWND window = CreateWindow("GdiHostileWindow", "", WS_POPUP | WS_VISIBLE, 12, 9, 30, 20, 0, 0, 0, nullptr);
    HDC dc = GetDC(window);
    ASSERT_NE(dc, 0);
    std::mt19937 random(4242);
    // Half the coordinates anywhere, half near the window.
    auto any = [&] { return static_cast<int16_t>(random() % 2 == 0 ? random() : random() % 140 - 40); };
    int32_t drawn = 0;
    for (int32_t round = 0; round < 300; ++round) {
        HPEN pen = CreatePen(PS_SOLID, round % 7 == 0 ? -1 : static_cast<int16_t>(random() % 200), RGB(255, 255, 255));
        HBRUSH brush = CreateSolidBrush(PALETTEINDEX(static_cast<WORD>(random())));
        SelectObject(dc, pen);
        SelectObject(dc, brush);
        MoveTo(dc, any(), any());
        LineTo(dc, any(), any());
        std::vector<POINT> points(random() % 9);
        for (POINT& p : points) p = {any(), any()};
        Polygon(dc, points.data(), static_cast<int16_t>(points.size()));
        RECT rect{any(), any(), any(), any()};
        FillRect(dc, &rect, brush);
        PatBlt(dc, any(), any(), any(), any(), WHITENESS);
        SelectObject(dc, GetStockObject(BLACK_PEN));
        SelectObject(dc, GetStockObject(WHITE_BRUSH));
        DeleteObject(pen);
        DeleteObject(brush);
        for (int32_t y = 0; y < kHeight; ++y) {
            for (int32_t x = 0; x < kWidth; ++x) {
                if (x < 12 || x >= 42 || y < 9 || y >= 29) {
                    ASSERT_EQ(Index(x, y), 0) << round << ": " << x << "," << y;
                }
            }
        }
        drawn += CountIndex(255);
        PatBlt(dc, -100, -100, 300, 300, BLACKNESS);
    }
    EXPECT_GT(drawn, 0);
    ReleaseDC(window, dc);
    DestroyWindow(window);
}

}  // namespace
}  // namespace gdi_test
