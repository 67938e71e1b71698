// The scroll bar control: its state machine step by step, the SB_CTL calls, what the parent hears
// from clicks, held arrows, the thumb and keys, and a golden picture of its looks.
#include <functional>
#include <string>

#include "control_pictures.h"
#include "user/controls/scroll_bar.h"
#include "user/input/caret.h"
#include "user/window/window.h"
#include "user_fixture.h"

namespace user_test {
namespace {

using zarvo::user::ScrollBar;
using zarvo::user::ScrollLayout;
using zarvo::user::ScrollPart;
using zarvo::user::ScrollRequest;
using Requests = std::vector<ScrollRequest>;

// A horizontal bar 120 x 20 of range 0..10: arrows 0..20 and 100..120, a 20-pixel thumb
// travelling 60 pixels, at 20 + 6 * pos.
struct Step {
    const char* what;
    // Receives the layout as it was just before the step, and returns what the bar asks of its
    // parent.
    std::function<Requests(ScrollBar&, const ScrollLayout&)> input;
    Requests asked;
    // This field and the two after it give the bar's state once the input has been handled.
    ScrollPart pressed;
    bool inside;
    int32_t thumbStart;
};

// One bar goes through all the steps, so each starts from the state the last one left and their
// order matters.
void RunSteps(ScrollBar& bar, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        // The layout is worked out anew for each step and again after the input, because a drag or
        // the parent may have moved the thumb in between.
        const Requests asked = step.input(bar, LayOut(bar, 120, 20));
        EXPECT_EQ(asked.size(), step.asked.size()) << step.what;
        // Stops at the shorter list, so a wrong count is reported above without reading past the
        // end of either.
        for (size_t i = 0; i < std::min(asked.size(), step.asked.size()); ++i) {
            EXPECT_EQ(asked[i].code, step.asked[i].code) << step.what << " #" << i;
            EXPECT_EQ(asked[i].pos, step.asked[i].pos) << step.what << " #" << i;
        }
        EXPECT_EQ(bar.pressed, step.pressed) << step.what;
        EXPECT_EQ(bar.pressedInside, step.inside) << step.what;
        EXPECT_EQ(LayOut(bar, 120, 20).thumbStart, step.thumbStart) << step.what;
    }
}

// The y of 10 is the middle of the 20-pixel bar, so x alone decides which part is hit.
auto Press(int32_t x) {
    return [x](ScrollBar& b, const ScrollLayout& l) { return PressAt(b, l, x, 10); };
}
auto Drag(int32_t x) {
    return [x](ScrollBar& b, const ScrollLayout& l) { return DragTo(b, l, x, 10); };
}
// Passes no pointer position, so the repeat has to go by the one the bar kept from the last press
// or drag.
auto Tick() {
    return [](ScrollBar& b, const ScrollLayout& l) { return Repeat(b, l); };
}
auto Let() {
    return [](ScrollBar& b, const ScrollLayout&) { return Release(b); };
}
// The parent moving the thumb, as SetScrollPos does.
auto ParentSets(int16_t pos) {
    // Writes the position directly, without clamping, and yields no requests, since the change
    // comes from the parent and not from the bar.
    return [pos](ScrollBar& b, const ScrollLayout&) {
        b.pos = pos;
        return Requests{};
    };
}

TEST(ScrollBarState, ArrowsAndPagesAskWhileHeldAndEndWhenLet) {
    ScrollBar bar;
    bar.maximum = 10;
    // The press at 80 is traced through the paging. With the thumb at 20..40 it lies to the right,
    // so the bar asks for a page. At position 5 the thumb covers 50..70 and 80 is still beyond it,
    // so the timer asks again. At position 7 it covers 62..82, the pointer is on the thumb, and
    // the repeat asks nothing and marks the press as outside. The part remains pressed until the
    // release, which sends the one SB_ENDSCROLL.
    RunSteps(bar, {
                      {"press the left arrow", Press(5), {{SB_LINEUP, 0}}, ScrollPart::LineUp, true, 20},
                      {"slide off it", Drag(50), {}, ScrollPart::LineUp, false, 20},
                      {"the timer asks nothing off it", Tick(), {}, ScrollPart::LineUp, false, 20},
                      {"slide back", Drag(6), {}, ScrollPart::LineUp, true, 20},
                      {"the timer asks again", Tick(), {{SB_LINEUP, 0}}, ScrollPart::LineUp, true, 20},
                      {"let go", Let(), {{SB_ENDSCROLL, 0}}, ScrollPart::None, false, 20},
                      {"the right arrow", Press(110), {{SB_LINEDOWN, 0}}, ScrollPart::LineDown, true, 20},
                      {"let go", Let(), {{SB_ENDSCROLL, 0}}, ScrollPart::None, false, 20},
                      {"the page right of the thumb", Press(80), {{SB_PAGEDOWN, 0}}, ScrollPart::PageDown, true, 20},
                      {"the parent pages", ParentSets(5), {}, ScrollPart::PageDown, true, 50},
                      {"the timer pages again", Tick(), {{SB_PAGEDOWN, 0}}, ScrollPart::PageDown, true, 50},
                      {"the thumb reaches the pointer", ParentSets(7), {}, ScrollPart::PageDown, true, 62},
                      {"and the paging stops", Tick(), {}, ScrollPart::PageDown, false, 62},
                      {"let go", Let(), {{SB_ENDSCROLL, 0}}, ScrollPart::None, false, 62},
                      {"the page left of the thumb", Press(30), {{SB_PAGEUP, 0}}, ScrollPart::PageUp, true, 62},
                      {"let go", Let(), {{SB_ENDSCROLL, 0}}, ScrollPart::None, false, 62},
                      {"a release with nothing held", Let(), {}, ScrollPart::None, false, 62},
                  });
}

TEST(ScrollBarState, TheDraggedThumbTracksThePointerAndEndsWhereItWasLet) {
    ScrollBar bar;
    bar.maximum = 10;
    bar.pos = 5;
    // The grip offset of 55 - 50 = 5 stays fixed for the whole drag, and the thumb is drawn at the
    // tracked position, not at the raw pointer: 20 + 6 * 7 = 62 for a pointer at 65. At 66 the sum
    // gives 6.8, which is 7 again, so nothing is asked. On release the bar reports the tracked 0,
    // and as no parent answers here, the thumb goes back to 50 for position 5.
    RunSteps(bar, {
                      {"grip the thumb 5 pixels in", Press(55), {}, ScrollPart::Thumb, true, 50},
                      // (65 - 5 - 20) * 10 / 60 = 6.7: the nearest position.
                      {"drag", Drag(65), {{SB_THUMBTRACK, 7}}, ScrollPart::Thumb, true, 62},
                      {"a pixel more is the same position", Drag(66), {}, ScrollPart::Thumb, true, 62},
                      {"far right stops at the maximum", Drag(300), {{SB_THUMBTRACK, 10}}, ScrollPart::Thumb, true, 80},
                      {"far left at the minimum", Drag(-50), {{SB_THUMBTRACK, 0}}, ScrollPart::Thumb, true, 20},
                      {"let go", Let(), {{SB_THUMBPOSITION, 0}, {SB_ENDSCROLL, 0}}, ScrollPart::None, false, 50},
                  });
    EXPECT_EQ(bar.pos, 5) << "the bar leaves its position to the parent";
}

TEST(ScrollBarState, LayoutAtTheEdgesOfRangeAndSize) {
    // A bar starts with an empty range, so there is no thumb, and a press between the arrows hits
    // no part and asks nothing.
    ScrollBar bar;
    EXPECT_EQ(LayOut(bar, 120, 20).thumbLength, 0) << "an empty range has no thumb";
    EXPECT_EQ(PartAt(LayOut(bar, 120, 20), 60, 10), ScrollPart::None);
    EXPECT_TRUE(PressAt(bar, LayOut(bar, 120, 20), 60, 10).empty());
    bar.minimum = -100;
    bar.maximum = 100;
    bar.pos = 100;
    // At the maximum the thumb has travelled its full 60 pixels: 20 + 60 = 80, which ends at 100
    // where the right arrow begins.
    EXPECT_EQ(LayOut(bar, 120, 20).thumbStart, 80);
    // Two arrows of 20 leave 10 pixels, too few for the 20-pixel thumb.
    EXPECT_EQ(LayOut(bar, 50, 20).thumbLength, 0) << "no room for a thumb between the arrows";
    // Two arrows of 20 do not fit into 30 pixels, so each gets half.
    EXPECT_EQ(LayOut(bar, 30, 20).arrow, 15) << "a short bar halves itself";
    bar.vertical = true;
    // For a vertical bar the length is the height, so the sizes change places. The position is
    // still 100, which puts the thumb at 80..100 down the bar: y = 90 hits it, and x = 25 misses
    // the 20-pixel width.
    const ScrollLayout vertical = LayOut(bar, 20, 120);
    EXPECT_EQ(PartAt(vertical, 10, 5), ScrollPart::LineUp);
    EXPECT_EQ(PartAt(vertical, 10, 90), ScrollPart::Thumb);
    EXPECT_EQ(PartAt(vertical, 25, 90), ScrollPart::None);
    EXPECT_EQ(ClampToRange(bar, 32767), 100);
    EXPECT_EQ(ClampToRange(bar, -32768), -100);

    // The keys of both directions map to the same codes, and KeyScrollCode is not told which way
    // the bar runs, so left and up mean the same to any bar.
    const std::pair<WPARAM, WPARAM> keys[] = {{VK_LEFT, SB_LINEUP},   {VK_UP, SB_LINEUP},    {VK_RIGHT, SB_LINEDOWN},
                                              {VK_DOWN, SB_LINEDOWN}, {VK_PRIOR, SB_PAGEUP}, {VK_NEXT, SB_PAGEDOWN},
                                              {VK_HOME, SB_TOP},      {VK_END, SB_BOTTOM}};
    for (auto [vk, code] : keys) {
        // A start value that none of the expected codes has, so a call that wrote nothing would
        // show.
        WPARAM got = 99;
        EXPECT_TRUE(zarvo::user::KeyScrollCode(vk, got)) << vk;
        EXPECT_EQ(got, code) << vk;
    }
    WPARAM none;
    EXPECT_FALSE(zarvo::user::KeyScrollCode(VK_SPACE, none));
}

// For any range, position and size the thumb lies between the arrows, moves one way with the
// position, and a drag anywhere along the bar tracks a position within the range.
TEST(ScrollBarState, TheThumbStaysBetweenTheArrowsForAnyRangeAndSize) {
    // The range -32768..32767 spans 65535, more than an int16_t holds, so the layout and the drag
    // must compute in wider numbers.
    const std::pair<int16_t, int16_t> ranges[] = {{0, 1}, {0, 10}, {-5, 5}, {1, 20}, {-32768, 32767}, {0, 32767}};
    for (auto [minimum, maximum] : ranges) {
        // The bars are 19 thick, so 40 and 41 leave 2 and 3 pixels between full arrows, and 57 is
        // three times 19, just the two arrows and a thumb. The longer ones let the thumb travel.
        for (int32_t length : {40, 41, 57, 117, 640}) {
            ScrollBar bar;
            bar.minimum = minimum;
            bar.maximum = maximum;
            // Lies below any valid start, so the first layout passes the comparison.
            int32_t previous = -1;
            for (int32_t step = 0; step <= 16; ++step) {
                // Seventeen positions from end to end: step 0 is the minimum and step 16 exactly
                // the maximum. In the range 0..1 the division cuts steps 1 to 15 down to 0.
                bar.pos = ClampToRange(bar, minimum + (int32_t{maximum} - minimum) * step / 16);
                const ScrollLayout layout = LayOut(bar, length, 19);
                if (layout.thumbLength == 0) continue;
                EXPECT_GE(layout.thumbStart, layout.arrow) << minimum << ".." << maximum << " " << length;
                EXPECT_LE(layout.thumbStart + layout.thumbLength, length - layout.arrow) << length;
                // Equal starts are allowed, because neighbouring positions of a wide range can
                // fall on the same pixel.
                EXPECT_GE(layout.thumbStart, previous) << "the thumb moves one way";
                previous = layout.thumbStart;
                EXPECT_EQ(PartAt(layout, layout.thumbStart + layout.thumbLength / 2, 9), ScrollPart::Thumb);
            }
            // The loop left the position at the maximum; the drag starts from the minimum.
            bar.pos = minimum;
            const ScrollLayout layout = LayOut(bar, length, 19);
            if (layout.thumbLength == 0) continue;
            // Grips the thumb one pixel inside its start, so the moves below drag it and do not
            // page.
            PressAt(bar, layout, layout.thumbStart + 1, 9);
            // Runs from 100 pixels before the bar to about 100 past its end, so both limits are
            // met from outside.
            for (int32_t x = -100; x < length + 100; x += 7) {
                DragTo(bar, LayOut(bar, length, 19), x, 9);
                EXPECT_GE(bar.trackPos, minimum);
                EXPECT_LE(bar.trackPos, maximum);
            }
            DragTo(bar, LayOut(bar, length, 19), length + 100, 9);
            // A thumb that fills its shaft cannot travel.
            EXPECT_EQ(bar.trackPos, layout.Travel() > 0 ? maximum : minimum) << "the far end, " << length;
        }
    }
}

// --- The control ------------------------------------------------------------------------------

// A parent at (100, 100) that moves the thumb as the setup dialog does: a line or a page by one,
// the thumb where it was let go, the ends for SB_TOP and SB_BOTTOM.
class ScrollBarControl : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        parent = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, {100, 100, 400, 300});
        // Stands in for the parent's window procedure. An empty result leaves other messages to
        // the usual handling, while a scroll message is answered here with 0.
        answer = [](HWND, UINT message, WPARAM code, LPARAM lParam) -> std::optional<LRESULT> {
            if (message != WM_HSCROLL && message != WM_VSCROLL) return std::nullopt;
            // The bar's handle is in the high word of lParam and the thumb's position in the low
            // word.
            const auto bar = static_cast<HWND>(HIWORD(static_cast<uint32_t>(lParam)));
            int16_t pos = GetScrollPos(bar, SB_CTL), minimum, maximum;
            GetScrollRange(bar, SB_CTL, &minimum, &maximum);
            // The position may step past an end here, to -1 for instance; SetScrollPos brings it
            // back into the range. SB_THUMBTRACK and SB_ENDSCROLL match no case, so they set the
            // position the bar already has.
            if (code == SB_LINEUP || code == SB_PAGEUP) --pos;
            if (code == SB_LINEDOWN || code == SB_PAGEDOWN) ++pos;
            if (code == SB_THUMBPOSITION) pos = static_cast<int16_t>(LOWORD(static_cast<uint32_t>(lParam)));
            if (code == SB_TOP) pos = minimum;
            if (code == SB_BOTTOM) pos = maximum;
            SetScrollPos(bar, SB_CTL, pos, TRUE);
            return 0;
        };
    }
    // The rectangle holds edges while CreateWindow wants sizes: the default is 120 by 20 at (10,
    // 10) in the parent, which is (110, 110) on the screen.
    HWND MakeBar(DWORD style, RECT r = {10, 10, 130, 30}) {
        return CreateWindow("ScrollBar", "", WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                            static_cast<int16_t>(r.right - r.left), static_cast<int16_t>(r.bottom - r.top), parent, 3,
                            instance, nullptr);
    }
    // The scroll codes the parent heard since the last call, with their tick for the timed ones.
    std::vector<WPARAM> Heard(HWND bar, UINT message = WM_HSCROLL) {
        std::vector<WPARAM> codes;
        for (const Seen& s : SeenOf({message})) {
            // Also proves that the messages came from this bar and not from another child of the
            // parent.
            EXPECT_EQ(HIWORD(static_cast<uint32_t>(s.lParam)), bar);
            codes.push_back(s.wParam);
        }
        // Drops all recorded messages, not just the scroll ones, so a test must read the others it
        // needs before calling this.
        seen.clear();
        return codes;
    }
    HWND parent = 0;
};

TEST_F(ScrollBarControl, RangeAndPositionForTheControl) {
    HWND bar = MakeBar(SBS_HORZ);
    ASSERT_NE(bar, 0) << "the class is found without regard to case";
    // Values other than 0, so the zeros below must have been written by the call.
    int16_t minimum = 5, maximum = 5;
    GetScrollRange(bar, SB_CTL, &minimum, &maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 0) << "a new bar's range is empty";
    SetScrollRange(bar, SB_CTL, 1, 20, FALSE);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 1) << "the position is kept in the range";
    // 30 is cut to 20, the top of the range, while the call returns the 1 that stood there before.
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 30, TRUE), 1) << "the previous position";
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 20);
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, -5, FALSE), 20);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 1);
    SetScrollPos(bar, SB_CTL, 15, FALSE);
    SetScrollRange(bar, SB_CTL, 0, 10, TRUE);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 10) << "a narrower range moves the position into it";
    // Either end of the range may be left out by passing null.
    GetScrollRange(bar, SB_CTL, nullptr, nullptr);

    // Only SB_CTL of a scroll bar control.
    EXPECT_EQ(SetScrollPos(bar, 0, 3, FALSE), 0);
    // The bar stands at 10, so a 0 here means that the request was turned down.
    EXPECT_EQ(GetScrollPos(bar, 1), 0);
    EXPECT_EQ(GetScrollPos(parent, SB_CTL), 0);
    EXPECT_EQ(SetScrollPos(0x7777, SB_CTL, 3, FALSE), 0);
    GetScrollRange(parent, SB_CTL, &minimum, &maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 0);
    EXPECT_EQ(SendMessage(bar, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
    DestroyWindow(bar);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0) << "a destroyed bar is none";
}

// A held arrow asks at once, again after the repeat delay and then at every timer tick, and
// ends with SB_ENDSCROLL when let go; the thumb follows the parent's answers.
TEST_F(ScrollBarControl, AHeldArrowRepeatsOnTheLayersClock) {
    HWND bar = MakeBar(SBS_HORZ);
    SetScrollRange(bar, SB_CTL, 0, 100, FALSE);
    // Forgets the messages from making the bar.
    seen.clear();
    // The right arrow lies at 100..120 of the bar, 210..230 on the screen.
    host->Script({{2000, {.kind = zarvo::host::EventKind::ButtonDown, .button = 0, .x = 225, .y = 120}},
                  {2600, {.kind = zarvo::host::EventKind::ButtonUp, .button = 0, .x = 225, .y = 120}}});
    // SetTimer takes a delay, so the host's present time is subtracted to have it fire at 3000,
    // well after the release at 2600. It is what ends the loop below.
    SetTimer(parent, 99, static_cast<UINT>(3000 - host->Now()), nullptr);
    std::vector<std::pair<uint32_t, WPARAM>> heard;
    // Wraps the fixture's answer, held by copy in previous, so the time of each request is noted
    // and the parent still moves the thumb.
    answer = [&, previous = answer](HWND h, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
        if (m == WM_HSCROLL) heard.emplace_back(host->Now(), w);
        return previous(h, m, w, l);
    };
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0) && !(msg.message == WM_TIMER && msg.wParam == 99)) DispatchMessage(&msg);
    std::vector<std::pair<uint32_t, WPARAM>> expected = {{2000, SB_LINEDOWN}};
    // The first repeat comes 300 ms after the press and the others 55 ms apart: 2300, 2355, 2410,
    // 2465, 2520 and 2575. The next would be 2630, after the release.
    for (uint32_t tick = 2300; tick < 2600; tick += 55) expected.emplace_back(tick, SB_LINEDOWN);
    expected.emplace_back(2600, SB_ENDSCROLL);
    EXPECT_EQ(heard, expected);
}

// When the capture is taken from a held bar, its next repeat ends the press instead.
TEST_F(ScrollBarControl, AHeldArrowThatLosesTheCaptureStops) {
    HWND bar = MakeBar(SBS_HORZ);
    SetScrollRange(bar, SB_CTL, 0, 100, FALSE);
    seen.clear();
    // x = 110 lies on the right arrow at 100..120. The press asks for the first line at once,
    // before any timer.
    SendMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(110, 10));
    // Takes the capture away without a button release, which the bar can notice only at its next
    // repeat.
    ReleaseCapture();
    // Long enough for the first repeat, due 300 ms after the press, to arrive before the loop
    // ends.
    SetTimer(parent, 99, 1000, nullptr);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0) && !(msg.message == WM_TIMER && msg.wParam == 99)) DispatchMessage(&msg);
    EXPECT_EQ(Heard(bar), (std::vector<WPARAM>{SB_LINEDOWN, SB_ENDSCROLL}));
    // One line from the press and none from the repeat that ended it.
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 1);
}

TEST_F(ScrollBarControl, TheThumbDraggedByThePointerAndKeysOfAFocusedBar) {
    HWND bar = MakeBar(SBS_VERT | WS_TABSTOP, {10, 10, 30, 130});
    SetScrollRange(bar, SB_CTL, 0, 10, FALSE);
    SetScrollPos(bar, SB_CTL, 5, FALSE);
    seen.clear();
    // The thumb at 50..70 down the bar; gripped at 55 and let go at 65, position 7.
    SendMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 55));
    EXPECT_EQ(GetFocus(), bar) << "a bar that is a tab stop takes the focus when clicked";
    EXPECT_EQ(GetCapture(), bar);
    SendMessage(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 65));
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 5) << "tracking leaves the position to the parent";
    SendMessage(bar, WM_LBUTTONUP, 0, MAKELPARAM(10, 65));
    EXPECT_EQ(GetCapture(), 0);
    // A drag asks for no line or page. The parent gets the tracked position, then the final one,
    // and last the end of the scroll.
    EXPECT_EQ(Heard(bar, WM_VSCROLL), (std::vector<WPARAM>{SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 7);

    // The focused bar's thumb blinks: the caret covers its face.
    const zarvo::user::CaretState& caret = zarvo::user::Caret();
    // caret is a reference to the live state, so the checks further down see it change without
    // fetching it again.
    EXPECT_EQ(caret.window, bar);
    EXPECT_EQ(caret.pos.x, 1);
    // The thumb for position 7 starts at 20 + 42 = 62, and the caret lies one pixel inside it, at
    // 63. The same inset on both ends makes the height 20 - 2 = 18.
    EXPECT_EQ(caret.pos.y, 20 + 6 * 7 + 1);
    EXPECT_EQ(caret.height, 18);

    // The positions build on each other from the 7 left by the drag: up to 6, a page to 7, the end
    // at 10, home to 0 and right to 1. VK_RIGHT moves this vertical bar too.
    const std::pair<WPARAM, int16_t> keys[] = {{VK_UP, 6}, {VK_NEXT, 7}, {VK_END, 10}, {VK_HOME, 0}, {VK_RIGHT, 1}};
    for (auto [vk, pos] : keys) {
        SendMessage(bar, WM_KEYDOWN, vk, 1);
        SendMessage(bar, WM_KEYUP, vk, 1);
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), pos) << vk;
        // Heard empties the record as it reads, so the last code belongs to this key alone.
        EXPECT_EQ(Heard(bar, WM_VSCROLL).back(), SB_ENDSCROLL) << "after each key";
    }
    EXPECT_EQ(caret.pos.y, 20 + 6 * 1 + 1) << "the caret follows the thumb";
    // A key without a scroll code sends the parent nothing, not even an SB_ENDSCROLL.
    SendMessage(bar, WM_KEYDOWN, VK_SPACE, 1);
    EXPECT_TRUE(Heard(bar, WM_VSCROLL).empty());
    SetFocus(parent);
    // The caret goes with the focus, so the bar must not keep it after SetFocus moves on.
    EXPECT_EQ(caret.window, 0);
}

// The mouse wheel steps the focused bar a line a notch, away from the user up or left, and
// ends each turn as a released key does; a control that does not scroll hands it to its parent.
TEST_F(ScrollBarControl, TheWheelStepsTheFocusedBar) {
    HWND bar = MakeBar(SBS_HORZ | WS_TABSTOP);
    SetScrollRange(bar, SB_CTL, 0, 10, FALSE);
    SetScrollPos(bar, SB_CTL, 5, FALSE);
    SetFocus(bar);
    seen.clear();
    // Plays one turn of the wheel and pumps until a timer 55 ms away fires, which gives the event
    // one millisecond from now time to be handled.
    auto turn = [&](int32_t notches) {
        host->Script({{GetTickCount() + 1, {.kind = zarvo::host::EventKind::Wheel, .y = notches}}});
        SetTimer(parent, 9, 55, nullptr);
        MSG msg;
        while (GetMessage(&msg, 0, 0, 0) && !(msg.message == WM_TIMER && msg.wParam == 9)) DispatchMessage(&msg);
        // The timer repeats until it is killed, and a tick left over from this turn could end the
        // next one before its wheel event.
        KillTimer(parent, 9);
    };
    turn(2);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 3);
    // Two notches make two line requests but a single SB_ENDSCROLL, as the whole turn ends once.
    EXPECT_EQ(Heard(bar), (std::vector<WPARAM>{SB_LINEUP, SB_LINEUP, SB_ENDSCROLL}));
    turn(-1);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 4);
    EXPECT_EQ(Heard(bar), (std::vector<WPARAM>{SB_LINEDOWN, SB_ENDSCROLL}));

    // A button has no use for the wheel, so the notch must reach the parent as a kMouseWheel
    // message.
    HWND button = CreateWindow("BUTTON", "OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 40, 40, 14, parent, 4,
                               instance, nullptr);
    SetFocus(button);
    seen.clear();
    turn(1);
    ASSERT_EQ(SeenOf({zarvo::user::kMouseWheel}).size(), 1u);
    EXPECT_EQ(SeenOf({zarvo::user::kMouseWheel})[0].wParam, 1) << "the parent hears the notch";
    // The bar has lost the focus to the button, so it stays at 4 even though it is a child of the
    // same parent.
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 4);
}

// Thumbs at the minimum, the middle and the maximum; a disabled bar; a held left arrow; a
// focused vertical bar with its thumb's caret on.
TEST_F(ScrollBarControl, TheLooks) {
    // With no parent to answer, the arrow pressed below leaves its thumb at 5, and the picture
    // does not depend on how a parent scrolls.
    answer = nullptr;
    HDC dc = GetDC(parent);
    // Paints the ground white, so the gaps between the bars have a known colour in the picture.
    PatBlt(dc, 0, 0, 300, 200, WHITENESS);
    ReleaseDC(parent, dc);
    HWND bars[5];
    // One position for each horizontal bar: the first three differ by position, the last two share
    // the middle and differ by being disabled and pressed.
    const int16_t positions[] = {0, 5, 10, 5, 5};
    for (int i = 0; i < 5; ++i) {
        // The bars are 19 high and 24 apart, which leaves 5 pixels of ground between them.
        const auto top = static_cast<int16_t>(4 + 24 * i);
        bars[i] = MakeBar(SBS_HORZ, {4, top, 124, static_cast<int16_t>(top + 19)});
        SetScrollRange(bars[i], SB_CTL, 0, 10, FALSE);
        SetScrollPos(bars[i], SB_CTL, positions[i], FALSE);
    }
    EnableWindow(bars[3], FALSE);
    // Held down while the picture is taken, since the arrow looks pressed only until the release
    // at the end.
    SendMessage(bars[4], WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    HWND vertical = MakeBar(SBS_VERT | WS_TABSTOP, {130, 4, 149, 120});
    SetScrollRange(vertical, SB_CTL, 0, 4, FALSE);
    SetScrollPos(vertical, SB_CTL, 1, FALSE);
    SetFocus(vertical);
    // Paints what is still pending, as no message loop runs here to do it before the picture is
    // read.
    for (HWND bar : bars) UpdateWindow(bar);
    UpdateWindow(vertical);
    // The area starts at the parent's corner on the screen, (100, 100), and 154 by 124 takes in
    // the vertical bar, whose right edge is at 149, and the lowest horizontal one, which ends at 4
    // + 96 + 19 = 119.
    EXPECT_TRUE(SameAsGolden("scroll-bar-looks", ScreenArt(100, 100, 154, 124), 154));
    // Ends the press after the picture, so the bar does not stay held with the capture when the
    // test finishes.
    SendMessage(bars[4], WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

}  // namespace
}  // namespace user_test
