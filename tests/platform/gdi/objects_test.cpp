// Pens, brushes and palettes as objects: selection returns what it replaces, deletion refuses
// what is selected, stock and not an object at all.
#include "gdi_fixture.h"

namespace gdi_test {
namespace {

// A fresh DC holds the stock black pen and white brush, so those are the first handles returned.
// Selecting stock objects afterwards hands back the test's own pen and brush and leaves them
// unselected, which the deletions at the end depend on.
TEST_F(GdiTest, SelectObjectReturnsTheObjectOfTheSameKindItReplaces) {
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(255, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    EXPECT_EQ(SelectObject(dc_, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc_, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc_, GetStockObject(NULL_PEN)), pen);
    EXPECT_EQ(SelectObject(dc_, GetStockObject(BLACK_BRUSH)), brush);
    // Palettes are selected with SelectPalette only; nothing else is selectable.
    HPALETTE palette = MakePalette(4);
    EXPECT_EQ(SelectObject(dc_, palette), 0);
    EXPECT_EQ(SelectObject(dc_, dc_), 0);
    // The pen is valid here, so the unknown DC handle alone makes the call fail.
    EXPECT_EQ(SelectObject(0x7777, pen), 0);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(palette));
}

TEST_F(GdiTest, DeleteObjectRefusesSelectedStockStaleAndForeignHandles) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HPALETTE palette = MakePalette(10);
    SelectObject(dc_, pen);
    SelectObject(dc_, brush);
    HPALETTE defaultPalette = SelectPalette(dc_, palette, FALSE);
    EXPECT_EQ(defaultPalette, GetStockObject(DEFAULT_PALETTE));
    // A refused deletion must leave the object alive, so each count below stays at 1. The counts
    // cover created objects only: stock pens, brushes and the default palette are not in them.
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(palette));
    EXPECT_EQ(zarvo::gdi::LivePens(), 1u);
    EXPECT_EQ(zarvo::gdi::LiveBrushes(), 1u);
    EXPECT_EQ(zarvo::gdi::LivePalettes(), 1u);

    // Putting the former objects back ends each selection, and the same three deletions now
    // succeed.
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    SelectObject(dc_, GetStockObject(WHITE_BRUSH));
    SelectPalette(dc_, defaultPalette, FALSE);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(palette));
    EXPECT_FALSE(DeleteObject(pen));  // stale
    EXPECT_EQ(zarvo::gdi::LivePens() + zarvo::gdi::LiveBrushes() + zarvo::gdi::LivePalettes(), 0u);

    for (int16_t stock : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN,
                          BLACK_PEN, NULL_PEN, DEFAULT_PALETTE}) {
        ASSERT_NE(GetStockObject(stock), 0) << stock;
        EXPECT_FALSE(DeleteObject(GetStockObject(stock))) << stock;
    }
    // The number 9 names no stock object, so the result is 0 rather than a handle.
    EXPECT_EQ(GetStockObject(9), 0);
    EXPECT_FALSE(DeleteObject(dc_));
    EXPECT_FALSE(DeleteObject(GetDesktopWindow()));
    EXPECT_FALSE(DeleteObject(0));
}

// Nothing is selected back before the release, unlike in the test above, so the deletions succeed
// only if releasing the DC drops its hold on the pen and palette. Release also clears dc_, so
// TearDown does not release it again.
TEST_F(GdiTest, ReleasingADcLetsGoOfWhatWasSelectedInIt) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HPALETTE palette = MakePalette(3);
    SelectObject(dc_, pen);
    SelectPalette(dc_, palette, FALSE);
    Release();
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(palette));
}

// The handles of the first three objects are dropped on purpose: only Reset can free them, and the
// total of all live counts shows that it did.
TEST_F(GdiTest, ResetFreesEveryObject) {
    CreatePen(PS_SOLID, 1, 0);
    CreateSolidBrush(0);
    MakePalette(5);
    HPEN stale = CreatePen(PS_SOLID, 1, 0);
    zarvo::gdi::Reset();
    // Reset has freed the fixture's DC too, so dc_ is cleared to keep TearDown from releasing a
    // dead handle.
    dc_ = 0;
    EXPECT_EQ(zarvo::gdi::LiveDeviceContexts() + zarvo::gdi::LivePens() + zarvo::gdi::LiveBrushes() +
                  zarvo::gdi::LivePalettes(),
              0u);
    EXPECT_FALSE(DeleteObject(stale));
    // Stock objects must still be available after a reset, without a new SetUp.
    EXPECT_NE(GetStockObject(BLACK_PEN), 0);
}

}  // namespace
}  // namespace gdi_test

namespace gdi_test {
namespace {

// Every call given a DC that was released, or a handle of another kind, fails and draws nothing.
TEST_F(GdiTest, StaleAndForeignHandlesFailEverywhere) {
    HDC stale = GetDC(GetDesktopWindow());
    ReleaseDC(GetDesktopWindow(), stale);
    HPALETTE palette = MakePalette(4);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    const POINT points[] = {{0, 0}, {10, 0}, {0, 10}};
    RECT rect{0, 0, 10, 10};
    PALETTEENTRY entries[4] = {};
    // One row of a 1 x 1 bitmap at 8 bits, padded to the 4 bytes that a DIB row needs. With valid
    // bits and header, only the DC can make SetDIBitsToDevice fail.
    const uint8_t bits[4] = {};
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 1, 1, 1, 8, BI_RGB, 0, 0, 0, 1, 0};
    // Four bad handles take the DC's place: a released DC, a live palette, a window and zero. The
    // other arguments stay usable, so each failure comes from the DC handle.
    for (HDC dc : {stale, static_cast<HDC>(palette), static_cast<HDC>(GetDesktopWindow()), static_cast<HDC>(0)}) {
        EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 0);
        EXPECT_EQ(SelectObject(dc, pen), 0);
        EXPECT_EQ(SelectPalette(dc, palette, FALSE), 0);
        EXPECT_EQ(RealizePalette(dc), 0);
        EXPECT_EQ(GetSystemPaletteEntries(dc, 0, 4, entries), 0);
        // Zero is also what a move from (0, 0) returns, so this check alone does not tell failure
        // from success; the LineTo after it does.
        EXPECT_EQ(MoveTo(dc, 1, 1), 0u);
        EXPECT_FALSE(LineTo(dc, 9, 9));
        EXPECT_FALSE(Polygon(dc, points, 3));
        EXPECT_EQ(SetPolyFillMode(dc, WINDING), 0);
        EXPECT_FALSE(PatBlt(dc, 0, 0, 5, 5, WHITENESS));
        EXPECT_EQ(FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))), 0);
        EXPECT_EQ(SetDIBitsToDevice(dc, 0, 0, 1, 1, 0, 0, 0, 1, bits, &info, DIB_PAL_COLORS), 0);
        EXPECT_EQ(ReleaseDC(GetDesktopWindow(), dc), 0);
    }
    // From here the roles are swapped: the DC is live and the object is of the wrong kind.
    EXPECT_EQ(FillRect(dc_, &rect, pen), 0) << "a pen is no brush";
    EXPECT_EQ(SelectPalette(dc_, pen, FALSE), 0);
    EXPECT_EQ(GetPaletteEntries(pen, 0, 4, entries), 0);
    // AnimatePalette returns nothing to check; the call just has to leave the program running and
    // the screen untouched.
    AnimatePalette(pen, 0, 4, entries);
    EXPECT_FALSE(UnrealizeObject(pen));
    // The palette was never realised, yet unrealizing it succeeds because the handle is a real
    // palette.
    EXPECT_TRUE(UnrealizeObject(palette));
    // The screen starts at index 0, so a WHITENESS or white brush fill that got through would show
    // up as 255.
    for (uint8_t v : Screen().pixels8) ASSERT_EQ(v, 0);
    DeleteObject(pen);
    DeleteObject(palette);
}

}  // namespace
}  // namespace gdi_test
