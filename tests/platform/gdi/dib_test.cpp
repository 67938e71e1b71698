// SetDIBitsToDevice with 8-bit bitmaps: rows bottom-up, bands of scan lines, palette-index
// colour tables, and source rectangles that reach outside the bitmap.
#include <random>

#include "gdi_fixture.h"

namespace gdi_test {
namespace {

struct PalBitmapInfo {
    BITMAPINFOHEADER header;
    uint16_t table[256];
};

PalBitmapInfo MakeInfo(int32_t width, int32_t height, uint32_t used) {
    PalBitmapInfo info{};
    info.header = {sizeof(BITMAPINFOHEADER), width, height, 1, 8, BI_RGB, 0, 0, 0, used, 0};
    for (uint16_t v = 0; v < 256; ++v) info.table[v] = static_cast<uint16_t>(v + 1);
    return info;
}

const BITMAPINFO* Info(const PalBitmapInfo& info) { return reinterpret_cast<const BITMAPINFO*>(&info); }

// A 5 x 3 bitmap (rows padded to 8 bytes): value 10 * row + column, row 0 the bottom one.
std::vector<uint8_t> Bits(uint32_t firstRow, uint32_t rows) {
    std::vector<uint8_t> bits(8 * rows, 99);
    for (uint32_t r = 0; r < rows; ++r) {
        for (uint32_t c = 0; c < 5; ++c) bits[8 * r + c] = static_cast<uint8_t>(10 * (firstRow + r) + c);
    }
    return bits;
}

class DibTest : public GdiTest {
protected:
    void SetUp() override {
        GdiTest::SetUp();
        palette_ = MakePalette(235);
        SelectPalette(dc_, palette_, FALSE);
        RealizePalette(dc_);
    }
    HPALETTE palette_ = 0;
};

TEST_F(DibTest, PaletteIndexTablesShowTheEntriesTheyName) {
    const PalBitmapInfo info = MakeInfo(5, 3, 235);
    const std::vector<uint8_t> bits = Bits(0, 3);
    EXPECT_EQ(SetDIBitsToDevice(dc_, 2, 4, 5, 3, 0, 0, 0, 3, bits.data(), Info(info), DIB_PAL_COLORS), 3);
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 5; ++x) {
            // The top screen row shows the bitmap's last row; value v shows entry v + 1.
            const int32_t value = 10 * (2 - y) + x;
            EXPECT_EQ(Index(2 + x, 4 + y), 10 + value + 1) << x << "," << y;
        }
    }
    EXPECT_EQ(Index(7, 4), 0) << "nothing right of the bitmap";
    EXPECT_EQ(Index(2, 7), 0) << "nothing below it";
}

TEST_F(DibTest, ABandOfScanLinesLandsWhereItsRowsBelong) {
    const PalBitmapInfo info = MakeInfo(5, 3, 235);
    const std::vector<uint8_t> band = Bits(1, 1);  // the middle row alone
    EXPECT_EQ(SetDIBitsToDevice(dc_, 0, 0, 5, 3, 0, 0, 1, 1, band.data(), Info(info), DIB_PAL_COLORS), 1);
    EXPECT_EQ(Index(0, 0), 0);
    EXPECT_EQ(Index(3, 1), 10 + 13 + 1);
    EXPECT_EQ(Index(0, 2), 0);
}

TEST_F(DibTest, ASourceRectangleIsCountedFromTheBottomLeft) {
    const PalBitmapInfo info = MakeInfo(5, 3, 235);
    const std::vector<uint8_t> bits = Bits(0, 3);
    // Columns 1..3 of rows 1..2, the top one of them first.
    SetDIBitsToDevice(dc_, 20, 20, 3, 2, 1, 1, 0, 3, bits.data(), Info(info), DIB_PAL_COLORS);
    EXPECT_EQ(Index(20, 20), 10 + 21 + 1);
    EXPECT_EQ(Index(22, 21), 10 + 13 + 1);
    EXPECT_EQ(Index(23, 20), 0);
    EXPECT_EQ(Index(20, 22), 0);
}

TEST_F(DibTest, ATopDownBitmapHasItsFirstRowOnTop) {
    const PalBitmapInfo info = MakeInfo(5, -3, 235);
    const std::vector<uint8_t> bits = Bits(0, 3);
    EXPECT_EQ(SetDIBitsToDevice(dc_, 0, 0, 5, 3, 0, 0, 0, 3, bits.data(), Info(info), DIB_PAL_COLORS), 3);
    EXPECT_EQ(Index(4, 0), 10 + 4 + 1);
    EXPECT_EQ(Index(4, 2), 10 + 24 + 1);
}

TEST_F(DibTest, RgbColourTablesShowTheNearestColour) {
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } info{{sizeof(BITMAPINFOHEADER), 2, 1, 1, 8, BI_RGB, 0, 0, 0, 2, 0}, {{0, 0, 250, 0}, {7, 155, 100, 0}}};
    const uint8_t bits[4] = {0, 1, 0, 0};
    SetDIBitsToDevice(dc_, 0, 0, 2, 1, 0, 0, 0, 1, bits, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS);
    EXPECT_EQ(Index(0, 0), 249);  // red
    EXPECT_EQ(Index(1, 0), 110);  // the realised entry (100, 155, 7)
}

// Long rows of every value, through tables of consecutive entries and of scattered ones, on the
// palette and true-colour devices: each pixel shows the entry its value names, entry 0 for a
// value beyond the table.
TEST_F(DibTest, EveryValueOfALongRowShowsItsEntry) {
    struct Case {
        DeviceKind device;
        uint32_t used;
        bool scattered;
    };
    const Case cases[] = {{DeviceKind::Palette8, 235, false},
                          {DeviceKind::Palette8, 256, false},
                          {DeviceKind::Palette8, 235, true},
                          {DeviceKind::TrueColour24, 235, false}};
    for (const Case& c : cases) {
        Use(c.device);
        SelectPalette(dc_, palette_ = MakePalette(235), FALSE);
        RealizePalette(dc_);
        PalBitmapInfo info = MakeInfo(61, 4, c.used);
        for (uint16_t v = 0; v < 256; ++v) {
            info.table[v] = static_cast<uint16_t>(c.scattered ? (v * 37) % 235 : v % 235);
        }
        std::mt19937 random(5);
        std::vector<uint8_t> bits(64 * 4);
        for (size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<uint8_t>(i < 64 ? random() % 235 : random());
        SetDIBitsToDevice(dc_, 1, 2, 61, 4, 0, 0, 0, 4, bits.data(), Info(info), DIB_PAL_COLORS);
        for (int32_t row = 0; row < 4; ++row) {
            for (int32_t x = 0; x < 61; ++x) {
                const uint8_t v = bits[static_cast<size_t>(64 * row + x)];
                const uint16_t entry = info.table[v < c.used ? v : 0];
                const int32_t sx = 1 + x, sy = 2 + 3 - row;
                if (c.device == DeviceKind::Palette8) {
                    ASSERT_EQ(Index(sx, sy), 10 + entry) << x << "," << row;
                } else {
                    ASSERT_EQ(Rgb(sx, sy), uint32_t{entry} << 16 | uint32_t{255u - entry} << 8 | 7u) << x << "," << row;
                }
            }
        }
    }
}

// Random rectangles, bands and offsets, with exactly sized bits so that a sanitizer build
// catches any read outside them; the result never reaches outside the destination rectangle.
TEST_F(DibTest, RectanglesOutsideTheBitmapDrawOnlyTheValidPart) {
    std::mt19937 random(31337);
    auto small = [&] { return static_cast<int16_t>(static_cast<int32_t>(random() % 40) - 10); };
    for (int32_t round = 0; round < 2000; ++round) {
        const int32_t width = 1 + random() % 9, height = static_cast<int32_t>(random() % 9) - 4;
        PalBitmapInfo info = MakeInfo(width, height, random() % 300);
        const uint32_t startScan = random() % 8, scanLines = random() % 8;
        std::vector<uint8_t> bits(static_cast<size_t>((width + 3) / 4 * 4) * scanLines, 1);
        const int16_t destX = small(), destY = small(), w = small(), h = small();
        PatBlt(dc_, 0, 0, kWidth, kHeight, BLACKNESS);
        SetDIBitsToDevice(dc_, destX, destY, w, h, small(), small(), startScan, scanLines,
                          bits.empty() ? nullptr : bits.data(), Info(info), DIB_PAL_COLORS);
        for (int32_t y = 0; y < kHeight; ++y) {
            for (int32_t x = 0; x < kWidth; ++x) {
                if (Index(x, y) != 0) {
                    ASSERT_TRUE(x >= destX && x < destX + w && y >= destY && y < destY + h)
                        << round << ": " << x << "," << y;
                }
            }
        }
    }
    EXPECT_EQ(SetDIBitsToDevice(dc_, 0, 0, 1, 1, 0, 0, 0, 1, nullptr, nullptr, DIB_PAL_COLORS), 0);
}

}  // namespace
}  // namespace gdi_test
