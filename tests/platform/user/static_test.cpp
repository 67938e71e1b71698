// The static control: aligned and wrapped text with mnemonics, icons, rectangles and frames, and
// the pointer passing through to the parent.
#include "control_fixture.h"

namespace user_test {
namespace {

// Creates static controls on the parent window that ControlTest supplies, then checks them through
// the pixels they paint and the messages they answer. Static builds a control with the shared
// font, PictureOf reads it back in the control's own coordinates, and BoundsOf, Count, At and
// InkBands turn the picture into numbers to compare. SetUp must run the base first and make the
// font before a control is built, because Static hands that handle to the new control. Ink and
// paper are the colours the checks look for, fixed when the test object is constructed.
class StaticTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    }
    void TearDown() override {
        DeleteObject(font);
        ControlTest::TearDown();
    }
    HWND Static(LPCSTR text, DWORD style, RECT rect = {10, 10, 110, 30}) {
        HWND control = Control("static", text, style, rect);
        SendMessage(control, WM_SETFONT, font, FALSE);
        return control;
    }
    // The rows that hold ink, as bands of consecutive rows.
    static int32_t InkBands(const Picture& picture, uint8_t ink) {
        // A band begins where an inked row follows a blank one, so rows blank, ink, ink, blank,
        // ink give 2. This equals the number of text lines only while a blank row parts the lines
        // and none splits a line.
        int32_t bands = 0;
        bool previous = false;
        for (int32_t y = 0; y < picture.height; ++y) {
            bool any = false;
            for (int32_t x = 0; x < picture.width; ++x) any = any || picture.At(x, y) == ink;
            bands += any && !previous ? 1 : 0;
            previous = any;
        }
        return bands;
    }
    HFONT font = 0;
    const uint8_t ink = IndexOf(COLOR_WINDOWTEXT), paper = IndexOf(COLOR_WINDOW);
};

TEST_F(StaticTest, TextIsAlignedAsItsStyleSays) {
    // Which margin the text keeps to: the left one, the right one, or both alike.
    struct Case {
        DWORD style;
        const char* what;
        // Returns how far the text is from its ideal place, 0 being exact. Centred margins of 35
        // and 38 give 3 / 2 = 1, which still passes.
        int32_t (*slack)(int32_t before, int32_t after);
    };
    const Case cases[] = {
        {SS_LEFT, "left", [](int32_t before, int32_t) { return before; }},
        {SS_CENTER, "centred", [](int32_t before, int32_t after) { return std::abs(before - after) / 2; }},
        {SS_RIGHT, "right", [](int32_t, int32_t after) { return after; }},
    };
    for (const Case& c : cases) {
        HWND text = Static("Name", c.style);
        const Picture picture = PictureOf(text);
        const RECT bounds = picture.BoundsOf(ink);
        // Bounds without ink are empty, and a left margin of 0 would then pass as aligned, so the
        // test stops here.
        ASSERT_LT(bounds.left, bounds.right) << c.what;
        EXPECT_EQ(picture.At(99, 19), paper) << c.what;
        // The default rectangle is 100 wide and the right bound is exclusive, so ink whose last
        // column is 99 leaves a margin of 0.
        const int32_t before = bounds.left, after = 100 - bounds.right;
        EXPECT_LE(c.slack(before, after), 1) << c.what;
        // The margins add up to 100 less the ink's width. Above 50, a text tight against one side
        // must be far from the other, so no alignment can pass for another.
        EXPECT_GT(before + after, 50) << c.what;
        EXPECT_LE(bounds.bottom, 13) << c.what << ": in the first line, from the top";
        DestroyWindow(text);
    }
}

TEST_F(StaticTest, TextWrapsAtWordsUnlessTheStyleKeepsItToItsLine) {
    const char* words = "one two three four";
    HWND wrapped = Static(words, SS_LEFT, {10, 10, 50, 80});
    HWND centred = Static(words, SS_CENTER, {60, 10, 100, 80});
    HWND kept = Static(words, SS_LEFTNOWORDWRAP, {110, 10, 150, 80});
    // A lower bound, since the exact breaks depend on the font's letter widths in 40 pixels.
    EXPECT_GE(InkBands(PictureOf(wrapped), ink), 3);
    EXPECT_GE(InkBands(PictureOf(centred), ink), 3);
    EXPECT_EQ(InkBands(PictureOf(kept), ink), 1);
    // A new text is painted at once, in place of the old.
    SetWindowText(wrapped, "one");
    EXPECT_EQ(InkBands(PictureOf(wrapped), ink), 1);
}

// A text that reaches the right edge of its parent's client area, or runs past it, wraps a
// margin short of that edge (the prompt's first text is one dialog unit wider than its dialog).
TEST_F(StaticTest, TextKeepsClearOfTheRightEdgeOfItsParent) {
    const char* words = "m m m m m m m m m m m m m m m m m m m m m m m m m m m m m m m m m m m m m m";
    // The parent's client area ends at 320, which is column 120 of a control starting at 200. The
    // first case touches that edge and the second runs 10 pixels past it.
    for (const int16_t right : {320, 330}) {
        SCOPED_TRACE(right);
        HWND text = Static(words, SS_LEFT, {200, 10, right, 80});
        const Picture picture = PictureOf(text);
        const RECT inside{0, 0, 118, 70};
        // Without this, text wrapped far too early would also keep the edge columns clear and pass
        // the next check.
        EXPECT_GE(picture.BoundsOf(ink, inside).right, 100) << "the lines are long";
        EXPECT_EQ(picture.BoundsOf(ink, {118, 0, 120, 70}).right, 0) << "no ink in the two columns at the edge";
        DestroyWindow(text);
    }
}

// "&" underlines the letter after it; SS_NOPREFIX shows it.
TEST_F(StaticTest, AnAmpersandUnderlinesTheMnemonic) {
    // The three controls differ only in their row on the parent, so the same x and y name the same
    // spot in each picture.
    const Picture plain = PictureOf(Static("Name", SS_LEFT, {10, 10, 110, 30}));
    const Picture marked = PictureOf(Static("&Name", SS_LEFT, {10, 40, 110, 60}));
    const Picture shown = PictureOf(Static("&Name", SS_LEFT | SS_NOPREFIX, {10, 70, 110, 90}));
    // Starts inside out so that the first pixel found sets all four sides: (2, 13) gives {2, 13,
    // 3, 14}. If none is found the height stays -20 and the one-line check fails.
    RECT extra{100, 20, 0, 0};
    for (int32_t y = 0; y < 20; ++y) {
        for (int32_t x = 0; x < 100; ++x) {
            // The mnemonic may only add ink, so every letter pixel must survive, and it is kept
            // out of the underline's bounds.
            if (plain.At(x, y) == ink) {
                EXPECT_EQ(marked.At(x, y), ink) << x << ", " << y;
                continue;
            }
            if (marked.At(x, y) != ink) continue;
            extra = {std::min<int16_t>(extra.left, x), std::min<int16_t>(extra.top, y),
                     std::max<int16_t>(extra.right, x + 1), std::max<int16_t>(extra.bottom, y + 1)};
        }
    }
    EXPECT_EQ(extra.bottom - extra.top, 1) << "one line";
    EXPECT_GE(extra.top, plain.BoundsOf(ink).bottom - 1) << "under the letters";
    EXPECT_LE(extra.left, plain.BoundsOf(ink).left + 1) << "under the N";
    // Ending more than 10 pixels short of the word shows that one letter is underlined and not the
    // whole name.
    EXPECT_LT(extra.right, plain.BoundsOf(ink).right - 10);
    EXPECT_GT(shown.BoundsOf(ink).right, plain.BoundsOf(ink).right + 3) << "the \"&\" shown";
}

TEST_F(StaticTest, ADisabledTextIsGrey) {
    HWND text = Static("Name", SS_LEFT);
    const RECT enabled = PictureOf(text).BoundsOf(ink);
    EnableWindow(text, FALSE);
    const Picture grey = PictureOf(text);
    EXPECT_EQ(grey.Count(ink), 0);
    const RECT greyInk = grey.BoundsOf(IndexOf(COLOR_GRAYTEXT));
    // The grey text must cover the same box as the enabled text: only the colour changes, not the
    // position.
    EXPECT_EQ(std::vector<int16_t>({greyInk.left, greyInk.top, greyInk.right, greyInk.bottom}),
              std::vector<int16_t>({enabled.left, enabled.top, enabled.right, enabled.bottom}));
}

// An icon static names its icon in its text, takes the icon's size, and changes its icon with
// STM_SETICON.
TEST_F(StaticTest, AnIconStaticShowsTheIconItNamesOrIsGiven) {
    // The 10 by 10 rectangle is deliberately not the icon's size, so the size checks below show
    // that the control resized itself.
    HWND icon = Static("#32515", SS_ICON, {10, 10, 20, 20});
    const HICON exclamation = LoadIcon(0, IDI_EXCLAMATION), hand = LoadIcon(0, IDI_HAND);
    EXPECT_EQ(SendMessage(icon, STM_GETICON, 0, 0), exclamation);
    RECT rect;
    GetWindowRect(icon, &rect);
    EXPECT_EQ(rect.right - rect.left, GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(rect.bottom - rect.top, GetSystemMetrics(SM_CYICON));
    const uint8_t yellow = zarvo::gdi::NearestStatic(255, 255, 0), red = zarvo::gdi::NearestStatic(255, 0, 0);
    EXPECT_GT(PictureOf(icon).Count(yellow), 200) << "the warning triangle";

    // STM_SETICON returns the icon it replaces, here the one loaded from the text.
    EXPECT_EQ(SendMessage(icon, STM_SETICON, hand, 0), exclamation);
    EXPECT_EQ(SendMessage(icon, STM_GETICON, 0, 0), hand);
    const Picture stop = PictureOf(icon);
    // No yellow may remain, so the old icon has to be erased before the new one is drawn.
    EXPECT_EQ(stop.Count(yellow), 0);
    EXPECT_GT(stop.Count(red), 200);

    HWND unknown = Static("#99", SS_ICON, {50, 10, 60, 20});
    EXPECT_EQ(SendMessage(unknown, STM_GETICON, 0, 0), 0);
    HWND text = Static("Text", SS_LEFT);
    EXPECT_EQ(SendMessage(text, STM_SETICON, hand, 0), 0) << "only an icon static shows an icon";
    EXPECT_EQ(SendMessage(text, STM_GETICON, 0, 0), 0);
}

// Rectangles fill themselves; frames draw their edge and leave what they enclose alone.
TEST_F(StaticTest, RectanglesAndFramesTakeTheSystemColours) {
    struct Case {
        DWORD style;
        int16_t colour;
        bool filled;
    };
    const Case cases[] = {
        {SS_BLACKRECT, COLOR_WINDOWFRAME, true}, {SS_GRAYRECT, COLOR_BACKGROUND, true},
        {SS_WHITERECT, COLOR_WINDOW, true},      {SS_BLACKFRAME, COLOR_WINDOWFRAME, false},
        {SS_GRAYFRAME, COLOR_BACKGROUND, false}, {SS_WHITEFRAME, COLOR_WINDOW, false},
    };
    int16_t left = 10;
    for (const Case& c : cases) {
        HWND shape = Static("", c.style, {left, 10, static_cast<int16_t>(left + 30), 30});
        // Each shape is 30 wide with a gap of 5, so the left edges run 10, 45, 80 and none
        // overlaps its neighbour.
        left = static_cast<int16_t>(left + 35);
        const Picture picture = PictureOf(shape);
        const uint8_t edge = IndexOf(c.colour);
        EXPECT_EQ(picture.At(0, 0), edge) << c.style;
        EXPECT_EQ(picture.At(29, 19), edge) << c.style;
        EXPECT_EQ(picture.At(15, 10), c.filled ? edge : kParentGround) << c.style;
        // Filled, 30 by 20 is 600 pixels. A frame one pixel thick has two rows of 30 and two
        // columns of 18, the corners being counted in the rows: 96.
        EXPECT_EQ(picture.Count(edge), c.filled ? 600 : 2 * 30 + 2 * 18) << c.style;
    }
}

// A static is no target: the pointer's messages go to its parent. It draws on the parent's
// choice of background.
TEST_F(StaticTest, TheParentGetsThePointerAndChoosesTheBackground) {
    HWND text = Static("Name", SS_LEFT, {10, 10, 110, 30});
    EXPECT_EQ(SendMessage(text, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    seen.clear();
    Deliver(Press(150, 120));
    Deliver(Release(150, 120));
    ASSERT_EQ(SeenOf({WM_LBUTTONDOWN}).size(), 1u);
    // The point comes in the parent's client coordinates; the control, placed at (10, 10), would
    // have seen (40, 10).
    EXPECT_EQ(SeenOf({WM_LBUTTONDOWN})[0].lParam, MAKELPARAM(50, 20));

    std::vector<LPARAM> asked;
    answer = [&](HWND hwnd, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (hwnd != parent || message != WM_CTLCOLOR) return std::nullopt;
        asked.push_back(lParam);
        return static_cast<LRESULT>(GetStockObject(BLACK_BRUSH));
    };
    // Forces a repaint, so that the parent is asked for its brush now that the answer is in place.
    InvalidateRect(text, nullptr, TRUE);
    EXPECT_EQ(PictureOf(text).Count(paper), 0);
    // The low word carries the control and the high word its kind. One entry means the parent was
    // asked just once for this painting.
    EXPECT_EQ(asked, (std::vector<LPARAM>{MAKELPARAM(text, CTLCOLOR_STATIC)}));
}

}  // namespace
}  // namespace user_test
