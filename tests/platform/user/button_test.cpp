// The button control: how pointer, Space and focus press and click it, the check states of each
// kind, radio groups, what it tells the dialog manager, and its classic looks.
#include <functional>

#include "control_fixture.h"

namespace user_test {
namespace {

// The id given to a button unless a test names another. The click test gives its second button id
// 7, so a command from the wrong button would show.
constexpr WORD kId = 42;

class ButtonTest : public ControlTest {
protected:
    // The rectangle is in the parent's client coordinates, whose origin lies at (100, 100) on the
    // screen. The default one is 80 x 24, and a point for Deliver must be 100 further right and
    // down.
    HWND Button(DWORD style, LPCSTR text = "&Push", RECT rect = {20, 20, 100, 44}, WORD id = kId) {
        return Control("button", text, style, rect, id);
    }
    // This is the whole state word: the check value in its low bits, with BST_PUSHED and BST_FOCUS
    // added to it. Compare it with a bare check value only where the button is neither pushed nor
    // focused.
    static UINT State(HWND button) { return static_cast<UINT>(SendMessage(button, BM_GETSTATE, 0, 0)); }
    static UINT Check(HWND button) { return static_cast<UINT>(SendMessage(button, BM_GETCHECK, 0, 0)); }
    // Sends both messages straight to the button, so the click has been handled when this returns.
    // It does not move the focus; a test that wants the focus there sets it first.
    static void Space(HWND button) {
        SendMessage(button, WM_KEYDOWN, VK_SPACE, 1);
        SendMessage(button, WM_KEYUP, VK_SPACE, 1);
    }
};

TEST_F(ButtonTest, TheLayersClassesAreFoundInAnyLetterCase) {
    for (LPCSTR name : {"BUTTON", "button", "Button", "STATIC", "static", "Static"}) {
        HWND control = Control(name, "x", 0, {0, 0, 10, 10});
        EXPECT_NE(control, 0) << name;
        DestroyWindow(control);
    }
    // The instance is made again after the reset and replaces the fixture's old one. The window
    // that follows is a popup with no parent, so no handle from before the reset goes into the
    // call.
    zarvo::ResetPlatform();
    instance = zarvo::CreateInstance(kProgram);
    EXPECT_NE(CreateWindow("Button", "x", WS_POPUP, 0, 0, 10, 10, 0, 0, instance, nullptr), 0) << "after a reset";
}

// A push button at (120, 120)-(200, 144) on the screen, pressed and released by the pointer and
// by Space: the state after each step, and the clicks the parent has heard of.
TEST_F(ButtonTest, APushButtonIsPushedWhileHeldInsideAndClicksOnARelease) {
    HWND button = Button(BS_PUSHBUTTON);
    // The second button is there to take the focus away from the first in the middle of the steps.
    HWND other = Button(BS_PUSHBUTTON, "Other", {20, 60, 100, 84}, 7);
    // One row is an action and what must hold right after it. The clicks are a running total since
    // the start, not the number this action made.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool pushed, captured, focused;
        size_t clicks;
    };
    // Wraps an event as an action for the table. The event is captured by value because the lambda
    // runs later, in the loop, when the parameter is gone.
    auto deliver = [&](Event e) { return [this, e] { Deliver(e); }; };
    // The rows build on one another: each starts from the state the last one left, so adding or
    // moving a row changes what the later ones must expect. (199, 143) is the last pixel inside,
    // as the right and bottom edges, 200 and 144, are outside. The pointer captures while Space
    // does not, and losing the focus or being disabled ends a push without a click, so the release
    // that follows adds nothing.
    const Step steps[] = {
        {"the pointer passes over it", deliver(Move(150, 130)), false, false, false, 0},
        {"pressed inside", deliver(Press(150, 130)), true, true, true, 0},
        {"dragged outside", deliver(Move(250, 130)), false, true, true, 0},
        {"dragged back inside", deliver(Move(199, 143)), true, true, true, 0},
        {"released inside", deliver(Release(199, 143)), false, false, true, 1},
        {"pressed again", deliver(Press(121, 121)), true, true, true, 1},
        {"dragged away", deliver(Move(300, 250)), false, true, true, 1},
        {"released outside", deliver(Release(300, 250)), false, false, true, 1},
        {"Space down", deliver(Key(VK_SPACE)), true, false, true, 1},
        {"Space repeats", deliver(Key(VK_SPACE)), true, false, true, 1},
        {"Space up", deliver(KeyUp(VK_SPACE)), false, false, true, 2},
        {"pressed once more", deliver(Press(150, 130)), true, true, true, 2},
        {"the focus moves away", [&] { SetFocus(other); }, false, false, false, 2},
        {"released inside", deliver(Release(150, 130)), false, false, false, 2},
        {"Space down",
         [&] {
             // The focus went to the other button two rows earlier, so it must come back before
             // Space can push this one.
             SetFocus(button);
             Deliver(Key(VK_SPACE));
         },
         true, false, true, 2},
        {"disabled", [&] { EnableWindow(button, FALSE); }, false, false, false, 2},
        {"Space up", deliver(KeyUp(VK_SPACE)), false, false, false, 2},
        {"pressed while disabled", deliver(Press(150, 130)), false, false, false, 2},
        {"released", deliver(Release(150, 130)), false, false, false, 2},
    };
    // Drops what creating the two buttons left in the record, so that the click totals start from
    // 0.
    seen.clear();
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ((State(button) & BST_PUSHED) != 0, step.pushed) << step.what;
        EXPECT_EQ(GetCapture() == button, step.captured) << step.what;
        EXPECT_EQ(GetFocus() == button, step.focused) << step.what;
        // The button's own focus bit must agree with what GetFocus reports after the same action.
        EXPECT_EQ((State(button) & BST_FOCUS) != 0, step.focused) << step.what;
        EXPECT_EQ(Commands().size(), step.clicks) << step.what;
    }
    // The parent gets the button's id in wParam, and in lParam the window in the low word and the
    // notification code in the high word.
    for (const auto& [id, lParam] : Commands()) {
        EXPECT_EQ(id, kId);
        EXPECT_EQ(lParam, MAKELPARAM(button, BN_CLICKED));
    }
}

// Clicks by Space: automatic buttons change their own check, the others leave it to the
// program; every kind but the group box tells its parent.
TEST_F(ButtonTest, AutomaticButtonsChangeTheirCheckOnAClickTheOthersLeaveItToTheProgram) {
    struct Case {
        DWORD style;
        // Three clicks take a three-state button right round, 0 to 1 to 2 and back to 0, and show
        // a two-state one turning on, off and on again. An automatic radio button stays at 1,
        // since clicking it again does not clear it.
        UINT afterClicks[3];
    };
    const Case cases[] = {
        {BS_PUSHBUTTON, {0, 0, 0}},   {BS_DEFPUSHBUTTON, {0, 0, 0}},   {BS_CHECKBOX, {0, 0, 0}},
        {BS_AUTOCHECKBOX, {1, 0, 1}}, {BS_3STATE, {0, 0, 0}},          {BS_AUTO3STATE, {1, 2, 0}},
        {BS_RADIOBUTTON, {0, 0, 0}},  {BS_AUTORADIOBUTTON, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        // WS_GROUP makes the button start a group of its own, so radio buttons have no neighbours
        // to affect.
        HWND button = Button(c.style | WS_GROUP);
        // The focus is set before the record is cleared because its arrival alone can click an
        // automatic radio button, as the radio group test below shows. That click must not be
        // counted with the three Spaces.
        SetFocus(button);
        seen.clear();
        for (UINT expected : c.afterClicks) {
            Space(button);
            EXPECT_EQ(Check(button), expected) << "style " << c.style;
        }
        // The parent hears of a click even when the check stays as it was, as it does for a plain
        // check box.
        EXPECT_EQ(Commands().size(), 3u) << "style " << c.style;
        DestroyWindow(button);
    }
    HWND group = Button(BS_GROUPBOX, "Group", {0, 0, 200, 100});
    SetFocus(group);
    seen.clear();
    Space(group);
    EXPECT_TRUE(Commands().empty()) << "a group box is never clicked";
}

TEST_F(ButtonTest, BmSetCheckSetsWhatTheKindCanShow) {
    // A value beyond what the kind can show is brought down to its highest: 2 gives 1 on a check
    // box, 7 gives 2 on a three-state one, 3 gives 1 on a radio button. Push buttons and the group
    // box stay at 0.
    struct Case {
        DWORD style;
        WPARAM value;
        UINT check;
    };
    const Case cases[] = {
        {BS_CHECKBOX, 1, 1},      {BS_CHECKBOX, 2, 1},   {BS_AUTOCHECKBOX, 0, 0}, {BS_3STATE, 2, 2},
        {BS_AUTO3STATE, 7, 2},    {BS_AUTO3STATE, 1, 1}, {BS_RADIOBUTTON, 3, 1},  {BS_PUSHBUTTON, 1, 0},
        {BS_DEFPUSHBUTTON, 1, 0}, {BS_GROUPBOX, 1, 0},
    };
    for (const Case& c : cases) {
        HWND button = Button(c.style);
        SendMessage(button, BM_SETCHECK, c.value, 0);
        EXPECT_EQ(Check(button), c.check) << c.style << " " << c.value;
        EXPECT_EQ(State(button), c.check) << "not pushed, not focused";
        DestroyWindow(button);
    }
    // BM_SETSTATE pushes a button in and out without a click.
    HWND button = Button(BS_AUTOCHECKBOX);
    // The button is checked first so that the push can be seen to leave the check alone: the state
    // goes from checked to checked and pushed, and back to checked.
    SendMessage(button, BM_SETCHECK, 1, 0);
    seen.clear();
    SendMessage(button, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(State(button), BST_CHECKED | BST_PUSHED);
    SendMessage(button, BM_SETSTATE, FALSE, 0);
    EXPECT_EQ(State(button), BST_CHECKED);
    EXPECT_TRUE(Commands().empty());
}

// Three automatic radio buttons, a check box among them, and a second group of two.
TEST_F(ButtonTest, AnAutomaticRadioButtonChecksItselfAndClearsTheRestOfItsGroup) {
    // Groups follow the order of creation: WS_GROUP opens one, which runs until the next WS_GROUP.
    // A, B, Box and C form the first group and D and E the second, so creating them in another
    // order would change the results.
    HWND a = Button(BS_AUTORADIOBUTTON | WS_GROUP, "A", {10, 10, 100, 26}, 1);
    HWND b = Button(BS_AUTORADIOBUTTON, "B", {10, 30, 100, 46}, 2);
    HWND box = Button(BS_AUTOCHECKBOX, "Box", {10, 50, 100, 66}, 3);
    HWND c = Button(BS_AUTORADIOBUTTON, "C", {10, 70, 100, 86}, 4);
    HWND d = Button(BS_AUTORADIOBUTTON | WS_GROUP, "D", {150, 10, 250, 26}, 5);
    HWND e = Button(BS_RADIOBUTTON, "E", {150, 30, 250, 46}, 6);
    // Gives both groups a checked button to start from, and checks the box, which must keep its
    // check through every change around it.
    for (HWND checked : {a, box, d}) SendMessage(checked, BM_SETCHECK, 1, 0);
    // The order is A, B, Box, C, D, E, so {1, 0, 1, 0, 1, 0} means that A, Box and D are checked.
    auto checks = [&] {
        std::vector<UINT> out;
        for (HWND h : {a, b, box, c, d, e}) out.push_back(Check(h));
        return out;
    };
    // The check box is left out here, so these lists have five entries. No button was created with
    // WS_TABSTOP, so the bits found come from the checking itself.
    auto tabStops = [&] {
        std::vector<bool> out;
        for (HWND h : {a, b, c, d, e}) out.push_back((GetWindowLong(h, GWL_STYLE) & WS_TABSTOP) != 0);
        return out;
    };
    EXPECT_EQ(tabStops(), (std::vector<bool>{true, false, false, true, false})) << "Tab stops at the checked one";

    seen.clear();
    Deliver(Press(150, 140));  // B, at (110, 130) on the screen
    // The press brings the focus to B as well, yet B stays unchecked: a focus that arrives with
    // the pointer leaves the check to the release.
    EXPECT_EQ(checks(), (std::vector<UINT>{1, 0, 1, 0, 1, 0})) << "a press alone checks nothing";
    Deliver(Release(150, 140));
    EXPECT_EQ(checks(), (std::vector<UINT>{0, 1, 1, 0, 1, 0}));
    EXPECT_EQ(tabStops(), (std::vector<bool>{false, true, false, true, false}));
    // One command in all: A losing its check is not reported to the parent.
    EXPECT_EQ(Commands(), (std::vector<std::pair<WPARAM, LPARAM>>{{2, MAKELPARAM(b, BN_CLICKED)}}));

    // The focus arriving from the keyboard, as the arrow keys move it through the group.
    seen.clear();
    SetFocus(c);
    EXPECT_EQ(checks(), (std::vector<UINT>{0, 0, 1, 1, 1, 0}));
    EXPECT_EQ(Commands(), (std::vector<std::pair<WPARAM, LPARAM>>{{4, MAKELPARAM(c, BN_CLICKED)}}));
    // Going back to B and then to C again shows that the check follows the focus on repeated
    // visits, not just on the first.
    SetFocus(b);
    EXPECT_EQ(checks(), (std::vector<UINT>{0, 1, 1, 0, 1, 0}));
    SetFocus(c);
    EXPECT_EQ(checks(), (std::vector<UINT>{0, 0, 1, 1, 1, 0})) << "each arrival checks again";
    seen.clear();
    SetFocus(e);
    EXPECT_EQ(checks(), (std::vector<UINT>{0, 0, 1, 1, 1, 0})) << "a plain radio button waits for the program";
    EXPECT_TRUE(Commands().empty());
    // Space clicks the plain radio button, so the parent is told, but its check stays 0 and D
    // keeps its own.
    Space(e);
    EXPECT_EQ(Check(e), 0u);
    EXPECT_EQ(Commands().size(), 1u);

    // A checked one taking the focus stays as it is and is not clicked.
    SendMessage(c, BM_SETCHECK, 1, 0);
    seen.clear();
    SetFocus(c);
    EXPECT_TRUE(Commands().empty());
}

// The dialog manager tells push buttons from the default one, and moves the default frame with
// BM_SETSTYLE, which changes nothing else of the style.
TEST_F(ButtonTest, WmGetDlgCodeTellsTheKindsApartAndBmSetStyleChangesTheKind) {
    const std::pair<DWORD, LRESULT> codes[] = {
        {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_CHECKBOX, DLGC_BUTTON},
        {BS_AUTOCHECKBOX, DLGC_BUTTON},
        {BS_AUTO3STATE, DLGC_BUTTON},
        {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_GROUPBOX, DLGC_STATIC},
    };
    // The answers are compared whole, so a code bit too many fails as well as a missing one.
    for (auto [style, code] : codes) {
        HWND button = Button(style);
        EXPECT_EQ(SendMessage(button, WM_GETDLGCODE, 0, 0), code) << style;
        DestroyWindow(button);
    }
    // WS_TABSTOP is there as a style bit outside the button kind, to show below that BM_SETSTYLE
    // keeps it.
    HWND button = Button(BS_PUSHBUTTON | WS_TABSTOP);
    SendMessage(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessage(button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(button, GWL_STYLE)),
              WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON);
    SendMessage(button, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessage(button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);

    HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    EXPECT_EQ(SendMessage(button, WM_GETFONT, 0, 0), 0) << "the system font until told";
    SendMessage(button, WM_SETFONT, font, TRUE);
    EXPECT_EQ(SendMessage(button, WM_GETFONT, 0, 0), font);
    // The button goes before the font it was told to use. WM_SETFONT does not hand the font over,
    // so deleting it remains the test's task.
    DestroyWindow(button);
    DeleteObject(font);
}

// The pointer passes through a group box to what lies under it.
TEST_F(ButtonTest, AGroupBoxTakesNoPointerInput) {
    Button(BS_GROUPBOX, "Group", {10, 10, 200, 150});
    seen.clear();
    // The point lies inside the box, which covers (110, 110) to (300, 250) on the screen. The
    // parent must get the press in its own client coordinates, 150 - 100 = 50 both ways.
    Deliver(Press(150, 150));
    Deliver(Release(150, 150));
    EXPECT_EQ(SeenOf({WM_LBUTTONDOWN}).size(), 1u);
    EXPECT_EQ(SeenOf({WM_LBUTTONDOWN})[0].hwnd, parent);
    EXPECT_EQ(SeenOf({WM_LBUTTONDOWN})[0].lParam, MAKELPARAM(50, 50));
}

// --- Looks ------------------------------------------------------------------------------------

// The parent answers WM_CTLCOLOR for its controls; DefWindowProc's answer is window text on
// the window's colour.
TEST_F(ButtonTest, TheParentChoosesTheBackgroundOfCheckBoxes) {
    HWND box = Button(BS_CHECKBOX, "Check", {20, 20, 120, 40});
    // Starts to the right of the 12-pixel mark, so the ink measured is the text's and not the
    // box's.
    const RECT textArea{14, 0, 100, 20};
    Picture classic = PictureOf(box);
    // A spot near the top right corner, beyond the end of the short text, where just the
    // background shows.
    EXPECT_EQ(classic.At(98, 2), IndexOf(COLOR_WINDOW));
    const RECT ink = classic.BoundsOf(IndexOf(COLOR_WINDOWTEXT), textArea);
    EXPECT_LT(ink.left, ink.right);

    std::vector<LPARAM> asked;
    // Only WM_CTLCOLOR sent to the parent is answered; other messages get no value. The device
    // context comes in wParam: the text colour is set on it, and the brush returned paints the
    // background. A stock brush need not be deleted.
    answer = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (hwnd != parent || message != WM_CTLCOLOR) return std::nullopt;
        asked.push_back(lParam);
        SetTextColor(wParam, RGB(255, 255, 255));
        return static_cast<LRESULT>(GetStockObject(BLACK_BRUSH));
    };
    // Nothing about the box itself has changed, so it must be invalidated before it will ask for
    // its colours again.
    InvalidateRect(box, nullptr, TRUE);
    Picture dark = PictureOf(box);
    // One painting asks once, with the control in the low word of lParam and the kind of control
    // in the high word.
    EXPECT_EQ(asked, (std::vector<LPARAM>{MAKELPARAM(box, CTLCOLOR_BTN)}));
    EXPECT_EQ(dark.At(98, 2), 0);
    const RECT darkInk = dark.BoundsOf(255, textArea);
    EXPECT_EQ(std::vector<int16_t>({darkInk.left, darkInk.top, darkInk.right, darkInk.bottom}),
              std::vector<int16_t>({ink.left, ink.top, ink.right, ink.bottom}))
        << "the same text in the parent's colour";
}

// Pixels of a push button 80 x 24: its rounded frame, its bevel, its text.
TEST_F(ButtonTest, APushButtonsLooks) {
    HWND button = Button(BS_PUSHBUTTON, "&Push");
    const uint8_t frame = IndexOf(COLOR_WINDOWFRAME), face = IndexOf(COLOR_BTNFACE);
    const uint8_t light = IndexOf(COLOR_BTNHIGHLIGHT), shadow = IndexOf(COLOR_BTNSHADOW);
    const uint8_t text = IndexOf(COLOR_BTNTEXT), grey = IndexOf(COLOR_GRAYTEXT);
    const Picture normal = PictureOf(button);
    EXPECT_EQ(normal.At(0, 0), IndexOf(COLOR_WINDOW)) << "the corners are the parent's background";
    EXPECT_EQ(normal.At(1, 0), frame);
    EXPECT_EQ(normal.At(0, 1), frame);
    EXPECT_EQ(normal.At(1, 1), light);
    EXPECT_EQ(normal.At(78, 22), shadow);
    EXPECT_EQ(normal.At(77, 21), shadow);
    EXPECT_EQ(normal.At(3, 12), face);
    // The shadow is two pixels wide at the right and bottom, columns 77 and 78 and rows 21 and 22,
    // so this area ends before it.
    const RECT inside{2, 2, 77, 21};  // within the frame, the highlight and the shadow
    const RECT ink = normal.BoundsOf(text, inside);
    // The comparisons below all measure against this ink, so the test stops here if no text was
    // found.
    ASSERT_LT(ink.left, ink.right);
    // Compares the margins on the two sides: ink from 26 to 55 would leave 26 and 25, a difference
    // of 1.
    EXPECT_LE(std::abs(ink.left - (80 - ink.right)), 2) << "centred";
    EXPECT_LE(std::abs(ink.top - (24 - ink.bottom)), 2);

    SendMessage(button, BM_SETSTATE, TRUE, 0);
    const Picture pushed = PictureOf(button);
    EXPECT_EQ(pushed.At(1, 1), shadow);
    EXPECT_EQ(pushed.At(77, 21), face) << "no shadow at the bottom right";
    // A pushed button has no shadow at the right and bottom, so the area can reach one pixel
    // further and still hold the text after it has moved by one.
    const RECT pushedInk = pushed.BoundsOf(text, {2, 2, 78, 22});
    EXPECT_EQ(pushedInk.left, ink.left + 1);
    EXPECT_EQ(pushedInk.top, ink.top + 1);
    // The button is let go again so that the next picture differs from the normal one by the focus
    // alone.
    SendMessage(button, BM_SETSTATE, FALSE, 0);

    SetFocus(button);
    const Picture focused = PictureOf(button);
    // Starts inside out, left and top at the far edges and right and bottom at 0, so the first
    // changed pixel sets all four sides.
    RECT dots{80, 24, 0, 0};
    for (int32_t y = 0; y < 24; ++y) {
        for (int32_t x = 0; x < 80; ++x) {
            if (focused.At(x, y) == normal.At(x, y)) continue;
            // The rectangle is drawn by inverting the colour index, so 0 becomes 255, and drawing
            // it twice would remove it.
            EXPECT_EQ(focused.At(x, y), 0xFF ^ normal.At(x, y)) << "inverted, at " << x << ", " << y;
            dots = {std::min<int16_t>(dots.left, x), std::min<int16_t>(dots.top, y),
                    std::max<int16_t>(dots.right, x + 1), std::max<int16_t>(dots.bottom, y + 1)};
        }
    }
    EXPECT_LT(dots.left, ink.left) << "the focus rectangle surrounds the text";
    EXPECT_GT(dots.right, ink.right);
    EXPECT_LT(dots.top, ink.top);
    EXPECT_GE(dots.bottom, ink.bottom);
    EXPECT_GT(dots.left, 2) << "inside the face";

    // Takes the focus rectangle away before the frame is changed, so that it is not among the
    // pixels examined.
    SetFocus(parent);
    SendMessage(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    const Picture isDefault = PictureOf(button);
    EXPECT_EQ(isDefault.At(1, 1), frame) << "the default button's heavier frame";
    // The heavier frame pushes the highlight one pixel inwards, from (1, 1) to (2, 2), while the
    // text stays in its place.
    EXPECT_EQ(isDefault.At(2, 2), light);
    EXPECT_EQ(isDefault.BoundsOf(text, {3, 3, 76, 20}).left, ink.left);

    // The ordinary kind is put back so that the disabled picture can be held against the normal
    // one.
    SendMessage(button, BM_SETSTYLE, BS_PUSHBUTTON, FALSE);
    EnableWindow(button, FALSE);
    const Picture disabled = PictureOf(button);
    const RECT greyInk = disabled.BoundsOf(grey, inside);
    EXPECT_EQ(greyInk.left, ink.left) << "the same text, in grey";
    EXPECT_EQ(greyInk.right, ink.right);
    EXPECT_EQ(greyInk.bottom, ink.bottom);
    EXPECT_EQ(disabled.BoundsOf(text, inside).right, 0) << "no black text";
}

// A check box and a radio button 100 x 20: the 12-pixel mark at the left, centred vertically.
TEST_F(ButtonTest, CheckBoxAndRadioButtonLooks) {
    HWND box = Button(BS_CHECKBOX, "Box", {20, 20, 120, 40});
    const uint8_t black = IndexOf(COLOR_WINDOWFRAME), white = IndexOf(COLOR_WINDOW);
    // (20 - 12) / 2 = 4, so the mark covers rows 4 to 15 and columns 0 to 11.
    const int32_t top = (20 - 12) / 2;
    Picture clear = PictureOf(box);
    for (int32_t i = 0; i < 12; ++i) {
        EXPECT_EQ(clear.At(i, top), black) << "the box's top at " << i;
        EXPECT_EQ(clear.At(0, top + i), black) << "its left at " << i;
    }
    for (int32_t i = 1; i < 11; ++i) EXPECT_EQ(clear.At(i, top + i), white) << "empty inside";
    SendMessage(box, BM_SETCHECK, 1, 0);
    Picture checked = PictureOf(box);
    for (int32_t i = 1; i < 11; ++i) {
        // The two strokes mirror each other across the box: at i = 1 they are in columns 1 and 10
        // of the same row.
        EXPECT_EQ(checked.At(i, top + i), black) << "the X's stroke down at " << i;
        EXPECT_EQ(checked.At(11 - i, top + i), black) << "the X's stroke up at " << i;
    }
    EXPECT_EQ(checked.At(2, top + 1), white);
    SendMessage(box, BM_SETSTATE, TRUE, 0);
    Picture pushed = PictureOf(box);
    // The box is still checked, but in this row the X touches just columns 1 and 10, so black at
    // column 5 must come from the frame.
    EXPECT_EQ(pushed.At(5, top + 1), black) << "a pushed box has a heavier frame";
    EXPECT_EQ(clear.At(5, top + 1), white);

    HWND radio = Button(BS_RADIOBUTTON, "Radio", {20, 60, 120, 80});
    Picture off = PictureOf(radio);
    EXPECT_EQ(off.At(5, top), black);
    EXPECT_EQ(off.At(0, top), white) << "round: its corners are the background";
    EXPECT_EQ(off.At(5, top + 5), white);
    SendMessage(radio, BM_SETCHECK, 1, 0);
    Picture on = PictureOf(radio);
    EXPECT_EQ(on.At(5, top + 5), black) << "the dot";
    EXPECT_EQ(on.At(6, top + 6), black);
    // Between the ring and the dot the circle stays white, so the dot does not fill it.
    EXPECT_EQ(on.At(3, top + 3), white);
    // The text beside the mark, the same distance from it in both.
    const RECT textArea{12, 0, 100, 20};
    EXPECT_EQ(checked.BoundsOf(black, textArea).left, on.BoundsOf(black, textArea).left);
    EXPECT_GE(on.BoundsOf(black, textArea).left, 12 + 4);

    SetFocus(radio);
    Picture focused = PictureOf(radio);
    int32_t changed = 0;
    for (size_t i = 0; i < focused.pixels.size(); ++i) {
        if (focused.pixels[i] == on.pixels[i]) continue;
        ++changed;
        // The picture is 100 pixels wide and stored row by row, so i % 100 is the column: pixel
        // 1234 is column 34 of row 12.
        EXPECT_GE(static_cast<int32_t>(i % 100), 12 + 2) << "the focus rectangle is around the text only";
    }
    // Without this the loop would also pass if no focus rectangle had been drawn.
    EXPECT_GT(changed, 10);

    // The box is still checked and pushed, so its mark has black in it; the search for black
    // therefore keeps to the text area.
    EnableWindow(box, FALSE);
    Picture disabled = PictureOf(box);
    for (int32_t y = textArea.top; y < textArea.bottom; ++y) {
        for (int32_t x = textArea.left; x < textArea.right; ++x) {
            EXPECT_NE(disabled.At(x, y), black) << "grey text at " << x << ", " << y;
        }
    }
    EXPECT_GT(disabled.Count(IndexOf(COLOR_GRAYTEXT)), 10);
}

// A text as wide as its control or wider ("Smooth", "Shifted" and "Password Protected" in the
// setup dialog): the focus rectangle stays inside the control and crosses no letter, and no
// letter that the control has room for is cut short to make room for the rectangle.
TEST_F(ButtonTest, TheFocusRectangleOfATextThatFillsItsControlStaysClearOfTheLetters) {
    const uint8_t black = IndexOf(COLOR_WINDOWFRAME);
    for (const DWORD kind : {BS_AUTOCHECKBOX, BS_AUTORADIOBUTTON}) {
        // A control with room to spare gives the reference: where the letters lie uncut, and the
        // column just after the last of them.
        HWND wide = Button(kind, "Shifted", {20, 20, 120, 36});
        const Picture whole = PictureOf(wide);
        const int32_t textRight = whole.BoundsOf(black, RECT{12, 0, 100, 16}).right;
        DestroyWindow(wide);
        // The last two widths are the tight cases: the control ends exactly with the text, or one
        // pixel after it.
        for (const int32_t width : {40, 46, 52, textRight, textRight + 1}) {
            SCOPED_TRACE("kind " + std::to_string(kind) + ", width " + std::to_string(width));
            HWND button = Button(kind, "Shifted", {20, 20, static_cast<int16_t>(20 + width), 36});
            const Picture plain = PictureOf(button);
            for (int32_t y = 0; y < plain.height; ++y) {
                for (int32_t x = 12; x < plain.width; ++x) {
                    // The letters must match the wide control's in each column this one has, so
                    // the control's own edge is all that may cut them.
                    EXPECT_EQ(plain.At(x, y) == black, whole.At(x, y) == black) << "the text cut at " << x << ", " << y;
                }
            }
            SetFocus(button);
            const Picture focused = PictureOf(button);
            // Only the left and right sides are tracked; top and bottom are set to 0 and mean
            // nothing. The search starts at column 12 because an automatic radio button may also
            // gain its dot when the focus arrives, which is no part of the rectangle.
            RECT ring{static_cast<int16_t>(width), 16, 0, 0};
            for (int32_t y = 0; y < plain.height; ++y) {
                for (int32_t x = 12; x < plain.width; ++x) {
                    if (plain.At(x, y) == focused.At(x, y)) continue;
                    EXPECT_NE(plain.At(x, y), black) << "a letter crossed at " << x << ", " << y;
                    ring = {std::min<int16_t>(ring.left, int16_t(x)), 0, std::max<int16_t>(ring.right, int16_t(x + 1)),
                            0};
                }
            }
            EXPECT_LE(ring.right, width) << "the rectangle is inside the control";
            // Shows that a rectangle was really drawn, since the checks on single pixels would
            // pass without one.
            EXPECT_GT(ring.right - ring.left, 10);
            DestroyWindow(button);
        }
    }
}

// A group box 200 x 100: a frame whose top line runs through the middle of its text.
TEST_F(ButtonTest, AGroupBoxLook) {
    HWND group = Button(BS_GROUPBOX, "Group", {10, 10, 210, 110});
    const uint8_t black = IndexOf(COLOR_WINDOWFRAME);
    const Picture picture = PictureOf(group);
    // The bounds take in frame and text together. The top is not checked against the frame,
    // because the text rises above the line.
    const RECT frameAndText = picture.BoundsOf(black);
    EXPECT_EQ(frameAndText.left, 0);
    EXPECT_EQ(frameAndText.right, 200);
    EXPECT_EQ(frameAndText.bottom, 100);
    // Goes down the rightmost column, which the short text does not reach, so the first black
    // pixel there is the top line. It stays at -1 if none is found.
    int32_t lineY = -1;
    for (int32_t y = 0; y < 100 && lineY < 0; ++y) {
        if (picture.At(199, y) == black) lineY = y;
    }
    // The probes that follow use this row, so the test ends here if the line was not found.
    ASSERT_GT(lineY, 2) << "the top line lies below the text's top";
    // The line runs on at column 2, left of the text, and is broken by column 7.
    EXPECT_EQ(picture.At(2, lineY), black);
    EXPECT_NE(picture.At(7, lineY), black) << "the text's gap";
    EXPECT_EQ(picture.At(100, 50), kParentGround) << "the inside is the parent's, untouched";
    EXPECT_EQ(picture.At(0, 50), black);
}

}  // namespace
}  // namespace user_test
