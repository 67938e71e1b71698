// The mouse capture (a pressed button follows the pointer out of its window) and the key state
// as GetKeyState and GetAsyncKeyState report it.
#include "script_pump.h"
#include "user_fixture.h"

#include "core/layer.h"

namespace user_test {
namespace {

using zarvo::host::Event;
using zarvo::host::EventKind;

// Feeds timed mouse, key and focus events to the host and checks which window gets the pointer and
// what the key queries answer. Each test makes its windows, hands the host a script and then pumps
// messages through it. Where the result depends on the message being handled, a hook in answer
// takes samples from inside the handler, and the test judges them once the pump returns. The
// capture and key state carry over from one scripted event to the next, so the order of the events
// matters as much as their content.
Event Press(int32_t x, int32_t y) { return {.kind = EventKind::ButtonDown, .button = 0, .x = x, .y = y}; }
Event Release(int32_t x, int32_t y) { return {.kind = EventKind::ButtonUp, .button = 0, .x = x, .y = y}; }
Event Move(int32_t x, int32_t y) { return {.kind = EventKind::MouseMove, .x = x, .y = y}; }
Event Key(WPARAM vk) { return {.kind = EventKind::KeyDown, .vk = vk}; }
Event KeyUp(WPARAM vk) { return {.kind = EventKind::KeyUp, .vk = vk}; }

// A button at (100, 100)-(180, 130) that captures the pointer when pressed, as push buttons do,
// beside a window that would otherwise get the pointer.
TEST_F(UserTest, APressedButtonFollowsThePointerOutsideItselfUntilReleased) {
    HWND beside = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, {300, 100, 400, 200});
    HWND button = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, {100, 100, 180, 130});
    // Starts non-zero, so the later check for 0 passes only if SetCapture ran and reported that no
    // window held the capture before.
    HWND previous = 1;
    std::vector<bool> inside;  // what the button makes of each captured movement
    answer = [&](HWND hwnd, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (hwnd == button && message == WM_LBUTTONDOWN) previous = SetCapture(button);
        if (hwnd == button && message == WM_LBUTTONUP) ReleaseCapture();
        if (hwnd == button && message == WM_MOUSEMOVE) {
            RECT client;
            GetClientRect(button, &client);
            const auto packed = static_cast<uint32_t>(lParam);
            // Coordinates go negative left of or above the button, so each half passes through
            // int16_t: -80 travels as 0xFFB0 and would read as 65456 without the sign.
            POINT pt{static_cast<int16_t>(LOWORD(packed)), static_cast<int16_t>(HIWORD(packed))};
            // PtInRect leaves out the right and bottom edges. The client area is 80 by 30, so the
            // scripted (79, 29) is the last point that still counts as inside.
            inside.push_back(PtInRect(&client, pt) != 0);
            // Both conversions change pt in place: out to the screen, where it must match the
            // cursor, then back, where it must pack into the very lParam that came in.
            ClientToScreen(button, &pt);
            POINT screen;
            GetCursorPos(&screen);
            EXPECT_EQ(pt.x, screen.x);
            EXPECT_EQ(pt.y, screen.y);
            ScreenToClient(button, &pt);
            EXPECT_EQ(MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)), lParam);
        }
        return std::nullopt;
    };
    // Less the button's origin (100, 100), the captured moves arrive as (79, 29), (250, 50) and
    // (-80, -80). The last move repeats (350, 150) after the release, so the same point must now
    // go to the other window.
    host->Script({{1100, Press(110, 110)},
                  {1150, Move(179, 129)},
                  {1200, Move(350, 150)},
                  {1300, Move(20, 20)},
                  {1400, Release(20, 20)},
                  {1500, Move(350, 150)}});
    // Drops what was recorded while the windows were made, so the indices below count from the
    // press.
    seen.clear();
    PumpThroughScript(beside);

    EXPECT_EQ(inside, (std::vector<bool>{true, false, false}));
    // Six messages in script order: down, three moves, up, one move. Erasing index 1 leaves the
    // five checked below.
    std::vector<Seen> pointer = SeenOf({WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP});
    pointer.erase(pointer.begin() + 1);  // the movement within the button
    ASSERT_EQ(pointer.size(), 5u);
    // Captured: in the button's client coordinates, wherever the pointer is.
    EXPECT_EQ(pointer[1].hwnd, button);
    EXPECT_EQ(pointer[1].lParam, MAKELPARAM(250, 50));
    EXPECT_EQ(pointer[2].hwnd, button);
    EXPECT_EQ(pointer[2].lParam, MAKELPARAM(static_cast<WORD>(-80), static_cast<WORD>(-80)));
    EXPECT_EQ(pointer[3].message, WM_LBUTTONUP);
    EXPECT_EQ(pointer[3].hwnd, button);
    EXPECT_EQ(previous, 0);
    // Released: the pointer is the window's under it again.
    EXPECT_EQ(pointer[4].hwnd, beside);
    EXPECT_EQ(GetCapture(), 0);
    // While captured, nobody is asked for a cursor.
    std::vector<Seen> cursors = SeenOf({WM_SETCURSOR});
    // One request comes from the press, before the capture is taken, and one from the move after
    // the release.
    ASSERT_EQ(cursors.size(), 2u);
    EXPECT_EQ(cursors[1].hwnd, beside);
}

// Each case ends the capture in its own way while the child holds it. The first SetCapture of each
// round must return 0, which also shows that the round before left no capture behind.
TEST_F(UserTest, TheCaptureEndsWithItsWindowOrTheProgramsFocus) {
    struct {
        const char* name;
        std::function<void(HWND)> end;
    } const cases[] = {
        {"destroyed", [](HWND w) { DestroyWindow(w); }},
        {"hidden", [](HWND w) { ShowWindow(w, SW_HIDE); }},
        {"its parent destroyed", [](HWND w) { DestroyWindow(GetParent(w)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND parent = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, {0, 0, 100, 100});
        HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, {10, 10, 50, 50}, parent, 1);
        HWND other = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, {200, 0, 300, 100});
        EXPECT_EQ(SetCapture(child), 0);
        EXPECT_EQ(SetCapture(other), child) << "SetCapture returns the window that had it";
        // Gives the capture back to the child, since c.end acts on the child and must hit the
        // window that holds it.
        SetCapture(child);
        c.end(child);
        EXPECT_EQ(GetCapture(), 0);
        DestroyWindow(parent);
        DestroyWindow(other);
    }
    // Here the window itself stays alive and visible; only the scripted loss of focus can end the
    // capture.
    HWND window = MakeWindow();
    SetCapture(window);
    host->Script({{1100, {.kind = EventKind::FocusLost}}});
    PumpThroughScript(window);
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(SetCapture(0x7777), 0);
    EXPECT_EQ(GetCapture(), 0) << "a stale handle takes no capture";
}

// GetKeyState answers as of the message being handled: the modifiers held with a key or a click,
// the toggle keys' state, the mouse buttons.
TEST_F(UserTest, GetKeyStateTellsTheKeysAsTheyWereForTheMessageBeingHandled) {
    HWND window = MakeWindow();
    struct Sample {
        UINT message;
        WPARAM vk;
        int16_t shift, control, menu, capital, left, asyncShift;
    };
    std::vector<Sample> samples;
    answer = [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_LBUTTONDOWN) {
            samples.push_back({message, wParam, GetKeyState(VK_SHIFT), GetKeyState(VK_CONTROL), GetKeyState(VK_MENU),
                               GetKeyState(VK_CAPITAL), GetKeyState(VK_LBUTTON), GetAsyncKeyState(VK_SHIFT)});
        }
        return std::nullopt;
    };
    // The first three events share tick 1100, so only their order separates them: the sample for
    // 'A' must see Shift down and the next one must see it up.
    host->Script({{1100, Key(VK_SHIFT)},
                  {1100, Key('A')},
                  {1100, KeyUp(VK_SHIFT)},
                  {1200, Key(VK_CAPITAL)},
                  {1210, KeyUp(VK_CAPITAL)},
                  {1300, Key(VK_CONTROL)},
                  {1310, Press(5, 5)},
                  {1320, Release(5, 5)},
                  {1330, KeyUp(VK_CONTROL)},
                  {1400, Key(VK_CAPITAL)},
                  {1410, KeyUp(VK_CAPITAL)}});
    PumpThroughScript(window);

    // The top bit of the state means down, which makes the int16_t negative; the low bit is the
    // toggle. A held key that is toggled on therefore reads as negative and odd.
    auto down = [](int16_t state) { return state < 0; };
    auto toggled = [](int16_t state) { return (state & 1) != 0; };
    // Eleven events are scripted, but the hook doesn't sample WM_LBUTTONUP, so the Control release
    // is samples[7] and the last Caps Lock release is samples[9].
    ASSERT_EQ(samples.size(), 10u);
    EXPECT_TRUE(down(samples[1].shift)) << "Shift is down while its 'A' is handled";
    EXPECT_EQ(samples[1].vk, 'A');
    EXPECT_TRUE(down(samples[1].asyncShift));
    EXPECT_FALSE(down(samples[2].shift)) << "its own release lets it go";
    EXPECT_TRUE(down(samples[3].capital));
    EXPECT_TRUE(toggled(samples[3].capital)) << "Caps Lock's first press turns it on";
    EXPECT_TRUE(toggled(samples[4].capital));
    EXPECT_FALSE(down(samples[4].capital));
    EXPECT_EQ(samples[6].message, WM_LBUTTONDOWN);
    EXPECT_TRUE(down(samples[6].control));
    EXPECT_TRUE(down(samples[6].left));
    EXPECT_FALSE(down(samples[7].control));
    EXPECT_FALSE(down(samples[7].left));
    EXPECT_FALSE(toggled(samples[9].capital)) << "its second press turns it off";
    EXPECT_TRUE(down(GetKeyState('A'))) << "'A' was never let go";
    EXPECT_FALSE(down(GetKeyState(VK_SHIFT)));

    // GetAsyncKeyState's low bit: pressed since the previous ask.
    EXPECT_EQ(GetAsyncKeyState(VK_CONTROL) & 1, 1);
    // The ask just above used up the Control press made at 1300. It was still unreported then
    // because the hook asks GetAsyncKeyState only about VK_SHIFT.
    EXPECT_EQ(GetAsyncKeyState(VK_CONTROL) & 1, 0);
}

TEST_F(UserTest, LosingTheFocusLetsEveryKeyGoButKeepsTheToggles) {
    HWND window = MakeWindow();
    // Num Lock is pressed and released, but Shift gets no KeyUp, so only the loss of focus can let
    // it go.
    host->Script({{1100, Key(VK_NUMLOCK)},
                  {1110, KeyUp(VK_NUMLOCK)},
                  {1200, Key(VK_SHIFT)},
                  {1300, {.kind = EventKind::FocusLost}}});
    PumpThroughScript(window);
    // Comparing with >= 0 tests only the down bit and accepts either toggle state. The check for
    // exactly 1 on Num Lock asks for both: toggled on and not down.
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    EXPECT_GE(GetAsyncKeyState(VK_SHIFT), 0);
    EXPECT_EQ(GetKeyState(VK_NUMLOCK), 1);
}

}  // namespace
}  // namespace user_test
