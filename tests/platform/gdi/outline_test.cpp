// Rectangle, the inverting calls (InvertRect, DrawFocusRect and the caret's grey inversion) and
// the stock icons' pictures, checked pixel by pixel on the small screen of the fixture.
#include <set>

#include "gdi/colour.h"
#include "gdi_fixture.h"

namespace gdi_test {
namespace {

using zarvo::gdi::StockIcon;

// What a pixel of the screen holds on any device: an index, or the true-colour RGB.
uint32_t PixelAt(int32_t x, int32_t y) {
    // The device decides which buffer is live: the true-colour device keeps its pixels in
    // pixels32, the palette and 16-colour devices keep indices in pixels8. The widths are cast
    // before multiplying, so the offset is computed as size_t.
    const auto& screen = zarvo::gdi::TheScreen();
    const size_t offset = static_cast<size_t>(y) * static_cast<size_t>(screen.width) + static_cast<size_t>(x);
    return screen.device == DeviceKind::TrueColour24 ? screen.pixels32[offset] : screen.pixels8[offset];
}

// Copies the screen row by row, so pixel (x, y) lands at y * kWidth + x, the formula the tests use
// to look pixels up. It walks kWidth by kHeight, so the screen must have the fixture's default
// size.
std::vector<uint32_t> Snapshot() {
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) pixels.push_back(PixelAt(x, y));
    }
    return pixels;
}

// Fills the screen with a pattern of static colours, so that inversions have something to show.
void Stripe(HDC dc) {
    // One-pixel columns repeat red, dark blue, light grey, so neighbours in a row differ while a
    // column has one colour from top to bottom. A test may therefore compare a pixel with one from
    // another row of the same column.
    for (int16_t x = 0; x < kWidth; ++x) {
        HBRUSH brush = CreateSolidBrush(x % 3 == 0 ? RGB(255, 0, 0) : x % 3 == 1 ? RGB(0, 0, 128) : RGB(192, 192, 192));
        RECT column{x, 0, static_cast<int16_t>(x + 1), kHeight};
        FillRect(dc, &column, brush);
        DeleteObject(brush);
    }
}

// The expected picture of Rectangle(10, 5, 20, 12) as one character a pixel: 'P' pen, 'B' brush,
// '.' untouched, on rows 2..15 and columns 7..22.
struct RectangleCase {
    const char* name;
    int16_t penWidth;  // 0: the null pen
    // False selects the stock null brush, so the inside must keep the background.
    bool brush;
    bool swapped;  // the corners given right to left and bottom to top
    // Fourteen strings of sixteen characters: pixel (x, y) is rows[y - 2][x - 7].
    std::vector<const char*> rows;
};

// Draws each case on a black screen and compares the whole screen with the picture, so a stray
// pixel outside the window of the picture fails too.
TEST_F(GdiTest, RectangleFillsWithTheBrushInsideARingOfThePen) {
    // Right and bottom are exclusive: a one-pixel ring covers x 10..19 and y 5..11, which is
    // characters 3..12 of strings 3..9. The null pen loses the last column and row, leaving x
    // 10..18 and y 5..10. A three-pixel pen reaches one pixel to either side of the ring, x 9..20
    // and y 4..12, and leaves x 12..17 and y 7..9 to the brush.
    const std::vector<RectangleCase> cases = {
        {"one-pixel pen",
         1,
         true,
         false,
         {"................", "................", "................", "...PPPPPPPPPP...", "...PBBBBBBBBP...",
          "...PBBBBBBBBP...", "...PBBBBBBBBP...", "...PBBBBBBBBP...", "...PBBBBBBBBP...", "...PPPPPPPPPP...",
          "................", "................", "................", "................"}},
        {"corners in the other order",
         1,
         true,
         true,
         {"................", "................", "................", "...PPPPPPPPPP...", "...PBBBBBBBBP...",
          "...PBBBBBBBBP...", "...PBBBBBBBBP...", "...PBBBBBBBBP...", "...PBBBBBBBBP...", "...PPPPPPPPPP...",
          "................", "................", "................", "................"}},
        {"null pen: one pixel less each way",
         0,
         true,
         false,
         {"................", "................", "................", "...BBBBBBBBB....", "...BBBBBBBBB....",
          "...BBBBBBBBB....", "...BBBBBBBBB....", "...BBBBBBBBB....", "...BBBBBBBBB....", "................",
          "................", "................", "................", "................"}},
        {"hollow brush",
         1,
         false,
         false,
         {"................", "................", "................", "...PPPPPPPPPP...", "...P........P...",
          "...P........P...", "...P........P...", "...P........P...", "...P........P...", "...PPPPPPPPPP...",
          "................", "................", "................", "................"}},
        {"three-pixel pen centred on the ring",
         3,
         true,
         false,
         {"................", "................", "..PPPPPPPPPPPP..", "..PPPPPPPPPPPP..", "..PPPPPPPPPPPP..",
          "..PPPBBBBBBPPP..", "..PPPBBBBBBPPP..", "..PPPBBBBBBPPP..", "..PPPPPPPPPPPP..", "..PPPPPPPPPPPP..",
          "..PPPPPPPPPPPP..", "................", "................", "................"}},
    };
    for (const RectangleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Black is index 0, the value expected for '.', and it wipes the picture of the case
        // before.
        PatBlt(dc_, 0, 0, kWidth, kHeight, BLACKNESS);
        HPEN pen = c.penWidth == 0 ? static_cast<HPEN>(GetStockObject(NULL_PEN))
                                   : CreatePen(PS_SOLID, c.penWidth, RGB(255, 0, 0));
        HBRUSH brush = c.brush ? static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))
                               : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        SelectObject(dc_, pen);
        SelectObject(dc_, brush);
        // Both orders name the same two corners and must give the same picture.
        EXPECT_TRUE(c.swapped ? Rectangle(dc_, 20, 12, 10, 5) : Rectangle(dc_, 10, 5, 20, 12));
        for (int32_t y = 0; y < kHeight; ++y) {
            for (int32_t x = 0; x < kWidth; ++x) {
                // The range test comes first because rows covers only that window; elsewhere '.'
                // is expected without indexing. Pixel (10, 5) reads rows[3][3], a 'P'.
                char want = y >= 2 && y < 16 && x >= 7 && x < 23 ? c.rows[static_cast<size_t>(y - 2)][x - 7] : '.';
                // 249 is the static red of the pen, 255 the white of the brush.
                uint8_t expected = want == 'P' ? 249 : want == 'B' ? 255 : 0;
                ASSERT_EQ(Index(x, y), expected) << x << "," << y;
            }
        }
        // The pen must leave the DC before it is deleted. Only a pen made by CreatePen is deleted;
        // the null pen and both brushes are stock objects.
        SelectObject(dc_, GetStockObject(BLACK_PEN));
        if (c.penWidth != 0) DeleteObject(pen);
    }
    // A number that is no DC makes the call fail.
    EXPECT_FALSE(Rectangle(0x7777, 0, 0, 4, 4));
}

TEST_F(GdiTest, InvertingTwiceRestoresEveryDevice) {
    for (DeviceKind device : {DeviceKind::Palette8, DeviceKind::TrueColour24, DeviceKind::Vga4}) {
        SCOPED_TRACE(static_cast<int>(device));
        // Replaces the host and the DC, so everything drawn for the previous device is gone and
        // the stripes have to be drawn again.
        Use(device);
        Stripe(dc_);
        const std::vector<uint32_t> before = Snapshot();
        const RECT rect{-5, 3, 30, 60};  // reaches past the screen
        InvertRect(dc_, &rect);
        // Indices are complemented (red 249 becomes dark cyan 6, light grey 7 dark grey 248), true
        // colours too; outside the rectangle nothing changes.
        if (device == DeviceKind::TrueColour24) {
            // Red 0xFF0000 becomes 0x00FFFF, and in column 2 the grey 0xC0C0C0 becomes 0x3F3F3F.
            EXPECT_EQ(PixelAt(0, 3), 0x00FFFFu);
            EXPECT_EQ(PixelAt(2, 3), 0x3F3F3Fu);
        } else {
            // The complement is 255 - index: 255 - 249 = 6 and 255 - 7 = 248. The static colours
            // sit at both ends of the index range, so the complement of one is another.
            EXPECT_EQ(PixelAt(0, 3), 6u);
            EXPECT_EQ(PixelAt(2, 3), 248u);
        }
        // Row 2 lies just above the top edge; before[0] can stand for it because a stripe has one
        // colour all the way down.
        EXPECT_EQ(PixelAt(0, 2), before[0]);
        // Column 30 is the exclusive right edge, so it stays as it was.
        EXPECT_EQ(PixelAt(30, 3), before[3 * kWidth + 30]);
        InvertRect(dc_, &rect);
        EXPECT_EQ(Snapshot(), before);

        // With true as the last argument only a chequerboard is inverted: (0, 4) has an even sum
        // and changes, (1, 4) has an odd one and does not.
        zarvo::gdi::InvertArea(dc_, rect, true);
        EXPECT_NE(PixelAt(0, 4), before[4 * kWidth]) << "x + y even is inverted";
        EXPECT_EQ(PixelAt(1, 4), before[4 * kWidth + 1]);
        // The pattern depends on the position alone, so a second pass hits the same pixels and
        // undoes the first.
        zarvo::gdi::InvertArea(dc_, rect, true);
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(GdiTest, AFocusRectangleIsEveryOtherPixelOfItsOutlineAndGoesAwayWhenDrawnAgain) {
    Stripe(dc_);
    const std::vector<uint32_t> before = Snapshot();
    const RECT rect{10, 5, 20, 12};
    DrawFocusRect(dc_, &rect);
    int32_t changed = 0;
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            // The last column and row are 19 and 11, one less than right and bottom.
            bool outline = (x == 10 || x == 19 || y == 5 || y == 11) && x >= 10 && x < 20 && y >= 5 && y < 12;
            bool dotted = outline && (x + y) % 2 == 0;
            ASSERT_EQ(PixelAt(x, y) != before[static_cast<size_t>(y * kWidth + x)], dotted) << x << "," << y;
            changed += dotted ? 1 : 0;
        }
    }
    // The outline has 2 * 10 + 2 * 7 - 4 = 30 pixels, the corners counted once, and every other
    // one is inverted.
    EXPECT_EQ(changed, 15);
    DrawFocusRect(dc_, &rect);
    EXPECT_EQ(Snapshot(), before);

    // A rectangle one pixel wide or high still inverts each of its pixels once.
    for (RECT line : {RECT{4, 4, 5, 14}, RECT{4, 20, 14, 21}, RECT{30, 30, 31, 31}}) {
        DrawFocusRect(dc_, &line);
        int32_t dots = 0;
        for (size_t i = 0; i < before.size(); ++i) dots += Snapshot()[i] != before[i] ? 1 : 0;
        // These lines start where x + y is even, so half their pixels, rounded up, are dots: (10 +
        // 1) / 2 = 5 for the long ones and (1 + 1) / 2 = 1 for the single pixel. Opposite edges
        // coincide here; inverting a pixel once for each edge would cancel out and leave no dots.
        EXPECT_EQ(dots, ((line.right - line.left) * (line.bottom - line.top) + 1) / 2);
        // Takes the dots away again, so the next line is compared with the same untouched stripes.
        DrawFocusRect(dc_, &line);
    }
    // Right is less than left. Unlike Rectangle, this call does not swap the edges: it draws
    // nothing, as with a null pointer.
    const RECT empty{20, 5, 10, 12};
    DrawFocusRect(dc_, &empty);
    DrawFocusRect(dc_, nullptr);
    EXPECT_EQ(Snapshot(), before);
}

// The stock icons are drawn in the static colours: the same indices on the palette and
// 16-colour devices, the same colours on the true-colour device, and nothing outside 32 x 32.
TEST_F(GdiTest, StockIconsAreDistinctPicturesThatLookTheSameOnEveryDevice) {
    const StockIcon icons[] = {StockIcon::Application, StockIcon::Hand, StockIcon::Question, StockIcon::Exclamation,
                               StockIcon::Asterisk};
    // Starts a fresh screen for each picture, so two snapshots can differ only through the device
    // or the icon.
    auto draw = [&](DeviceKind device, StockIcon icon) {
        Use(device);
        Fill(0, 0, kWidth, kHeight, RGB(0, 128, 0));  // a static colour no icon uses
        EXPECT_TRUE(zarvo::gdi::DrawStockIcon(dc_, 10, 6, icon));
        return Snapshot();
    };
    // Equal pictures collapse into one element, so the final size shows whether the icons differ
    // from one another.
    std::set<std::vector<uint32_t>> pictures;
    for (StockIcon icon : icons) {
        SCOPED_TRACE(static_cast<int>(icon));
        const std::vector<uint32_t> palette = draw(DeviceKind::Palette8, icon);
        const std::vector<uint32_t> vga = draw(DeviceKind::Vga4, icon);
        const std::vector<uint32_t> rgb = draw(DeviceKind::TrueColour24, icon);
        EXPECT_EQ(palette, vga);
        int32_t drawn = 0;
        for (int32_t y = 0; y < kHeight; ++y) {
            for (int32_t x = 0; x < kWidth; ++x) {
                const size_t i = static_cast<size_t>(y * kWidth + x);
                // Translates the palette device's index into its static colour, which the
                // true-colour screen must hold at the same place.
                const PALETTEENTRY e = zarvo::gdi::StaticColour(static_cast<uint8_t>(palette[i]));
                ASSERT_EQ(rgb[i], zarvo::gdi::PackEntry(e)) << x << "," << y;
                // The icon's corner is at (10, 6), so 32 pixels each way end before x = 42 and y =
                // 38.
                const bool inside = x >= 10 && x < 42 && y >= 6 && y < 38;
                if (!inside) {
                    ASSERT_EQ(palette[i], 2u) << x << "," << y;
                }
                // Index 2 is the green background, so anything else was drawn by the icon.
                drawn += palette[i] != 2u ? 1 : 0;
            }
        }
        EXPECT_GT(drawn, 300);
        EXPECT_EQ(palette[6 * kWidth + 10], 2u) << "the top-left corner is see-through";
        pictures.insert(palette);
    }
    EXPECT_EQ(pictures.size(), std::size(icons));
    EXPECT_FALSE(zarvo::gdi::DrawStockIcon(0x7777, 0, 0, StockIcon::Hand));
}

}  // namespace
}  // namespace gdi_test
