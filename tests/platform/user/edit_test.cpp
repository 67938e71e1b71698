// The single-line edit: its state machine step by step, the control's messages, notifications,
// caret and focus, and a golden picture of its looks.
#include <functional>
#include <string>

#include "control_pictures.h"
#include "expected_faces.h"
#include "user/controls/edit.h"
#include "user/input/caret.h"
#include "user/input/capture.h"
#include "user/input/cursor.h"
#include "core/layer.h"
#include "user_fixture.h"

namespace user_test {
namespace {

using zarvo::user::Edit;
using zarvo::user::EditKey;
using zarvo::user::EditMetrics;
using zarvo::user::EditOutcome;

// Every character 5 pixels wide ('*' 7), in a line 40 pixels wide.
EditMetrics FiveWide() {
    EditMetrics metrics;
    metrics.advance.fill(5);
    // The star differs from the letters so that a test can tell which of the two a password edit
    // measures: "secret" is 30 pixels as letters and fits in 40, but 42 as stars and does not.
    metrics.advance['*'] = 7;
    metrics.width = 40;
    return metrics;
}

// One input and the whole state expected after it. The flags default to false, so a row that names
// none of them also asserts that the input changed nothing and was not turned away. The
// selection's ends are given in order; the caret tells which of them moves.
struct Step {
    const char* what;
    std::function<EditOutcome(Edit&, const EditMetrics&)> input;
    std::string text;
    uint16_t selStart, selEnd, caret, first;
    bool changed = false, refused = false, full = false;
};

// The edit is carried from row to row, so each row starts where the one before ended and the order
// of rows matters. A mismatch does not stop the run, so one wrong step can make the rows after it
// fail too; read the first failure.
void RunSteps(Edit& edit, const std::vector<Step>& steps) {
    const EditMetrics metrics = FiveWide();
    for (const Step& step : steps) {
        const EditOutcome outcome = step.input(edit, metrics);
        EXPECT_EQ(edit.text, step.text) << step.what;
        EXPECT_EQ(edit.SelectionStart(), step.selStart) << step.what;
        EXPECT_EQ(edit.SelectionEnd(), step.selEnd) << step.what;
        EXPECT_EQ(edit.caret, step.caret) << step.what;
        EXPECT_EQ(edit.first, step.first) << step.what;
        EXPECT_EQ(outcome.changed, step.changed) << step.what;
        EXPECT_EQ(outcome.refused, step.refused) << step.what;
        EXPECT_EQ(outcome.full, step.full) << step.what;
    }
}

// The whole string goes in with one call, so a row sees one outcome for all its characters: some
// may fit and others not, which sets changed and refused together. The final true marks the text
// as typed; the read-only test passes false for the program's own replacement.
auto Type(std::string chars) {
    return [chars](Edit& e, const EditMetrics& m) { return InsertText(e, m, chars, true); };
}
auto Key(EditKey key, bool shift = false) {
    return [key, shift](Edit& e, const EditMetrics& m) { return PressKey(e, m, key, shift); };
}
auto Back() {
    return [](Edit& e, const EditMetrics& m) { return Backspace(e, m); };
}
auto Select(uint16_t start, uint16_t end) {
    return [start, end](Edit& e, const EditMetrics& m) { return SetSelection(e, m, start, end, true); };
}
// x is in pixels from the line's left edge and may lie outside it on either side.
auto Click(int32_t x, bool shift = false) {
    return [x, shift](Edit& e, const EditMetrics& m) { return ClickAt(e, m, x, shift); };
}

TEST(EditState, TypingMovingSelectingAndDeletingInAScrollingLine) {
    Edit edit;
    edit.autoScroll = true;
    zarvo::user::SetLimit(edit, 10);
    // The rows cross the limit of 10 and the view of 40 pixels. Ten characters are 50 pixels, so
    // first becomes 4 and the caret stands at (10 - 4) * 5 = 30. Typing "q" over everything leaves
    // the caret at 1, left of first, so the line scrolls back to 0. Select(5, 0) on "q" cuts 5 to
    // 1 and puts the ends in order, giving 0 to 1.
    RunSteps(edit, {
                       {"type abc", Type("abc"), "abc", 3, 3, 3, 0, true},
                       {"Left", Key(EditKey::Left), "abc", 2, 2, 2, 0},
                       {"Shift+Home selects back to the start", Key(EditKey::Home, true), "abc", 0, 2, 0, 0},
                       {"typing replaces the selection", Type("X"), "Xc", 1, 1, 1, 0, true},
                       {"Shift+End", Key(EditKey::End, true), "Xc", 1, 2, 2, 0},
                       {"Left closes a selection at its start", Key(EditKey::Left), "Xc", 1, 1, 1, 0},
                       {"Shift+Right", Key(EditKey::Right, true), "Xc", 1, 2, 2, 0},
                       {"Right closes it at its end", Key(EditKey::Right), "Xc", 2, 2, 2, 0},
                       {"Backspace", Back(), "X", 1, 1, 1, 0, true},
                       {"Home", Key(EditKey::Home), "X", 0, 0, 0, 0},
                       {"Delete", Key(EditKey::Delete), "", 0, 0, 0, 0, true},
                       {"Backspace at the start does nothing", Back(), "", 0, 0, 0, 0},
                       {"Delete at the end does nothing", Key(EditKey::Delete), "", 0, 0, 0, 0},
                       // Ten of twelve fit the limit; the caret at 50 pixels scrolls the line to keep it at 30.
                       {"past the limit", Type("0123456789AB"), "0123456789", 10, 10, 10, 4, true, true, true},
                       {"a key at the limit", Type("Z"), "0123456789", 10, 10, 10, 4, false, true, true},
                       {"Home scrolls back", Key(EditKey::Home), "0123456789", 0, 0, 0, 0},
                       {"select all puts the caret at the end", Select(0, 0xFFFF), "0123456789", 0, 10, 10, 4},
                       {"typing over everything", Type("q"), "q", 1, 1, 1, 0, true},
                       {"select out of range", Select(5, 0), "q", 0, 1, 1, 0},
                       {"a start of -1 takes the selection away", Select(0xFFFF, 0), "q", 1, 1, 1, 0},
                   });
}

TEST(EditState, WithoutScrollingTheLineEndsAtTheControlsWidth) {
    Edit edit;
    // Eight characters are exactly 40 pixels, and text that just fills the width is allowed; a
    // ninth would need 45. With one character selected the typed one takes its place, so the width
    // is judged after the selection has gone: 40 - 5 + 5 = 40.
    RunSteps(edit, {
                       {"eight fit", Type("abcdefgh"), "abcdefgh", 8, 8, 8, 0, true},
                       {"the ninth does not", Type("i"), "abcdefgh", 8, 8, 8, 0, false, true, true},
                       {"over a selection it does", Select(0, 1), "abcdefgh", 0, 1, 1, 0},
                       {"typed", Type("i"), "ibcdefgh", 1, 1, 1, 0, true},
                   });
    // A password's width is that of its stars: five of 7 pixels fit in 40.
    Edit password;
    password.password = true;
    RunSteps(password, {
                           {"five stars", Type("secret"), "secre", 5, 5, 5, 0, true, true, true},
                       });
    // Only the picture is starred: Shown gives '*' at the same position where the row above found
    // the real letter in text.
    EXPECT_EQ(password.Shown(0), '*');
}

TEST(EditState, AReadOnlyEditMovesButRefusesTyping) {
    Edit edit;
    zarvo::user::SetText(edit, "fixed");
    edit.readOnly = true;
    // Moving and selecting work as in any edit, while typing and both ways of deleting are
    // refused, with or without a selection, and full stays false because room is not the reason.
    // The last row replaces the 0 to 5 selection that Shift+Home left, since its InsertText is not
    // marked as typing.
    RunSteps(edit,
             {
                 {"End", Key(EditKey::End), "fixed", 5, 5, 5, 0},
                 {"typing", Type("x"), "fixed", 5, 5, 5, 0, false, true},
                 {"Backspace", Back(), "fixed", 5, 5, 5, 0, false, true},
                 {"Shift+Home", Key(EditKey::Home, true), "fixed", 0, 5, 0, 0},
                 {"Delete", Key(EditKey::Delete), "fixed", 0, 5, 0, 0, false, true},
                 {"the program may still replace",
                  [](Edit& e, const EditMetrics& m) { return InsertText(e, m, "ok", false); }, "ok", 2, 2, 2, 0, true},
             });
}

TEST(EditState, AClickPutsTheCaretAtTheNearestBoundary) {
    Edit edit;
    zarvo::user::SetText(edit, "abcdef");
    // Boundaries lie at multiples of 5 pixels. 12 is 2 away from 10 and 3 from 15, so it gives
    // position 2; 13 gives 3, and 27 gives 5. A drag keeps the anchor where the last plain click
    // put it: after the click at 400 the anchor is 6, so dragging to 9 selects 2 to 6 with the
    // caret at 2.
    RunSteps(edit,
             {
                 {"12 is nearer 10", Click(12), "abcdef", 2, 2, 2, 0},
                 {"13 is nearer 15", Click(13), "abcdef", 3, 3, 3, 0},
                 {"Shift extends", Click(27, true), "abcdef", 3, 5, 5, 0},
                 {"left of the text", Click(-20), "abcdef", 0, 0, 0, 0},
                 {"right of the text", Click(400), "abcdef", 6, 6, 6, 0},
                 {"drag back", [](Edit& e, const EditMetrics& m) { return DragTo(e, m, 9); }, "abcdef", 2, 6, 2, 0},
             });
    // Text beyond the maximum is cut, not rejected, so the call still reports a change.
    EXPECT_EQ(zarvo::user::SetText(edit, std::string(40000, 'x')).changed, true);
    EXPECT_EQ(edit.text.size(), zarvo::user::kEditMaxText) << "positions are 16-bit";
    // Selecting all of it brings its end into view: the last six characters, 30 of 40 pixels.
    edit.autoScroll = true;
    SetSelection(edit, FiveWide(), 0, 0xFFFF, true);
    EXPECT_EQ(edit.first, zarvo::user::kEditMaxText - 6);
    // The caret steps from 30 to 25 pixels, still inside the view. Scrolling happens when the
    // caret would leave the view, not whenever it moves.
    PressKey(edit, FiveWide(), EditKey::Left, true);
    EXPECT_EQ(edit.first, zarvo::user::kEditMaxText - 6) << "a step within the view does not scroll";
    PressKey(edit, FiveWide(), EditKey::Home, false);
    EXPECT_EQ(edit.first, 0);
}

// Whatever comes in, the selection stays within the text, typing stays within the limit and,
// without scrolling, within the width; a scrolling line always shows its caret.
TEST(EditState, InvariantsHoldOverLongRunsOfRandomInput) {
    const EditMetrics metrics = [] {
        EditMetrics m;
        // Widths run from 2 to 8 pixels, so the number of characters that fit depends on which
        // ones they are, and a count of characters cannot stand in for measured width.
        for (size_t c = 0; c < m.advance.size(); ++c) m.advance[c] = static_cast<int16_t>(2 + c % 7);
        m.width = 60;
        return m;
    }();
    // The seed is fixed, so a rerun of the same build meets the same inputs, and the kind and step
    // printed with a failure lead back to it.
    uint32_t state = 12345;
    auto next = [&](uint32_t n) {
        // The multiplication wraps modulo 2 to the 32nd, which is well defined for unsigned
        // numbers. The result is taken from the upper 16 bits because the low bits of such a
        // generator repeat after very short cycles.
        state = state * 1103515245u + 12345u;
        return (state >> 16) % n;
    };
    // The two low bits of kind choose the mode: 0 is a plain edit, 1 scrolls, 2 is a password, 3
    // is both.
    for (int kind = 0; kind < 4; ++kind) {
        Edit edit;
        edit.autoScroll = (kind & 1) != 0;
        edit.password = (kind & 2) != 0;
        zarvo::user::SetLimit(edit, 25);
        for (int step = 0; step < 5000; ++step) {
            const bool shift = next(2) == 0;
            switch (next(9)) {
                case 0:
                    InsertText(edit, metrics, std::string(1 + next(4), static_cast<char>('a' + next(26))), true);
                    break;
                case 1: Backspace(edit, metrics); break;
                case 2: PressKey(edit, metrics, EditKey::Delete, false); break;
                case 3: PressKey(edit, metrics, next(2) ? EditKey::Left : EditKey::Right, shift); break;
                case 4: PressKey(edit, metrics, next(2) ? EditKey::Home : EditKey::End, shift); break;
                case 5:
                    // Both ends run from 0 to 39 while the text has at most 25 characters, so ends
                    // past the text and ends in reverse order both come up.
                    SetSelection(edit, metrics, static_cast<uint16_t>(next(40)), static_cast<uint16_t>(next(40)), true);
                    break;
                // x runs from -10 to 79, which passes both edges of the 60-pixel line.
                case 6: ClickAt(edit, metrics, static_cast<int32_t>(next(90)) - 10, shift); break;
                case 7: DragTo(edit, metrics, static_cast<int32_t>(next(90)) - 10); break;
                // Ten characters at a time soon bring the edit up against its limit or its width,
                // where part of an insertion has to be turned away.
                default: InsertText(edit, metrics, "0123456789", true); break;
            }
            // These checks come after every single input, and the first breach ends the test, so
            // the step it prints is the one that broke the rule. The anchor and the caret may
            // stand in either order; each must lie within the text, its end included.
            ASSERT_LE(edit.anchor, edit.text.size()) << kind << " " << step;
            ASSERT_LE(edit.caret, edit.text.size()) << kind << " " << step;
            ASSERT_LE(edit.text.size(), 25u) << kind << " " << step;
            if (edit.autoScroll) {
                // Two bounds together put the caret in view: it is not left of the first shown
                // character, and its x is not beyond the right edge. Standing exactly on the edge
                // is allowed.
                ASSERT_LE(edit.first, edit.caret) << kind << " " << step;
                ASSERT_LE(XOf(edit, metrics, edit.caret), metrics.width) << kind << " " << step;
            } else {
                // Without scrolling the first character stays in place, so the end of the whole
                // text, not just the caret, must lie within the width.
                ASSERT_EQ(edit.first, 0) << kind << " " << step;
                ASSERT_LE(XOf(edit, metrics, static_cast<uint16_t>(edit.text.size())), metrics.width)
                    << kind << " " << step;
            }
        }
    }
}

// --- The control ------------------------------------------------------------------------------

// A parent at (100, 100) with an edit of id 7 in it; the edit's messages to the parent are seen.
class EditControl : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        parent = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, {100, 100, 400, 300});
    }
    // r holds the edges in the parent's client area, while CreateWindow wants a width and a
    // height; the default is 100 by 19. The 7 stands where a top-level window would have its menu
    // and is the child's id. Without ES_AUTOHSCROLL in style, typing stops at the control's width.
    HWND MakeEdit(DWORD style = 0, LPCSTR text = "", RECT r = {10, 10, 110, 29}) {
        return CreateWindow("edit", text, WS_CHILD | WS_VISIBLE | WS_BORDER | style, r.left, r.top,
                            static_cast<int16_t>(r.right - r.left), static_cast<int16_t>(r.bottom - r.top), parent, 7,
                            instance, nullptr);
    }
    // The EN_ codes the parent heard, in order, since the last call.
    std::vector<WORD> Heard() {
        std::vector<WORD> codes;
        for (const Seen& s : SeenOf({WM_COMMAND})) {
            // These are 16-bit style messages: wParam is the control's id alone, and the
            // notification code sits in the high word of lParam, not in that of wParam as in
            // Win32.
            EXPECT_EQ(s.wParam, 7);
            codes.push_back(HIWORD(static_cast<uint32_t>(s.lParam)));
        }
        // This forgets every message seen, not just the WM_COMMANDs, so anything else a test wants
        // to look up must be read before it calls Heard.
        seen.clear();
        return codes;
    }
    // Text longer than 63 characters would come back cut, so a test with longer text needs a
    // larger buffer.
    static std::string Text(HWND edit) {
        char buffer[64];
        GetWindowText(edit, buffer, sizeof buffer);
        return buffer;
    }
    // The start is in the low word and the end in the high word, so MAKELONG(start, end) is the
    // value to compare with.
    static DWORD Selection(HWND edit) { return static_cast<DWORD>(SendMessage(edit, EM_GETSEL, 0, 0)); }
    void Drain() {
        MSG msg;
        // The marker is queued behind whatever was posted before it, so when it comes out those
        // messages have been dispatched. It ends the loop without being dispatched itself.
        PostMessage(parent, WM_USER + 99, 0, 0);
        while (GetMessage(&msg, 0, 0, 0)) {
            if (msg.message == WM_USER + 99) break;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    // Runs the loop until the clock reaches tick.
    void RunUntil(uint32_t tick) {
        // The interval is what remains until tick on the host's clock, so tick must lie ahead of
        // Now; the subtraction is unsigned and a past tick would wrap to a huge value.
        SetTimer(parent, 99, static_cast<UINT>(tick - host->Now()), nullptr);
        MSG msg;
        while (GetMessage(&msg, 0, 0, 0)) {
            // Both the window and the id are compared, so other timers are dispatched as usual and
            // do not end the loop early.
            if (msg.message == WM_TIMER && msg.hwnd == parent && msg.wParam == 99) break;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        // The timer repeats until killed, and would otherwise put its messages into later loops.
        KillTimer(parent, 99);
    }
    HWND parent = 0;
};

TEST_F(EditControl, TypedKeysChangeTheTextAndTellTheParentBeforeAndAfterTheNewPicture) {
    HWND edit = MakeEdit(ES_AUTOHSCROLL);
    ASSERT_NE(edit, 0) << "the class is found without regard to case";
    EXPECT_EQ(SendMessage(edit, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
    SetFocus(edit);
    EXPECT_EQ(Heard(), std::vector<WORD>{EN_SETFOCUS});
    EXPECT_EQ(zarvo::user::Caret().window, edit);

    // Keys through the queue, so that Shift is seen as held.
    host->Script({{1100, {.kind = zarvo::host::EventKind::KeyDown, .vk = 'H', .ch = 'H'}},
                  {1110, {.kind = zarvo::host::EventKind::KeyDown, .vk = 'I', .ch = 'i'}},
                  {1120, {.kind = zarvo::host::EventKind::KeyDown, .vk = VK_SHIFT}},
                  {1130, {.kind = zarvo::host::EventKind::KeyDown, .vk = VK_LEFT}},
                  {1140, {.kind = zarvo::host::EventKind::KeyUp, .vk = VK_SHIFT}},
                  {1150, {.kind = zarvo::host::EventKind::KeyDown, .vk = VK_BACK, .ch = '\b'}}});
    // The clock must pass 1150, the last scripted event. "H" and "i" make "Hi"; Left with Shift
    // held selects the "i", and Backspace deletes that selection, leaving "H" with the caret at 1.
    // Had Shift not been seen, Backspace would have deleted the "H" instead.
    RunUntil(1300);
    EXPECT_EQ(Text(edit), "H");
    EXPECT_EQ(Selection(edit), static_cast<DWORD>(MAKELONG(1, 1)));
    // Three pairs for three changes of text: two letters and the Backspace. Shift+Left only moves
    // the caret and tells the parent nothing.
    EXPECT_EQ(Heard(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
    POINT caret;
    GetCaretPos(&caret);
    HDC dc = GetDC(edit);
    // The text starts 2 pixels inside the client area. The edit was given no font, so a fresh DC
    // measures the text as the edit does.
    EXPECT_EQ(caret.x, 2 + LOWORD(GetTextExtent(dc, "H", 1))) << "the caret stands after the H";
    ReleaseDC(edit, dc);

    // What the dialog manager sends when Tab brings the focus: everything selected.
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
    EXPECT_EQ(Selection(edit), static_cast<DWORD>(MAKELONG(0, 1)));

    SetFocus(parent);
    EXPECT_EQ(Heard(), std::vector<WORD>{EN_KILLFOCUS});
    EXPECT_EQ(zarvo::user::Caret().window, 0) << "the caret goes with the focus";
}

TEST_F(EditControl, TypingPastThePostedLimitBeepsAndTellsTheParent) {
    HWND edit = MakeEdit(ES_AUTOHSCROLL | ES_PASSWORD);
    PostMessage(edit, EM_LIMITTEXT, 3, 0);
    // The limit was posted, not sent, so it takes effect only when the queue is run; the
    // characters below are sent directly and would otherwise overtake it.
    Drain();
    for (char c : std::string("abcd")) SendMessage(edit, WM_CHAR, static_cast<WPARAM>(c), 0);
    EXPECT_EQ(Text(edit), "abc") << "a password edit gives its own program the real text";
    // "a", "b" and "c" each give a pair. The "d" is turned away, so it gives EN_MAXTEXT alone,
    // with no update or change.
    EXPECT_EQ(Heard(),
              (std::vector<WORD>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_MAXTEXT}));
    EXPECT_EQ(zarvo::user::MessageBeeps().size(), 1u);

    // Text set by the program is not cut to the limit; it notifies as typing does.
    SetWindowText(edit, "longer than three");
    EXPECT_EQ(Text(edit), "longer than three");
    EXPECT_EQ(SendMessage(edit, WM_GETTEXTLENGTH, 0, 0), 17);
    EXPECT_EQ(Heard(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
    char small[5];
    // The size counts the closing zero: 5 bytes hold four characters, and the result, 4, leaves
    // the zero out. A size of 0 yields 0.
    EXPECT_EQ(SendMessage(edit, WM_GETTEXT, sizeof small, reinterpret_cast<LPARAM>(small)), 4);
    EXPECT_STREQ(small, "long");
    EXPECT_EQ(SendMessage(edit, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(small)), 0);
    EXPECT_EQ(Selection(edit), static_cast<DWORD>(MAKELONG(0, 0)));
    // Setting the text clears the modified flag, although "abc" was typed before it, so the flag
    // tells of changes since the program last set the text.
    EXPECT_FALSE(SendMessage(edit, EM_GETMODIFY, 0, 0));
    // A limit of 0 takes away the 3 set earlier. Under that limit the "x" would be refused, as the
    // text already has 17 characters.
    SendMessage(edit, EM_LIMITTEXT, 0, 0);
    SendMessage(edit, WM_CHAR, 'x', 0);
    EXPECT_TRUE(SendMessage(edit, EM_GETMODIFY, 0, 0)) << "typing modifies";
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("new"));
    EXPECT_EQ(Text(edit), "new");
}

TEST_F(EditControl, AClickTakesTheFocusAndPlacesTheCaretAndADragSelects) {
    HWND edit = MakeEdit(0, "abcdef");
    HDC dc = GetDC(edit);
    // The positions are measured rather than written as numbers, so the clicks fall on exact
    // character boundaries whatever the font's widths are.
    const int16_t ab = static_cast<int16_t>(LOWORD(GetTextExtent(dc, "ab", 2)));
    const int16_t abcde = static_cast<int16_t>(LOWORD(GetTextExtent(dc, "abcde", 5)));
    ReleaseDC(edit, dc);
    SendMessage(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(2 + ab), 8));
    EXPECT_EQ(GetFocus(), edit);
    // The capture keeps the mouse messages coming to the edit while the pointer is dragged outside
    // it; releasing the button gives it up.
    EXPECT_EQ(GetCapture(), edit);
    EXPECT_EQ(Selection(edit), static_cast<DWORD>(MAKELONG(2, 2)));
    SendMessage(edit, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(2 + abcde), 8));
    SendMessage(edit, WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(2 + abcde), 8));
    EXPECT_EQ(Selection(edit), static_cast<DWORD>(MAKELONG(2, 5)));
    EXPECT_EQ(GetCapture(), 0);
    SendMessage(edit, WM_MOUSEMOVE, 0, MAKELPARAM(2, 8));
    EXPECT_EQ(Selection(edit), static_cast<DWORD>(MAKELONG(2, 5))) << "a move without the button selects nothing";

    EnableWindow(edit, FALSE);
    // The focus is moved away first, so that finding it on the edit afterwards could only be the
    // click's doing.
    SetFocus(parent);
    SendMessage(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 8));
    EXPECT_NE(GetFocus(), edit) << "a disabled edit takes no click";
}

// Typing on past the right edge of a scrolling edit keeps the caret inside it; the font it was
// given measures the text, and the pointer over it is the I-beam.
TEST_F(EditControl, AScrollingEditKeepsItsCaretInViewInTheFontItWasGiven) {
    HWND edit = MakeEdit(ES_AUTOHSCROLL, "", {10, 10, 50, 29});
    HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    SendMessage(edit, WM_SETFONT, font, 0);
    EXPECT_EQ(static_cast<HFONT>(SendMessage(edit, WM_GETFONT, 0, 0)), font);
    SetFocus(edit);
    RECT client;
    GetClientRect(edit, &client);
    // Thirty letters are far wider than this 40-pixel edit, so the line has to scroll along the
    // way. The caret is checked after each letter, against the 2-pixel margin on both sides.
    for (int i = 0; i < 30; ++i) {
        SendMessage(edit, WM_CHAR, static_cast<WPARAM>('a' + i % 26), 0);
        POINT caret;
        GetCaretPos(&caret);
        EXPECT_GE(caret.x, 2) << i;
        EXPECT_LE(caret.x, client.right - 2) << i;
    }
    EXPECT_EQ(SendMessage(edit, WM_GETTEXTLENGTH, 0, 0), 30);
    POINT caret;
    SendMessage(edit, WM_KEYDOWN, VK_HOME, 1);
    GetCaretPos(&caret);
    EXPECT_EQ(caret.x, 2) << "Home scrolls back to the start";

    HDC dc = GetDC(edit);
    // A fresh DC does not have the edit's font, so it is selected before the height is read.
    SelectObject(dc, font);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    ReleaseDC(edit, dc);
    EXPECT_EQ(zarvo::user::Caret().height, tm.tmHeight) << "the caret is as high as the font";

    SendMessage(edit, WM_SETCURSOR, edit, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(zarvo::user::Cursor().cursor, LoadCursor(0, IDC_IBEAM));
    // The edit goes before the font it was given, which must not be deleted while the control may
    // still draw with it.
    DestroyWindow(edit);
    DeleteObject(font);
}

// A parent may destroy the edit while it hears of a change; the edit then stops.
TEST_F(EditControl, AParentThatDestroysTheEditOnANotificationEndsItQuietly) {
    HWND edit = MakeEdit();
    // Returning nullopt leaves the message to its usual handling, so the notification is still
    // recorded and Heard can find it.
    answer = [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_COMMAND && HIWORD(static_cast<uint32_t>(lParam)) == EN_UPDATE) DestroyWindow(edit);
        return std::nullopt;
    };
    SendMessage(edit, WM_CHAR, 'a', 0);
    EXPECT_FALSE(IsWindow(edit));
    // EN_CHANGE normally follows EN_UPDATE. Its absence shows that the edit looked again after the
    // first notification and went no further with a window that was gone.
    EXPECT_EQ(Heard(), std::vector<WORD>{EN_UPDATE});
}

// Normal, focused with "ell" selected, disabled, read-only and password: one picture.
TEST_F(EditControl, TheLooks) {
    // The golden picture holds rendered text, so it can match only where the expected font faces
    // are present.
    ZARVO_SKIP_UNLESS_EXPECTED_FACES();
    HDC dc = GetDC(parent);
    PatBlt(dc, 0, 0, 300, 200, WHITENESS);
    ReleaseDC(parent, dc);
    HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    const char* texts[] = {"Hello", "Hello", "42", "Read only", "secret"};
    const DWORD styles[] = {0, 0, 0, ES_READONLY, ES_PASSWORD};
    HWND edits[5];
    for (int i = 0; i < 5; ++i) {
        // The tops are 4, 26, 48, 70 and 92. Each edit is 19 high, which leaves 3 pixels between
        // them and ends the last at 111, inside the 114 rows compared.
        const auto top = static_cast<int16_t>(4 + 22 * i);
        edits[i] = MakeEdit(styles[i], texts[i], {4, top, 64, static_cast<int16_t>(top + 19)});
        SendMessage(edits[i], WM_SETFONT, font, 0);
    }
    EnableWindow(edits[2], FALSE);
    SetFocus(edits[1]);
    // Start 1 and end 4 select the characters at 1, 2 and 3 of "Hello".
    SendMessage(edits[1], EM_SETSEL, 0, MAKELPARAM(1, 4));
    // No message loop runs here, so each edit is made to paint now, before the screen is read.
    for (HWND edit : edits) UpdateWindow(edit);
    EXPECT_TRUE(SameAsGolden("edit-looks", ScreenArt(100, 100, 68, 114), 68));
    for (HWND edit : edits) DestroyWindow(edit);
    DeleteObject(font);
}

}  // namespace
}  // namespace user_test
