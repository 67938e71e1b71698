// Pens, brushes and palettes as objects: selection returns what it replaces, deletion refuses
// what is selected, stock and not an object at all.
#include "gdi_fixture.h"

namespace gdi_test {
namespace {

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
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(palette));
    EXPECT_EQ(zarvo::gdi::LivePens(), 1u);
    EXPECT_EQ(zarvo::gdi::LiveBrushes(), 1u);
    EXPECT_EQ(zarvo::gdi::LivePalettes(), 1u);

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
    EXPECT_EQ(GetStockObject(9), 0);
    EXPECT_FALSE(DeleteObject(dc_));
    EXPECT_FALSE(DeleteObject(GetDesktopWindow()));
    EXPECT_FALSE(DeleteObject(0));
}

TEST_F(GdiTest, ReleasingADcLetsGoOfWhatWasSelectedInIt) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HPALETTE palette = MakePalette(3);
    SelectObject(dc_, pen);
    SelectPalette(dc_, palette, FALSE);
    Release();
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(palette));
}

TEST_F(GdiTest, ResetFreesEveryObject) {
    CreatePen(PS_SOLID, 1, 0);
    CreateSolidBrush(0);
    MakePalette(5);
    HPEN stale = CreatePen(PS_SOLID, 1, 0);
    zarvo::gdi::Reset();
    dc_ = 0;
    EXPECT_EQ(zarvo::gdi::LiveDeviceContexts() + zarvo::gdi::LivePens() + zarvo::gdi::LiveBrushes() +
                  zarvo::gdi::LivePalettes(),
              0u);
    EXPECT_FALSE(DeleteObject(stale));
    EXPECT_NE(GetStockObject(BLACK_PEN), 0);
}

}  // namespace
}  // namespace gdi_test
