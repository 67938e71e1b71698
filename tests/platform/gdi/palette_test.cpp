// Logical palettes on the three devices: realisation into the free system entries, what
// PALETTEINDEX draws, and palette animation that changes colours without touching pixels.
#include <optional>

#include "gdi_fixture.h"
#include "pictures.h"

using zarvo::kernel::FaultPoint;

namespace gdi_test {
namespace {

// A frame copied into vectors of its own, so a test can still examine it after later drawing and
// presenting.
struct Presented {
    std::vector<uint8_t> pixels8;
    std::vector<uint8_t> palette;
    std::vector<uint32_t> rgb32;
};

class PaletteTest : public GdiTest {
protected:
    // Presents and returns the frame, if one was presented.
    std::optional<Presented> Present() {
        // Stays empty unless the callback runs, which is how a test sees that nothing was
        // presented.
        std::optional<Presented> frame;
        host_->OnFrame(
            [&](const zarvo::host::Frame& f) {
                frame = Presented{{f.pixels8.begin(), f.pixels8.end()},
                                  {f.palette.begin(), f.palette.end()},
                                  {f.rgb32.begin(), f.rgb32.end()}};
            },
            true);
        zarvo::gdi::PresentIfDirty();
        // The callback writes to a local of this function, so it has to be removed before
        // returning; a later frame would otherwise write to a variable that is gone.
        host_->OnFrame(nullptr);
        return frame;
    }
    // The palette holds three bytes an entry, red first. Index 249 reads bytes 747 to 749 and
    // packs them as 0xRRGGBB.
    static uint32_t PaletteRgb(const Presented& frame, uint8_t index) {
        return (uint32_t{frame.palette[3 * index]} << 16) | (uint32_t{frame.palette[3 * index + 1]} << 8) |
               frame.palette[3 * index + 2];
    }
};

TEST_F(PaletteTest, CreatePaletteTakesOneTo256Entries) {
    // Zero entries and a null pointer both yield no palette.
    EXPECT_EQ(MakePalette(0), 0);
    EXPECT_EQ(CreatePalette(nullptr), 0);
    HPALETTE full = MakePalette(256);
    ASSERT_NE(full, 0);
    PALETTEENTRY entries[256];
    // The count is cut to what the palette holds: 256 of the 300 asked for, and below only
    // 250..255, six entries, of ten.
    EXPECT_EQ(GetPaletteEntries(full, 0, 300, entries), 256);
    EXPECT_EQ(entries[200].peRed, 200);
    EXPECT_EQ(entries[200].peGreen, 55);
    EXPECT_EQ(GetPaletteEntries(full, 250, 10, entries), 6);
    EXPECT_EQ(GetPaletteEntries(full, 256, 1, entries), 0);
    // Asking for no entries returns the palette's size and needs no buffer.
    EXPECT_EQ(GetPaletteEntries(full, 0, 0, nullptr), 256);
    // Four entries would be a valid palette, so the 0 comes from the injected failure.
    host_->FailCall(FaultPoint::CreatePalette);
    EXPECT_EQ(MakePalette(4), 0);
}

TEST_F(PaletteTest, ARealisedPaletteOccupiesTheFreeEntriesInOrder) {
    HPALETTE palette = MakePalette(235);
    SelectPalette(dc_, palette, FALSE);
    // The free system entries are 10..245, 236 in all, so the 235 colours fit and entry k goes to
    // 10 + k.
    EXPECT_EQ(RealizePalette(dc_), 235);
    PALETTEENTRY system[256];
    ASSERT_EQ(GetSystemPaletteEntries(dc_, 0, 256, system), 256);
    EXPECT_EQ(system[10 + 100].peRed, 100);
    EXPECT_EQ(system[10 + 100].peGreen, 155);
    EXPECT_EQ(system[245].peRed, 0);  // the one free entry left over
    EXPECT_EQ(system[245].peGreen, 0);
    EXPECT_EQ(system[9].peBlue, 240);  // static sky blue is untouched
    EXPECT_EQ(system[246].peGreen, 251);

    struct Case {
        COLORREF colour;
        uint8_t index;
    };
    // PALETTEINDEX(k) draws 10 + k, and a number past the end falls back to entry 0, index 10.
    // Plain RGB finds only static colours: (100, 155, 7) becomes index 3 although entry 110
    // matches exactly, and PALETTERGB does find that entry.
    const Case cases[] = {
        {PALETTEINDEX(0), 10},
        {PALETTEINDEX(5), 15},
        {PALETTEINDEX(234), 244},
        {PALETTEINDEX(235), 10},
        {PALETTEINDEX(60000), 10},
        {RGB(0, 0, 0), 0},
        {RGB(255, 255, 255), 255},
        {RGB(250, 10, 10), 249},
        {RGB(100, 155, 7), 3},
        {PALETTERGB(100, 155, 7), 110},
        {PALETTERGB(255, 255, 255), 255},
    };
    for (const Case& c : cases) {
        Fill(0, 0, 4, 4, c.colour);
        EXPECT_EQ(Index(2, 2), c.index) << std::hex << c.colour;
    }
}

TEST_F(PaletteTest, AnimatePaletteChangesThePresentedColoursAndNoPixel) {
    HPALETTE palette = MakePalette(235);
    // Kept so that the palette can be put back at the end of the test.
    HPALETTE previous = SelectPalette(dc_, palette, FALSE);
    RealizePalette(dc_);
    for (int16_t k = 0; k < 40; ++k)
        Fill(k, 0, static_cast<int16_t>(k + 1), kHeight, PALETTEINDEX(static_cast<WORD>(k * 5)));
    Fill(40, 0, kWidth, 10, RGB(255, 0, 0));
    // Uses up the changes made so far, so that the next frame can only come from the animation.
    ASSERT_TRUE(Present().has_value());
    const std::vector<uint8_t> before = Screen().pixels8;

    std::vector<PALETTEENTRY> rotated(235);
    // Entry 0 goes from (0, 255, 7) to (255, 3, 0). The new entries keep PC_RESERVED.
    for (uint16_t k = 0; k < 235; ++k) rotated[k] = {static_cast<BYTE>(255 - k), 3, static_cast<BYTE>(k), PC_RESERVED};
    AnimatePalette(palette, 0, 235, rotated.data());
    std::optional<Presented> frame = Present();
    ASSERT_TRUE(frame.has_value()) << "a palette change alone presents a frame";
    EXPECT_TRUE(test_pictures::SamePicture("animated-screen", kWidth, kHeight, Screen().pixels8, before));
    EXPECT_TRUE(test_pictures::SamePicture("animated-frame", kWidth, kHeight, frame->pixels8, before));
    for (uint16_t k = 0; k < 235; ++k)
        EXPECT_EQ(PaletteRgb(*frame, static_cast<uint8_t>(10 + k)), (255u - k) << 16 | 3u << 8 | k);
    // 249 is a static red outside the animated range 10..244.
    EXPECT_EQ(PaletteRgb(*frame, 249), 0xFF0000u);
    // The frame's RGB pixels must be its indices looked up in the new palette, although no index
    // changed.
    for (size_t i = 0; i < frame->pixels8.size(); ++i) {
        ASSERT_EQ(frame->rgb32[i], PaletteRgb(*frame, frame->pixels8[i])) << i;
    }
    EXPECT_FALSE(Present().has_value()) << "nothing changed since";

    // The default palette back: the free entries are let go and show black.
    SelectPalette(dc_, previous, FALSE);
    // The default palette takes no free entries, so the count is 0.
    EXPECT_EQ(RealizePalette(dc_), 0);
    frame = Present();
    ASSERT_TRUE(frame.has_value());
    for (uint16_t i = 10; i < 246; ++i) EXPECT_EQ(PaletteRgb(*frame, static_cast<uint8_t>(i)), 0u) << i;
    EXPECT_EQ(PaletteRgb(*frame, 7), 0xC0C0C0u);
    // The pixels still hold the old indices; only what those indices show has changed.
    EXPECT_TRUE(test_pictures::SamePicture("default-palette-back", kWidth, kHeight, Screen().pixels8, before));
}

TEST_F(PaletteTest, OnlyReservedEntriesAnimateTheScreen) {
    // Flags of 0: no entry is reserved for animation.
    HPALETTE palette = MakePalette(8, 0);
    SelectPalette(dc_, palette, FALSE);
    RealizePalette(dc_);
    const PALETTEENTRY red{255, 0, 0, 0};
    AnimatePalette(palette, 2, 1, &red);
    PALETTEENTRY entry, system;
    GetPaletteEntries(palette, 2, 1, &entry);
    GetSystemPaletteEntries(dc_, 12, 1, &system);
    // The logical entry takes the new red, but system entry 12, which is 10 + 2, keeps the red of
    // 2 it was realised with.
    EXPECT_EQ(entry.peRed, 255);
    EXPECT_EQ(system.peRed, 2);
}

TEST_F(PaletteTest, OnTheTrueColourDevicePaletteIndexDrawsTheEntryAsItIsThen) {
    Use(DeviceKind::TrueColour24);
    HPALETTE palette = MakePalette(235);
    SelectPalette(dc_, palette, FALSE);
    // This device has no system entries to fill, so nothing is mapped.
    EXPECT_EQ(RealizePalette(dc_), 0);
    Fill(0, 0, 4, 4, PALETTEINDEX(3));
    // Entry 3 is (3, 252, 7). The pixel stores that colour itself, not an index, so animating the
    // entry later leaves it alone.
    EXPECT_EQ(Rgb(1, 1), 0x03FC07u);
    ASSERT_TRUE(Present().has_value());
    const PALETTEENTRY blue{0, 0, 255, PC_RESERVED};
    AnimatePalette(palette, 3, 1, &blue);
    EXPECT_FALSE(Present().has_value()) << "the screen did not change";
    EXPECT_EQ(Rgb(1, 1), 0x03FC07u);
    // A new fill looks the entry up again and gets the animated blue.
    Fill(4, 0, 8, 4, PALETTEINDEX(3));
    EXPECT_EQ(Rgb(5, 1), 0x0000FFu);
    Fill(8, 0, 12, 4, RGB(1, 2, 3));
    EXPECT_EQ(Rgb(9, 1), 0x010203u);
    std::optional<Presented> frame = Present();
    ASSERT_TRUE(frame.has_value());
    EXPECT_TRUE(frame->pixels8.empty());
    EXPECT_TRUE(test_pictures::SamePicture("true-colour-frame", kWidth, kHeight, frame->rgb32, Screen().pixels32));
}

TEST_F(PaletteTest, TheSixteenColourDeviceDrawsOnlyVgaColours) {
    Use(DeviceKind::Vga4);
    HPALETTE palette = MakePalette(235);
    SelectPalette(dc_, palette, FALSE);
    RealizePalette(dc_);
    for (int16_t k = 0; k < 48; ++k) {
        Fill(k, 0, static_cast<int16_t>(k + 1), 20, PALETTEINDEX(static_cast<WORD>(k * 5)));
        Fill(k, 20, static_cast<int16_t>(k + 1), 40, RGB(k * 5, 255 - k * 5, k * 3));
    }
    // The sixteen colours are the static ones at 0..7 and 248..255. Both halves of the drawing, by
    // palette entry and by RGB, must be matched to these.
    for (uint8_t index : Screen().pixels8) EXPECT_TRUE(index < 8 || index >= 248) << int{index};
    Fill(0, 0, 1, 1, RGB(192, 220, 192));  // money green is not one of the sixteen
    // The nearest of the sixteen is light grey, index 7.
    EXPECT_EQ(Index(0, 0), 7);
    Fill(0, 0, 1, 1, PALETTEINDEX(0));  // (0, 255, 7)
    // Entry 0 is matched by its colour here, to bright green, and not placed at index 10 as on the
    // palette device.
    EXPECT_EQ(Index(0, 0), 250);
}

}  // namespace
}  // namespace gdi_test
