// Fonts and text: the mapped faces' metrics and extents, font objects, DrawText's layout and
// alignment, the text calls' pixels, and a golden picture of a few strings.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "gdi/text/layout.h"
#include "expected_faces.h"
#include "gdi_fixture.h"
#include "pictures.h"

namespace gdi_test {
namespace {

using zarvo::gdi::text::LayoutRules;
using zarvo::gdi::text::PlacedLine;

// Checks a GDI text implementation through the calls a program would make, then reads back the
// screen and compares it. A device test selects a face with UseFont, draws through the fixture's
// dc_, and examines the result as a bounding box from DrawnBox or as a full picture through
// SameAs. Expected pictures are mostly built from simpler calls, so Clear has to run between
// drawings or their pixels mix. The layout tests need no device and feed LayOutText and PlaceLine
// a fixed table of character widths. The last test compares a whole screen with a text file on
// disk.
constexpr int32_t kTextWidth = 200;
constexpr int32_t kTextHeight = 64;
// The palette index that WHITENESS leaves in a pixel, so a screen holding just this value counts
// as empty.
constexpr uint8_t kWhite = 255;
// 52 letters, so an extent divided by 26 is twice the average letter width.
constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Same convention as RECT: a single pixel at (5, 3) is (5, 3)-(6, 4). The defaulted comparison is
// what EXPECT_EQ uses on whole boxes.
struct Box {
    int32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom excluded; all 0 when empty
    bool operator==(const Box&) const = default;
};

// GoogleTest picks this up to print both boxes when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << "(" << box.left << ", " << box.top << ")-(" << box.right << ", " << box.bottom << ")";
}

// Keeps at most one font of its own, in font_. Tests may select stock fonts in between; font_ is
// still deleted by the next UseFont or by TearDown.
class TextTest : public GdiTest {
protected:
    // Metrics, extents and pixels here are those of the DejaVu faces.
    void SetUp() override {
        // On the palette device a pixel is one byte, which Index, DrawnBox and SameAs rely on.
        Use(DeviceKind::Palette8, kTextWidth, kTextHeight);
        Clear();
        ZARVO_SKIP_UNLESS_EXPECTED_FACES();
    }
    void TearDown() override {
        // DeleteObject refuses a font that a DC has selected, so the system font goes back in
        // first. The base TearDown comes last because this step still needs dc_.
        if (dc_ != 0 && font_ != 0) SelectObject(dc_, GetStockObject(SYSTEM_FONT));
        if (font_ != 0) DeleteObject(font_);
        GdiTest::TearDown();
    }

    void Clear() { PatBlt(dc_, 0, 0, kTextWidth, kTextHeight, WHITENESS); }

    // Selects a new font of that face, height and weight into the DC (the previous one is deleted).
    void UseFont(const char* face, int16_t height, int16_t weight = FW_NORMAL, BYTE pitchAndFamily = 0) {
        // The zeros for width, escapement and orientation ask for the face's normal proportions on
        // a level line. A negative height is a character height, a positive one a cell height.
        HFONT font = CreateFont(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                DEFAULT_QUALITY, pitchAndFamily, face);
        // A failed assertion returns from UseFont alone, not from the test that called it; the
        // earlier font then stays selected.
        ASSERT_NE(font, 0);
        SelectObject(dc_, font);
        // The old font can go only now that the new one has taken its place in the DC.
        if (font_ != 0) DeleteObject(font_);
        font_ = font;
    }
    TEXTMETRIC Metrics() const {
        TEXTMETRIC metrics{};
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(GetTextMetrics(dc_, &metrics));
        return metrics;
    }
    int32_t Width(const char* text) const {
        // The extent packs the width into the low word and the height into the high word, so
        // widths are limited to 16 bits.
        return LOWORD(GetTextExtent(dc_, text, static_cast<int16_t>(std::strlen(text))));
    }

    // The smallest box around the pixels that are not the background.
    static Box DrawnBox(uint8_t background = kWhite) {
        // Starts inside out, so that the first pixel found sets all four sides: one at (5, 3)
        // turns (200, 64)-(0, 0) into (5, 3)-(6, 4).
        Box box{kTextWidth, kTextHeight, 0, 0};
        for (int32_t y = 0; y < kTextHeight; ++y) {
            for (int32_t x = 0; x < kTextWidth; ++x) {
                if (Index(x, y) == background) continue;
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
            }
        }
        // Any pixel found makes right at least 1, so 0 means that nothing was drawn; the
        // inside-out start value must not escape.
        return box.right == 0 ? Box{} : box;
    }
    static std::vector<uint8_t> Pixels() { return Screen().pixels8; }
    // Compares the screen as it stands at the call, so an expected picture taken from the screen
    // has to be saved before the next Clear.
    static testing::AssertionResult SameAs(const std::string& name, const std::vector<uint8_t>& expected) {
        return test_pictures::SamePicture(name, kTextWidth, kTextHeight, Screen().pixels8, expected);
    }

    HFONT font_ = 0;
};

// --- The mapped faces -------------------------------------------------------------------------

// 8-point "MS Sans Serif" (and its older name "Helv", and the default face) at 96 dpi has the
// original's 13-row cell and dialog base units of 6 x 13.
TEST_F(TextTest, EightPointSansHasTheOriginalsCellAndDialogBaseUnits) {
    // The lower-case spelling checks that face names match without regard to case.
    for (const char* face : {"MS Sans Serif", "Helv", "ms sans serif", ""}) {
        SCOPED_TRACE(face);
        // 8 points at 96 dpi are 8 * 96 / 72 = 10.67 pixels, rounded to 11; the minus sign makes
        // it a character height.
        UseFont(face, -11);
        const TEXTMETRIC metrics = Metrics();
        EXPECT_EQ(metrics.tmHeight, 13);
        EXPECT_EQ(HIWORD(GetTextExtent(dc_, "x", 1)), 13);
        // Rounds the average letter width to the nearest pixel: 312 / 26 = 12 and (12 + 1) / 2 =
        // 6. Extents from 286 to 337 give 6.
        EXPECT_EQ((Width(kAlphabet) / 26 + 1) / 2, 6);
        EXPECT_EQ(metrics.tmWeight, FW_NORMAL);
        // Despite its name, this bit is set for variable pitch and clear for fixed pitch.
        EXPECT_NE(metrics.tmPitchAndFamily & TMPF_FIXED_PITCH, 0) << "variable pitch";
    }
    // Measured with the font of the loop's last pass, still selected here; the two requests below
    // must match it.
    const int32_t alphabet = Width(kAlphabet);
    UseFont("MS Sans Serif", 0);
    EXPECT_EQ(Width(kAlphabet), alphabet) << "height 0 is the 8-point size";
    SelectObject(dc_, GetStockObject(ANSI_VAR_FONT));
    EXPECT_EQ(Width(kAlphabet), alphabet);
    EXPECT_EQ(Metrics().tmHeight, 13);
}

// One request for UseFont. The sign of the height decides which of the height checks in the test
// apply.
struct FaceCase {
    const char* face;
    int16_t height;
    int16_t weight;
    BYTE pitchAndFamily;
};

// Whatever the face and size, the metrics hang together: the cell is ascent plus descent, a
// positive height is a cell that the font fits in, extents add up character by character.
TEST_F(TextTest, MetricsAndExtentsHangTogether) {
    // The heights cover both signs and two extremes: -100 is taller than the test screen, which
    // does not matter as nothing is drawn, and 1 is smaller than a usable cell.
    const FaceCase cases[] = {
        {"MS Sans Serif", -11, FW_NORMAL, 0},
        {"MS Sans Serif", -11, FW_BOLD, 0},
        {"Helv", 13, FW_NORMAL, 0},
        {"System", 16, FW_BOLD, 0},
        {"Courier", -13, FW_NORMAL, 0},
        {"Tms Rmn", -16, FW_NORMAL, 0},
        {"Unknown Face", 20, FW_NORMAL, FIXED_PITCH},
        {"MS Sans Serif", -100, FW_NORMAL, 0},
        {"MS Sans Serif", 1, FW_NORMAL, 0},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.height));
        UseFont(c.face, c.height, c.weight, c.pitchAndFamily);
        const TEXTMETRIC metrics = Metrics();
        EXPECT_EQ(metrics.tmAscent + metrics.tmDescent, metrics.tmHeight);
        EXPECT_GE(metrics.tmInternalLeading, 0);
        EXPECT_GT(metrics.tmAveCharWidth, 0);
        EXPECT_GE(metrics.tmMaxCharWidth, metrics.tmAveCharWidth);
        // A height of 1 is left out, since no cell can be expected to fit in it; that case still
        // goes through the general checks.
        if (c.height > 1) {
            EXPECT_LE(metrics.tmHeight, c.height) << "the cell fits in the height asked for";
        }
        if (c.height < 0) {
            // For example, the 8-point request of -11 is answered with a cell of 13 rows, which
            // holds the 11 asked for.
            EXPECT_GE(metrics.tmHeight, -c.height) << "the cell holds the character height";
        }
        // Equal sums mean that no kerning or rounding enters a longer string, so positions can be
        // worked out from single characters.
        int32_t sum = 0;
        for (const char* p = kAlphabet; *p != '\0'; ++p) sum += LOWORD(GetTextExtent(dc_, p, 1));
        EXPECT_EQ(Width(kAlphabet), sum);
        // A count of 0 still reports the cell height, with a width of 0. The cast matches
        // MAKELONG's signed result to the DWORD returned.
        EXPECT_EQ(GetTextExtent(dc_, kAlphabet, 0), static_cast<DWORD>(MAKELONG(0, metrics.tmHeight)));
    }
}

// A positive height is served by the largest size whose cell fits: a cell height that some size
// has comes back exactly, and a larger height never gives a smaller cell.
TEST_F(TextTest, ACellHeightIsServedByTheLargestSizeThatFits) {
    // Carries the cell height from one size to the next, which works because the sizes are tried
    // in ascending order.
    int16_t previous = 0;
    for (int16_t size = 6; size <= 40; ++size) {
        UseFont("MS Sans Serif", static_cast<int16_t>(-size));
        const int16_t cell = Metrics().tmHeight;
        // Asks for a cell height just seen to exist: character height 11 gives a cell of 13, so
        // asking for 13 must return 13.
        UseFont("MS Sans Serif", cell);
        EXPECT_EQ(Metrics().tmHeight, cell) << "character height " << size;
        // The same number again, now as a cell height, to check that the answers do not shrink as
        // requests grow.
        UseFont("MS Sans Serif", size);
        EXPECT_GE(Metrics().tmHeight, previous) << "cell height " << size;
        previous = Metrics().tmHeight;
    }
}

TEST_F(TextTest, BoldIsWiderAndFixedPitchFacesHaveOneWidth) {
    UseFont("MS Sans Serif", -11);
    const int32_t normal = Width(kAlphabet);
    UseFont("MS Sans Serif", -11, FW_BOLD);
    EXPECT_GT(Width(kAlphabet), normal);
    EXPECT_EQ(Metrics().tmWeight, FW_BOLD);
    // The second name is one the mapper does not know, so the pitch and family passed below have
    // to lead it to a fixed-pitch face.
    for (const char* face : {"Courier", "Some Face"}) {
        SCOPED_TRACE(face);
        UseFont(face, -13, FW_NORMAL, FIXED_PITCH | FF_MODERN);
        const TEXTMETRIC metrics = Metrics();
        EXPECT_EQ(metrics.tmPitchAndFamily & TMPF_FIXED_PITCH, 0) << "fixed pitch";
        // Runs over printable ASCII, 0x20 to 0x7E. The address of c is not a terminated string, so
        // the count of 1 is what bounds the read. ASSERT stops at the first odd character instead
        // of reporting dozens.
        for (char c = ' '; c < 0x7F; ++c) ASSERT_EQ(LOWORD(GetTextExtent(dc_, &c, 1)), metrics.tmAveCharWidth) << c;
    }
}

// A DC starts with the system font: bold, in a cell of at most 16 rows; the display's device font
// is the same.
TEST_F(TextTest, EveryDcStartsWithTheBoldSystemFont) {
    // No UseFont comes before this, so the metrics are those of the font the DC came with.
    const TEXTMETRIC system = Metrics();
    EXPECT_EQ(system.tmWeight, FW_BOLD);
    // Taller than the 13 rows of the 8-point face, so the two cannot be mistaken for each other.
    EXPECT_GT(system.tmHeight, 13);
    EXPECT_LE(system.tmHeight, 16);
    const int32_t width = Width(kAlphabet);
    // SelectObject returns the font it replaces, which shows that the system font was the one
    // selected.
    EXPECT_EQ(SelectObject(dc_, GetStockObject(DEVICE_DEFAULT_FONT)), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(Width(kAlphabet), width);
    char name[LF_FACESIZE];
    // The count returned is the six letters of the name, without the terminator.
    EXPECT_EQ(GetTextFace(dc_, sizeof name, name), 6);
    EXPECT_STREQ(name, "System");
}

// --- Font objects -----------------------------------------------------------------------------

TEST_F(TextTest, FontsAreDeletedOnlyWhenNoDcHasThemSelected) {
    // Zeroed so that the fields not set below ask for defaults.
    LOGFONT request{};
    request.lfHeight = -11;
    std::strcpy(request.lfFaceName, "MS Sans Serif");
    HFONT font = CreateFontIndirect(&request);
    ASSERT_NE(font, 0);
    // Stock fonts are not counted: the system font is selected in dc_ at this point, yet the count
    // is 1.
    EXPECT_EQ(zarvo::gdi::LiveFonts(), 1u);
    EXPECT_EQ(CreateFontIndirect(nullptr), 0);

    HGDIOBJ previous = SelectObject(dc_, font);
    EXPECT_EQ(previous, GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(Metrics().tmHeight, 13);
    EXPECT_FALSE(DeleteObject(font)) << "still selected";
    // Putting the previous font back returns the test's font and releases it, so the deletion that
    // follows can succeed.
    EXPECT_EQ(SelectObject(dc_, previous), font);
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_FALSE(DeleteObject(font)) << "already gone";
    EXPECT_EQ(SelectObject(dc_, font), 0) << "a stale handle selects nothing";
    EXPECT_FALSE(DeleteObject(GetStockObject(SYSTEM_FONT)));
    // Stock handles stay the same from call to call, so they can be compared.
    EXPECT_EQ(GetStockObject(ANSI_VAR_FONT), GetStockObject(ANSI_VAR_FONT));
    EXPECT_EQ(zarvo::gdi::LiveFonts(), 0u);

    // A DC released with a font in it lets the font go.
    HFONT kept = CreateFont(-11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
    HDC other = GetDC(GetDesktopWindow());
    SelectObject(other, kept);
    ReleaseDC(GetDesktopWindow(), other);
    // The font was not deselected by hand; the deletion succeeds because releasing the DC ended
    // the selection.
    EXPECT_TRUE(DeleteObject(kept));

    // The handle is dropped on purpose, leaving a live font for ResetPlatform to remove.
    CreateFont(-11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
    zarvo::ResetPlatform();
    EXPECT_EQ(zarvo::gdi::LiveFonts(), 0u);
    // TearDown works on dc_, so a DC obtained after the reset has to replace the old handle.
    dc_ = GetDC(GetDesktopWindow());
}

// The failure value depends on the call: FALSE, 0 or CLR_INVALID. The second half turns to a valid
// DC, with bad arguments first and then the state that the setters report.
TEST_F(TextTest, CallsOnAStaleDcFail) {
    HDC stale = GetDC(GetDesktopWindow());
    ReleaseDC(GetDesktopWindow(), stale);
    TEXTMETRIC metrics;
    RECT rect{0, 0, 50, 20};
    EXPECT_FALSE(TextOut(stale, 0, 0, "x", 1));
    EXPECT_FALSE(ExtTextOut(stale, 0, 0, ETO_OPAQUE, &rect, "x", 1, nullptr));
    EXPECT_EQ(DrawText(stale, "x", 1, &rect, DT_LEFT), 0);
    EXPECT_EQ(GetTextExtent(stale, "x", 1), 0u);
    EXPECT_FALSE(GetTextMetrics(stale, &metrics));
    EXPECT_EQ(SetTextColor(stale, 0), CLR_INVALID);
    EXPECT_EQ(SetBkColor(stale, 0), CLR_INVALID);
    EXPECT_EQ(SetBkMode(stale, OPAQUE), 0);
    // From here on the DC is valid and the arguments are at fault: a negative count, then a null
    // text with a count of 1.
    EXPECT_FALSE(TextOut(dc_, 0, 0, "x", -1));
    EXPECT_FALSE(TextOut(dc_, 0, 0, nullptr, 1));
    EXPECT_EQ(SetBkMode(dc_, 7), 0) << "no such mode";
    // A setter returns the value it replaces. OPAQUE here shows both the DC's initial mode and
    // that the refused mode 7 changed nothing; the colours below start as black on white.
    EXPECT_EQ(SetBkMode(dc_, TRANSPARENT), OPAQUE);
    EXPECT_EQ(GetBkMode(dc_), TRANSPARENT);
    EXPECT_EQ(SetTextColor(dc_, RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(GetTextColor(dc_), RGB(1, 2, 3));
    EXPECT_EQ(SetBkColor(dc_, RGB(4, 5, 6)), RGB(255, 255, 255));
    EXPECT_EQ(GetBkColor(dc_), RGB(4, 5, 6));
    EXPECT_TRUE(SameAs("nothing-drawn", std::vector<uint8_t>(kTextWidth * kTextHeight, kWhite)));
}

// --- Layout -----------------------------------------------------------------------------------

struct LayoutCase {
    const char* name;
    const char* text;
    // Members not named in a case keep their defaults, with prefixes on. The advance table is held
    // by pointer and has to outlive the layout call.
    LayoutRules rules;
    std::vector<std::string> lines;  // "_" under a character marks it underlined
};

// Two pixels a character, one a blank: widths are easy to count.
const std::array<int16_t, 256>& Advances() {
    // Built once and kept for the whole run, so the pointers taken to it in the rules stay valid.
    static const std::array<int16_t, 256> advances = [] {
        std::array<int16_t, 256> a{};
        a.fill(2);
        a[' '] = 1;
        return a;
    }();
    return advances;
}

// Turns a line into text that can be compared, walking chars and underlined in step. The marks are
// unambiguous because no case's text contains an underscore itself.
std::string Show(const PlacedLine& line) {
    std::string shown;
    for (size_t i = 0; i < line.chars.size(); ++i) {
        if (line.underlined[i]) shown += '_';
        shown += line.chars[i];
    }
    return shown;
}

TEST(TextLayout, PrefixesBreaksAndWordWrap) {
    const auto* a = &Advances();
    // Widths follow from the table: "aa bb" is 4 + 1 + 4 = 9. In "  aa bb" the two blanks and "aa"
    // make 1 + 1 + 4 = 6, which just fits a width of 6, so "bb" starts a new line.
    const LayoutCase cases[] = {
        {"a prefix underlines", "&File", {.advance = a}, {"_File"}},
        {"a double prefix is one &", "Fish && &Chips", {.advance = a}, {"Fish & _Chips"}},
        {"a last prefix marks nothing", "Go&", {.advance = a}, {"Go"}},
        {"without prefixes & is a character", "&File", {.advance = a, .prefixes = false}, {"&File"}},
        {"breaks of three kinds", "one\r\ntwo\nthree\rfour", {.advance = a}, {"one", "two", "three", "four"}},
        {"an empty line between breaks", "a\n\nb", {.advance = a}, {"a", "", "b"}},
        {"a break at the end adds no line", "a\n", {.advance = a}, {"a"}},
        {"empty text is one empty line", "", {.advance = a}, {""}},
        {"one line keeps breaks", "a\nb", {.advance = a, .singleLine = true}, {"a\nb"}},
        {"one line never wraps",
         "aa bb cc",
         {.advance = a, .singleLine = true, .wordBreak = true, .maxWidth = 5},
         {"aa bb cc"}},
        // "aa bb" is 2 + 1 + 2 + ... = 9 pixels wide.
        {"wrap after the last word that fits",
         "aa bb cc",
         {.advance = a, .wordBreak = true, .maxWidth = 9},
         {"aa bb", "cc"}},
        {"a word exactly filling the line fits", "aa bb", {.advance = a, .wordBreak = true, .maxWidth = 9}, {"aa bb"}},
        {"blanks at the end do not wrap", "aa bb   ", {.advance = a, .wordBreak = true, .maxWidth = 9}, {"aa bb   "}},
        {"blanks at a break go", "aa    bb", {.advance = a, .wordBreak = true, .maxWidth = 5}, {"aa", "bb"}},
        {"a word wider than the line is not cut",
         "aaaaaa bb",
         {.advance = a, .wordBreak = true, .maxWidth = 5},
         {"aaaaaa", "bb"}},
        {"leading blanks stay", "  aa bb", {.advance = a, .wordBreak = true, .maxWidth = 6}, {"  aa", "bb"}},
        {"wrap within each paragraph",
         "aa bb\ncc dd",
         {.advance = a, .wordBreak = true, .maxWidth = 5},
         {"aa", "bb", "cc", "dd"}},
        {"a mnemonic survives the wrap", "aa &bb", {.advance = a, .wordBreak = true, .maxWidth = 5}, {"aa", "_bb"}},
        {"no width: a word a line", "a b c", {.advance = a, .wordBreak = true, .maxWidth = 0}, {"a", "b", "c"}},
    };
    for (const LayoutCase& c : cases) {
        const std::vector<PlacedLine> lines = zarvo::gdi::text::LayOutText(c.text, c.rules);
        std::vector<std::string> shown;
        for (const PlacedLine& line : lines) shown.push_back(Show(line));
        // Comparing whole lists checks the number of lines, their characters and their underlines
        // in one go.
        EXPECT_EQ(shown, c.lines) << c.name;
    }
}

TEST(TextLayout, TabsMoveToTheNextStop) {
    const PlacedLine line = zarvo::gdi::text::PlaceLine("a\tbb\t\tc", {.advance = &Advances(), .tabStop = 8});
    // One position per character, tabs included. The first tab starts at 2 and moves to 8; after
    // "bb" the next goes from 12 to 16, and the last starts exactly on the stop at 16 and still
    // moves on to 24.
    EXPECT_EQ(line.x, (std::vector<int32_t>{0, 2, 8, 10, 12, 16, 24}));
    EXPECT_EQ(line.width, 26);
    const PlacedLine plain = zarvo::gdi::text::PlaceLine("a\tb", {.advance = &Advances()});
    // Three characters of 2 pixels each, the tab taking its width from the table like the others.
    EXPECT_EQ(plain.width, 6) << "without tab stops a tab is a character";
}

// --- Drawing ----------------------------------------------------------------------------------

// With an opaque background the drawn box is the text's cells: where each alignment puts them.
TEST_F(TextTest, DrawTextAlignsTheCellsInTheRectangle) {
    UseFont("MS Sans Serif", -11);
    // A red background makes the blank parts of each cell differ from white, so DrawnBox finds the
    // cells and not just the ink.
    SetBkColor(dc_, RGB(255, 0, 0));
    const RECT rect{20, 8, 140, 56};
    const int32_t w = Width("Cancel"), h = Metrics().tmHeight;
    // The rectangle is 120 by 48. Odd leftovers round down: with 13 rows, middle is 8 + 35 / 2 =
    // 25.
    const int32_t centre = 20 + (120 - w) / 2, middle = 8 + (48 - h) / 2;
    const struct {
        UINT format;
        Box box;
    } cases[] = {
        {DT_LEFT, {20, 8, 20 + w, 8 + h}},
        {DT_CENTER, {centre, 8, centre + w, 8 + h}},
        {DT_RIGHT, {140 - w, 8, 140, 8 + h}},
        {DT_CENTER | DT_VCENTER | DT_SINGLELINE, {centre, middle, centre + w, middle + h}},
        {DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, {140 - w, 56 - h, 140, 56}},
        {DT_VCENTER, {20, 8, 20 + w, 8 + h}},  // only for a single line
    };
    for (const auto& c : cases) {
        Clear();
        // DrawText takes a rectangle it may change, so each case gets a fresh copy.
        RECT r = rect;
        EXPECT_EQ(DrawText(dc_, "Cancel", -1, &r, c.format), h);
        EXPECT_EQ(DrawnBox(), c.box) << "format " << c.format;
    }
}

TEST_F(TextTest, DrawTextMeasuresWithoutDrawing) {
    UseFont("MS Sans Serif", -11);
    const int32_t h = Metrics().tmHeight;
    // Far smaller than the text in both directions, so a correct size can only come from
    // measuring.
    RECT one{10, 5, 15, 6};
    EXPECT_EQ(DrawText(dc_, "&Set Password...", -1, &one, DT_CALCRECT | DT_SINGLELINE), h);
    // The prefix takes no room, so the width is that of the text without its "&".
    EXPECT_EQ(one.right - one.left, Width("Set Password..."));
    EXPECT_EQ(one.bottom - one.top, h);

    RECT wrapped{10, 5, 70, 6};
    const char* sentence = "The quick brown fox jumps over the lazy dog";
    const int16_t height = DrawText(dc_, sentence, -1, &wrapped, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_GT(height, 2 * h);
    // The height is a whole number of lines, with nothing added between them.
    EXPECT_EQ(height % h, 0);
    EXPECT_EQ(wrapped.bottom - wrapped.top, height);
    // The right side may move in to the longest line, but wrapping must keep it within the width
    // given.
    EXPECT_LE(wrapped.right, 70);
    EXPECT_TRUE(SameAs("calcrect-draws-nothing", std::vector<uint8_t>(kTextWidth * kTextHeight, kWhite)));

    // Drawn in the rectangle it measured, the text fills it: no line reaches past it.
    SetBkColor(dc_, RGB(255, 0, 0));
    // As wide as the rectangle measured above, so the lines break in the same places, but reaching
    // down to the edge of the screen.
    RECT big{10, 5, 70, 64};
    DrawText(dc_, sentence, -1, &big, DT_WORDBREAK);
    const Box box = DrawnBox();
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.top, 5);
    EXPECT_EQ(box.right, wrapped.right);
    EXPECT_EQ(box.bottom, wrapped.bottom);
}

TEST_F(TextTest, DrawTextClipsToTheRectangleUnlessToldNot) {
    UseFont("MS Sans Serif", -11);
    SetBkColor(dc_, RGB(255, 0, 0));
    // 20 by 10 is narrower than the text and lower than its 13-row cell, so both the right and the
    // bottom edge have to cut.
    RECT rect{30, 10, 50, 20};
    DrawText(dc_, "A long line of text", -1, &rect, DT_LEFT);
    EXPECT_EQ(DrawnBox(), (Box{30, 10, 50, 20}));
    Clear();
    DrawText(dc_, "A long line of text", -1, &rect, DT_LEFT | DT_NOCLIP);
    const Box whole = DrawnBox();
    EXPECT_EQ(whole, (Box{30, 10, 30 + Width("A long line of text"), 10 + Metrics().tmHeight}));
}

// "&" underlines the next character's cell on the row below the baseline's, "&&" is one "&".
TEST_F(TextTest, MnemonicsUnderlineTheirCharacter) {
    UseFont("MS Sans Serif", -11);
    // Without a background only ink is drawn, so the two pictures can differ in the underline
    // alone.
    SetBkMode(dc_, TRANSPARENT);
    RECT rect{4, 4, 200, 40};
    DrawText(dc_, "Set", -1, &rect, DT_LEFT);
    const std::vector<uint8_t> plain = Pixels();
    Clear();
    DrawText(dc_, "&Set", -1, &rect, DT_LEFT);
    std::vector<uint8_t> underlined = plain;
    // Counted from the cell's top at 4: the ascent's rows first, then one more.
    const int32_t row = 4 + Metrics().tmAscent + 1;
    // Adds the expected line by hand across the full width of the "S" cell, in index 0, which is
    // black.
    for (int32_t x = 4; x < 4 + Width("S"); ++x) underlined[static_cast<size_t>(row) * kTextWidth + x] = 0;
    EXPECT_TRUE(SameAs("mnemonic", underlined));

    Clear();
    // With prefixes off the single "&" is drawn as it stands, which gives the reference for the
    // doubled one.
    DrawText(dc_, "Fish & Chips", -1, &rect, DT_LEFT | DT_NOPREFIX);
    const std::vector<uint8_t> literal = Pixels();
    Clear();
    DrawText(dc_, "Fish && Chips", -1, &rect, DT_LEFT);
    EXPECT_TRUE(SameAs("double-prefix", literal));
}

TEST_F(TextTest, ExpandedTabsStopEveryEightAverageWidths) {
    UseFont("MS Sans Serif", -11);
    SetBkMode(dc_, TRANSPARENT);
    // Stops count from the rectangle's left edge at 2, not from the screen's, so two tabs after
    // the narrow "a" put "b" at 2 + 2 * stop.
    const int32_t stop = 8 * Metrics().tmAveCharWidth;
    TextOut(dc_, 2, 2, "a", 1);
    TextOut(dc_, static_cast<int16_t>(2 + 2 * stop), 2, "b", 1);
    const std::vector<uint8_t> expected = Pixels();
    Clear();
    RECT rect{2, 2, 200, 40};
    DrawText(dc_, "a\t\tb", -1, &rect, DT_LEFT | DT_EXPANDTABS);
    EXPECT_TRUE(SameAs("tabs", expected));
}

// TextOut's opaque background is exactly the text's cells, and the ink never leaves them.
TEST_F(TextTest, TextStaysInTheBoxItsExtentGives) {
    for (const char* face : {"MS Sans Serif", "System", "Courier", "Tms Rmn"}) {
        SCOPED_TRACE(face);
        UseFont(face, -13);
        // Characters with descenders, wide shapes and a full-height bar press against the cell's
        // edges. The literal count of 8 below has to match this text.
        const char* text = "jQy|_gA}";
        const Box cells{7, 9, 7 + Width(text), 9 + Metrics().tmHeight};
        Clear();
        // Set on each pass, because the pass before left the mode at TRANSPARENT.
        SetBkMode(dc_, OPAQUE);
        SetBkColor(dc_, RGB(255, 0, 0));
        TextOut(dc_, 7, 9, text, 8);
        EXPECT_EQ(DrawnBox(), cells);
        Clear();
        SetBkMode(dc_, TRANSPARENT);
        TextOut(dc_, 7, 9, text, 8);
        const Box ink = DrawnBox();
        EXPECT_GE(ink.left, cells.left);
        EXPECT_GE(ink.top, cells.top);
        EXPECT_LE(ink.right, cells.right);
        EXPECT_LE(ink.bottom, cells.bottom);
        // Rules out a stray dot: the ink has to span more than half of the extent.
        EXPECT_GT(ink.right - ink.left, Width(text) / 2) << "and there is ink";
    }
}

TEST_F(TextTest, ExtTextOutFillsAndClipsToItsRectangle) {
    UseFont("MS Sans Serif", -11);
    SetBkMode(dc_, TRANSPARENT);
    SetBkColor(dc_, RGB(255, 0, 0));
    const RECT rect{10, 10, 30, 30};
    // With no text the call still fills its rectangle, which needs ETO_OPAQUE but not the opaque
    // background mode.
    ExtTextOut(dc_, 12, 12, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    EXPECT_EQ(DrawnBox(), (Box{10, 10, 30, 30})) << "opaque even in transparent mode";
    Clear();
    // The text starts at 5, left of the rectangle's edge at 10, so the clip has work to do on the
    // left.
    ExtTextOut(dc_, 5, 12, ETO_CLIPPED, &rect, "Wide text", 9, nullptr);
    const Box clipped = DrawnBox();
    EXPECT_GE(clipped.left, 10);
    EXPECT_LE(clipped.right, 30);

    // Character cells dx apart: each character where TextOut puts it alone.
    Clear();
    // Starting at 5, steps of 12 put the characters at 5, 17 and 29, the positions of the single
    // TextOut calls below.
    const int16_t dx[] = {12, 12, 12};
    ExtTextOut(dc_, 5, 5, 0, nullptr, "OKx", 3, dx);
    const std::vector<uint8_t> spaced = Pixels();
    Clear();
    TextOut(dc_, 5, 5, "O", 1);
    TextOut(dc_, 17, 5, "K", 1);
    TextOut(dc_, 29, 5, "x", 1);
    EXPECT_TRUE(SameAs("spaced", spaced));
}

// GrayString draws the pixels of the text's ink and nothing else, in its brush's colour.
TEST_F(TextTest, GrayStringDrawsTheInkInGray) {
    UseFont("MS Sans Serif", -11);
    SetBkMode(dc_, TRANSPARENT);
    // Draws one pixel of the gray to learn which palette index the device gives it.
    Fill(0, 0, 1, 1, RGB(128, 128, 128));
    const uint8_t gray = Index(0, 0);
    Clear();
    TextOut(dc_, 3, 3, "Disabled", 8);
    std::vector<uint8_t> expected = Pixels();
    // Builds the expected picture from ordinary text by recolouring its ink.
    for (uint8_t& pixel : expected) pixel = pixel == kWhite ? kWhite : gray;
    Clear();
    // In opaque mode TextOut would fill the cells; the comparison shows that GrayString leaves
    // them alone.
    SetBkMode(dc_, OPAQUE);
    // With no output procedure the data argument is the text itself, and a count of 0 takes the
    // length from its terminator.
    EXPECT_TRUE(GrayString(dc_, 0, nullptr, reinterpret_cast<LPARAM>("Disabled"), 0, 3, 3, 0, 0));
    EXPECT_TRUE(SameAs("graystring", expected));
    // Giving an output procedure is expected to make the call fail; GrayString's own address
    // merely supplies a non-null one.
    FARPROC output = ToFarProc(&GrayString);
    EXPECT_FALSE(GrayString(dc_, 0, output, reinterpret_cast<LPARAM>("x"), 1, 0, 0, 0, 0));
}

TEST_F(TextTest, TextOnTheTrueColourDeviceIsItsColour) {
    Use(DeviceKind::TrueColour24, kTextWidth, kTextHeight);
    SetTextColor(dc_, RGB(10, 20, 30));
    SetBkColor(dc_, RGB(200, 100, 50));
    TextOut(dc_, 0, 0, "H", 1);
    // Rgb reads as 0xRRGGBB, so 200, 100, 50 becomes C8, 64, 32; a COLORREF holds red in its low
    // byte instead.
    EXPECT_EQ(Rgb(0, 0), 0xC86432u) << "the background at the cell's corner";
    bool ink = false;
    for (int32_t y = 0; y < 16; ++y) {
        // One pixel of exactly the text colour, 10, 20, 30 or 0A, 14, 1E, is enough. The 16 rows
        // cover the tallest cell allowed for the system font.
        for (int32_t x = 0; x < 12; ++x) ink = ink || Rgb(x, y) == 0x0A141Eu;
    }
    EXPECT_TRUE(ink);
}

// --- The golden picture -----------------------------------------------------------------------

// A few strings as the dialogs show them; ZARVO_UPDATE_GOLDEN=1 rewrites the golden file.
TEST_F(TextTest, AFewStringsLookAsTheyShould) {
    SetBkMode(dc_, TRANSPARENT);
    UseFont("MS Sans Serif", -11);
    RECT caption{0, 2, kTextWidth, 15};
    DrawText(dc_, "Cyclic Setup", -1, &caption, DT_CENTER | DT_SINGLELINE);
    // The counts are written out and have to be kept in step with the strings: 16 here, 17 for the
    // system font's line.
    TextOut(dc_, 4, 16, "OK  Cancel  Help", 16);
    RECT button{100, 16, 196, 29};
    DrawText(dc_, "&Set Password...", -1, &button, DT_RIGHT);
    SelectObject(dc_, GetStockObject(SYSTEM_FONT));
    TextOut(dc_, 4, 30, "System 0123456789", 17);
    UseFont("Courier", -11);
    GrayString(dc_, 0, nullptr, reinterpret_cast<LPARAM>("Courier gray"), 0, 4, 47, 0, 0);

    std::string art;
    for (int32_t y = 0; y < kTextHeight; ++y) {
        // Keeps three classes: white, index 0, and any other index as '+'. A change from one gray
        // to another would therefore not show.
        for (int32_t x = 0; x < kTextWidth; ++x) art += Index(x, y) == kWhite ? '.' : Index(x, y) == 0 ? '#' : '+';
        art += '\n';
    }
    const std::string path = std::string(ZARVO_GOLDEN_DIR) + "/text.txt";
    // After an update the file just written is read back below, so the run compares the picture
    // with itself.
    if (const char* update = std::getenv("ZARVO_UPDATE_GOLDEN"); update != nullptr && *update == '1') {
        std::ofstream(path) << art;
    }
    std::stringstream golden;
    golden << std::ifstream(path).rdbuf();
    const std::string expected = golden.str();
    // 64 rows of 200 characters and a newline make 12864. A file that cannot be read gives an
    // empty string and stops here, before expected is indexed by positions in art.
    ASSERT_EQ(expected.size(), art.size()) << path << " is a " << kTextWidth << "x" << kTextHeight << " picture";
    std::vector<uint8_t> want, got;
    for (size_t i = 0; i < art.size(); ++i) {
        if (art[i] == '\n') continue;
        // Maps the characters back to pixel values for the picture comparison, with 128 for
        // anything that is neither '.' nor '#'.
        auto value = [](char c) -> uint8_t { return c == '.' ? 255 : c == '#' ? 0 : 128; };
        got.push_back(value(art[i]));
        want.push_back(value(expected[i]));
    }
    EXPECT_TRUE(test_pictures::SamePicture("text-golden", kTextWidth, kTextHeight, got, want));
}

}  // namespace
}  // namespace gdi_test
