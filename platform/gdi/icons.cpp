// The stock icons (IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK):
// 32 x 32 pictures of our own, one character a pixel, drawn in the static colours so that they
// look the same on every device and under any realised palette.
#include <array>
#include <string_view>

#include "gdi/colour.h"
#include "gdi/gdi.h"
#include "gdi/raster.h"
#include "gdi/state.h"

namespace zarvo::gdi {

namespace {

// Draws a stock icon into a device context from pictures held as text, 32 strings of 32
// characters. The pictures are checked while compiling, so the drawing code can index them without
// tests of its own. DrawStockIcon resolves the handle to a target, picks the picture by the icon's
// enum value, and for each piece of the target walks the rows, turning each run of equal
// characters into one span. InkOf gives a run's colour, DevicePixel turns that into the device's
// pixel value, and runs of '.' are skipped.
constexpr int32_t kIconSize = 32;
using IconPicture = std::array<std::string_view, kIconSize>;

// What each character of a picture draws; '.' leaves the pixel as it is.
constexpr COLORREF InkOf(char ink) {
    // The cases must match the characters that IsInk accepts. An ink added only to IsInk passes
    // the compile-time check but draws in the default colour; one added only here stops the build
    // as soon as a picture uses it.
    switch (ink) {
        case 'K': return RGB(0, 0, 0);
        case 'W': return RGB(255, 255, 255);
        case 'g': return RGB(128, 128, 128);
        case 'R': return RGB(255, 0, 0);
        case 'Y': return RGB(255, 255, 0);
        case 'B': return RGB(0, 0, 255);
        case 'D': return RGB(0, 0, 128);
        case 'C': return RGB(0, 128, 128);
        default: return RGB(255, 0, 255);  // never used: the pictures are checked below
    }
}

// Leaves out '.', which draws nothing; WellFormed therefore allows it separately.
constexpr bool IsInk(char c) { return std::string_view("KWgRYBDC").find(c) != std::string_view::npos; }

// A window with a dark blue caption.
// clang-format off
constexpr IconPicture kApplication = {
    "................................",
    "................................",
    "................................",
    "................................",
    "..KKKKKKKKKKKKKKKKKKKKKKKKKKKK..",
    "..KDDDDDDDDDDDDDDDDDDDDDDDDDDK..",
    "..KDDDDDDDDDDDDDDDDDDDDDDDDDDKg.",
    "..KDDDDDDDDDDDDDDDDDDDDDDDDDDKg.",
    "..KDDDDDDDDDDDDDDDDDDDDDDDDDDKg.",
    "..KKKKKKKKKKKKKKKKKKKKKKKKKKKKg.",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWKg.",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWKg.",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWKg.",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWKg.",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWKg.",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWKg.",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWKg.",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWKg.",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWKg.",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWKg.",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWKg.",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWKg.",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWKg.",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWKg.",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWKg.",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWKg.",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWKg.",
    "..KKKKKKKKKKKKKKKKKKKKKKKKKKKKg.",
    "....ggggggggggggggggggggggggggg.",
    "................................",
    "................................",
    "................................",
};

// A red stop sign with a white bar.
constexpr IconPicture kHand = {
    "................................",
    ".........KKKKKKKKKKKK...........",
    "........KRRRRRRRRRRRRK..........",
    ".......KRRRRRRRRRRRRRRK.........",
    "......KRRRRRRRRRRRRRRRRK........",
    ".....KRRRRRRRRRRRRRRRRRRK.......",
    "....KRRRRRRRRRRRRRRRRRRRRK......",
    "...KRRRRRRRRRRRRRRRRRRRRRRK.....",
    "..KRRRRRRRRRRRRRRRRRRRRRRRRK....",
    ".KRRRRRRRRRRRRRRRRRRRRRRRRRRK...",
    ".KRRRRRRRRRRRRRRRRRRRRRRRRRRKg..",
    ".KRRRRRRRRRRRRRRRRRRRRRRRRRRKgg.",
    ".KRRRRWWWWWWWWWWWWWWWWWWRRRRKgg.",
    ".KRRRRWWWWWWWWWWWWWWWWWWRRRRKgg.",
    ".KRRRRWWWWWWWWWWWWWWWWWWRRRRKgg.",
    ".KRRRRWWWWWWWWWWWWWWWWWWRRRRKgg.",
    ".KRRRRWWWWWWWWWWWWWWWWWWRRRRKgg.",
    ".KRRRRWWWWWWWWWWWWWWWWWWRRRRKgg.",
    ".KRRRRRRRRRRRRRRRRRRRRRRRRRRKgg.",
    ".KRRRRRRRRRRRRRRRRRRRRRRRRRRKgg.",
    ".KRRRRRRRRRRRRRRRRRRRRRRRRRRKgg.",
    "..KRRRRRRRRRRRRRRRRRRRRRRRRKggg.",
    "...KRRRRRRRRRRRRRRRRRRRRRRKgggg.",
    "....KRRRRRRRRRRRRRRRRRRRRKgggg..",
    ".....KRRRRRRRRRRRRRRRRRRKgggg...",
    "......KRRRRRRRRRRRRRRRRKgggg....",
    ".......KRRRRRRRRRRRRRRKgggg.....",
    "........KRRRRRRRRRRRRKgggg......",
    ".........KKKKKKKKKKKKgggg.......",
    "..........gggggggggggggg........",
    "...........gggggggggggg.........",
    "................................",
};

// A white question mark on a teal disc.
constexpr IconPicture kQuestion = {
    "................................",
    ".............KKKK...............",
    "..........KKKCCCCKKK............",
    "........KKCCCCCCCCCCKK..........",
    "......KKCCCCCCCCCCCCCCKK........",
    ".....KCCCCCWWWWWWWWCCCCCK.......",
    "....KCCCCCCWWWWWWWWCCCCCCK......",
    "....KCCCCWWWWCCCCWWWWCCCCKg.....",
    "...KCCCCCWWWWCCCCWWWWCCCCCKg....",
    "...KCCCCCWWWWCCCCWWWWCCCCCKg....",
    "..KCCCCCCWWWWCCCCWWWWCCCCCCKg...",
    "..KCCCCCCCCCCCCCCWWWWCCCCCCKg...",
    "..KCCCCCCCCCCCCCCWWWWCCCCCCKgg..",
    ".KCCCCCCCCCCCCCWWWWCCCCCCCCCKg..",
    ".KCCCCCCCCCCCCCWWWWCCCCCCCCCKg..",
    ".KCCCCCCCCCCCWWWWCCCCCCCCCCCKgg.",
    ".KCCCCCCCCCCCWWWWCCCCCCCCCCCKgg.",
    "..KCCCCCCCCCCWWWWCCCCCCCCCCKggg.",
    "..KCCCCCCCCCCWWWWCCCCCCCCCCKggg.",
    "..KCCCCCCCCCCCCCCCCCCCCCCCCKgg..",
    "...KCCCCCCCCCCCCCCCCCCCCCCKggg..",
    "...KCCCCCCCCCWWWWCCCCCCCCCKggg..",
    "....KCCCCCCCCWWWWCCCCCCCCKggg...",
    "....KCCCCCCCCWWWWCCCCCCCCKggg...",
    ".....KCCCCCCCWWWWCCCCCCCKggg....",
    "......KKCCCCCCCCCCCCCCKKgggg....",
    ".......gKKCCCCCCCCCCKKggggg.....",
    "........ggKKKCCCCKKKgggggg......",
    "..........gggKKKKggggggg........",
    "............gggggggggg..........",
    "...............gggg.............",
    "................................",
};

// A black exclamation mark on a yellow warning triangle.
constexpr IconPicture kExclamation = {
    "................................",
    "..............KK................",
    ".............KYYK...............",
    ".............KYYKg..............",
    "............KYYYYKg.............",
    "............KYYYYKg.............",
    "...........KYYYYYYKg............",
    "...........KYYYYYYKg............",
    "..........KYYKKKKYYKg...........",
    "..........KYYKKKKYYKg...........",
    ".........KYYYKKKKYYYKg..........",
    ".........KYYYKKKKYYYKg..........",
    "........KYYYYKKKKYYYYKg.........",
    "........KYYYYKKKKYYYYKg.........",
    ".......KYYYYYKKKKYYYYYKg........",
    ".......KYYYYYKKKKYYYYYKg........",
    "......KYYYYYYKKKKYYYYYYKg.......",
    "......KYYYYYYKKKKYYYYYYKg.......",
    ".....KYYYYYYYKKKKYYYYYYYKg......",
    "....KYYYYYYYYYYYYYYYYYYYYK......",
    "....KYYYYYYYYYYYYYYYYYYYYKg.....",
    "...KYYYYYYYYYKKKKYYYYYYYYYKg....",
    "...KYYYYYYYYYKKKKYYYYYYYYYKg....",
    "..KYYYYYYYYYYKKKKYYYYYYYYYYKg...",
    "..KYYYYYYYYYYKKKKYYYYYYYYYYKg...",
    ".KYYYYYYYYYYYYYYYYYYYYYYYYYYKg..",
    ".KKKKKKKKKKKKKKKKKKKKKKKKKKKKg..",
    "...gggggggggggggggggggggggggggg.",
    "...gggggggggggggggggggggggggggg.",
    "................................",
    "................................",
    "................................",
};

// A white "i" on a blue disc.
constexpr IconPicture kAsterisk = {
    "................................",
    ".............KKKK...............",
    "..........KKKBBBBKKK............",
    "........KKBBBBBBBBBBKK..........",
    "......KKBBBBBBBBBBBBBBKK........",
    ".....KBBBBBBBWWWWBBBBBBBK.......",
    "....KBBBBBBBBWWWWBBBBBBBBK......",
    "....KBBBBBBBBWWWWBBBBBBBBKg.....",
    "...KBBBBBBBBBWWWWBBBBBBBBBKg....",
    "...KBBBBBBBBBBBBBBBBBBBBBBKg....",
    "..KBBBBBBBBBBBBBBBBBBBBBBBBKg...",
    "..KBBBBBBBBWWWWWWBBBBBBBBBBKg...",
    "..KBBBBBBBBWWWWWWBBBBBBBBBBKgg..",
    ".KBBBBBBBBBBBWWWWBBBBBBBBBBBKg..",
    ".KBBBBBBBBBBBWWWWBBBBBBBBBBBKg..",
    ".KBBBBBBBBBBBWWWWBBBBBBBBBBBKgg.",
    ".KBBBBBBBBBBBWWWWBBBBBBBBBBBKgg.",
    "..KBBBBBBBBBBWWWWBBBBBBBBBBKggg.",
    "..KBBBBBBBBBBWWWWBBBBBBBBBBKggg.",
    "..KBBBBBBBBBBWWWWBBBBBBBBBBKgg..",
    "...KBBBBBBBBBWWWWBBBBBBBBBKggg..",
    "...KBBBBBBBBBWWWWBBBBBBBBBKggg..",
    "....KBBBBBBBBWWWWBBBBBBBBKggg...",
    "....KBBBBBBWWWWWWWWBBBBBBKggg...",
    ".....KBBBBBWWWWWWWWBBBBBKggg....",
    "......KKBBBBBBBBBBBBBBKKgggg....",
    ".......gKKBBBBBBBBBBKKggggg.....",
    "........ggKKKBBBBKKKgggggg......",
    "..........gggKKKKggggggg........",
    "............gggggggggg..........",
    "...............gggg.............",
    "................................",
};
// clang-format on
constexpr std::array<const IconPicture*, 5> kPictures = {&kApplication, &kHand, &kQuestion, &kExclamation, &kAsterisk};

// Holds when every row has exactly 32 characters and each is '.' or a known ink. A picture with
// too few rows fails as well: the array fills the missing ones with empty views, whose size is 0.
constexpr bool WellFormed(const IconPicture& picture) {
    for (std::string_view row : picture) {
        if (row.size() != kIconSize) return false;
        for (char c : row) {
            if (c != '.' && !IsInk(c)) return false;
        }
    }
    return true;
}
// A malformed picture stops the build here. DrawStockIcon relies on this, as it reads columns 0 to
// 31 of each row unchecked. Each picture is named one by one, so a new one must be added here as
// well as to kPictures, where its position has to equal its StockIcon value.
static_assert(WellFormed(kApplication) && WellFormed(kHand) && WellFormed(kQuestion) && WellFormed(kExclamation) &&
              WellFormed(kAsterisk));

}  // namespace

// Returns false only when the handle leads to no DC. A DC that exists but cannot be drawn on at
// present gives true with nothing drawn, so the result doesn't tell whether pixels changed.
bool DrawStockIcon(HDC handle, int16_t x, int16_t y, StockIcon icon) {
    Target target;
    DcObject* dc = nullptr;
    bool drawable = MakeTarget(handle, target, dc);
    // Tested before drawable, so that a DC that doesn't exist is told apart from one with nowhere
    // to draw.
    if (dc == nullptr) return false;
    if (!drawable) return true;
    // The enum value is the index, unchecked: icon must be one of the five enumerators.
    const IconPicture& picture = *kPictures[static_cast<size_t>(icon)];
    // Widened to 64 bits before the origin is added, so the sum can't overflow the 16-bit
    // coordinates. With x = 10 and an origin of 200, left is 210 and the picture's column 2 lands
    // on 212.
    const int64_t left = int64_t{x} + target.originX, top = int64_t{y} + target.originY;
    // Each piece gets the whole picture from the same left and top, so the parts fit together. The
    // piece is taken by value, so setting its pixel below leaves target as it was.
    EachPiece(target, *dc, [&](Target piece) {
        for (int32_t row = 0; row < kIconSize; ++row) {
            // Runs of one ink are drawn as spans.
            std::string_view line = picture[static_cast<size_t>(row)];
            // The loop has no step of its own: start moves to end at the bottom, and end is at
            // least start + 1, so it always finishes. In kApplication, row 6 splits into runs
            // starting at columns 0, 2, 3, 29, 30 and 31; the first and last are '.', which leaves
            // four spans.
            for (int32_t start = 0; start < kIconSize;) {
                int32_t end = start + 1;
                while (end < kIconSize && line[static_cast<size_t>(end)] == line[static_cast<size_t>(start)]) ++end;
                if (char ink = line[static_cast<size_t>(start)]; ink != '.') {
                    // Set anew for each run, before Span, since neighbouring runs differ in ink.
                    piece.pixel = DevicePixel(*dc, InkOf(ink));
                    // end is one past the run's last column: the top border of kApplication, from
                    // 2 to 30, is 28 pixels wide.
                    piece.Span(top + row, left + start, left + end);
                }
                start = end;
            }
        }
    });
    // Called once after all pieces, with the whole target rather than a piece; the early returns
    // above skip it because nothing was drawn.
    Drawn(target);
    return true;
}

}  // namespace zarvo::gdi
