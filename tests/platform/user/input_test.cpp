// Host input becomes messages: keys, the pointer, double-clicks, focus changes, quit.
#include "user_fixture.h"

#include "core/layer.h"

namespace user_test {
namespace {

using zarvo::host::Event;
using zarvo::host::EventKind;
using zarvo::host::ScriptedEvent;

// One message as the window procedure should record it; the window handle is left out because it
// is checked separately. The defaulted equality lets whole vectors be compared at once.
struct Expected {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Expected&) const = default;
};

// Found by GoogleTest when a comparison fails, so the lists print readably. Hex stays set on a
// stream until changed, hence the std::dec at the end.
std::ostream& operator<<(std::ostream& out, const Expected& e) {
    return out << "{0x" << std::hex << e.message << ", 0x" << e.wParam << ", 0x" << e.lParam << std::dec << "}";
}

// The script's times are absolute host ticks, and its pointer positions are screen coordinates,
// while the expected messages hold client ones. The name also becomes part of the test's name.
struct InputCase {
    const char* name;
    UINT classStyle;
    std::vector<ScriptedEvent> script;
    std::vector<Expected> messages;
};

// Bit 29 of a key message's lParam, set while Alt is held.
constexpr LPARAM kAlt = 1 << 29;
// The lParam of a key release: repeat count 1 in the low word, bit 30 for a key that was down
// before, bit 31 for the release itself.
constexpr LPARAM kUp = LPARAM(0xC0000001u);
// The only messages the table compares. A kind missing here is dropped before the comparison, so a
// case that expects it fails, and an unwanted one goes unnoticed.
constexpr std::initializer_list<UINT> kInputMessages = {
    WM_KEYDOWN,     WM_KEYUP,         WM_CHAR,          WM_SYSKEYDOWN,  WM_SYSKEYUP,  WM_SYSCHAR,       WM_MOUSEMOVE,
    WM_LBUTTONDOWN, WM_LBUTTONUP,     WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, WM_MBUTTONDOWN,
    WM_MBUTTONUP,   WM_MBUTTONDBLCLK, WM_ACTIVATEAPP,   WM_NCACTIVATE,  WM_ACTIVATE};

// A ch of 0 stands for a key that yields no character, as with VK_F1.
Event Key(WPARAM vk, char ch = 0, bool alt = false) {
    return {.kind = EventKind::KeyDown, .vk = vk, .ch = ch, .alt = alt};
}
Event KeyUp(WPARAM vk, bool alt = false) { return {.kind = EventKind::KeyUp, .vk = vk, .alt = alt}; }
// Buttons count from 0: left, right, middle, as the MK_ flags expected in the cases show.
Event Press(uint8_t button, int32_t x, int32_t y) {
    return {.kind = EventKind::ButtonDown, .button = button, .x = x, .y = y};
}
Event Release(uint8_t button, int32_t x, int32_t y) {
    return {.kind = EventKind::ButtonUp, .button = button, .x = x, .y = y};
}
Event Move(int32_t x, int32_t y) { return {.kind = EventKind::MouseMove, .x = x, .y = y}; }

// The window lies at (20, 10), so client coordinates are screen coordinates less that.
const std::vector<InputCase> kCases = {
    {"a plain key and its character", 0, {{1100, Key('A', 'a')}}, {{WM_KEYDOWN, 'A', 1}, {WM_CHAR, 'a', 1}}},
    {"a key with Alt is a system key",
     0,
     {{1100, Key('X', 'x', true)}, {1150, KeyUp('X', true)}},
     {{WM_SYSKEYDOWN, 'X', 1 | kAlt}, {WM_SYSCHAR, 'x', 1 | kAlt}, {WM_SYSKEYUP, 'X', kUp | kAlt}}},
    {"F10 is a system key without Alt",
     0,
     {{1100, Key(VK_F10)}, {1150, KeyUp(VK_F10)}},
     {{WM_SYSKEYDOWN, VK_F10, 1}, {WM_SYSKEYUP, VK_F10, kUp}}},
    {"a key without a character gives no WM_CHAR",
     0,
     {{1100, Key(VK_F1)}, {1150, KeyUp(VK_F1)}},
     {{WM_KEYDOWN, VK_F1, 1}, {WM_KEYUP, VK_F1, kUp}}},
    {"the pointer in client coordinates", 0, {{1100, Move(100, 50)}}, {{WM_MOUSEMOVE, 0, MAKELPARAM(80, 40)}}},
    {"a double-click on a CS_DBLCLKS class",
     CS_DBLCLKS,
     {{1100, Press(0, 30, 30)}, {1150, Release(0, 30, 30)}, {1300, Press(0, 31, 29)}, {1350, Release(0, 31, 29)}},
     {{WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20)},
      {WM_LBUTTONUP, 0, MAKELPARAM(10, 20)},
      {WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(11, 19)},
      {WM_LBUTTONUP, 0, MAKELPARAM(11, 19)}}},
    {"the right button double-clicks too",
     CS_DBLCLKS,
     {{1100, Press(1, 30, 30)}, {1200, Press(1, 30, 30)}},
     {{WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 20)}, {WM_RBUTTONDBLCLK, MK_RBUTTON, MAKELPARAM(10, 20)}}},
    {"no double-click without CS_DBLCLKS",
     0,
     {{1100, Press(0, 30, 30)}, {1200, Press(0, 30, 30)}},
     {{WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20)}, {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20)}}},
    {"no double-click after the double-click time",
     CS_DBLCLKS,
     {{1100, Press(0, 30, 30)}, {1601, Press(0, 30, 30)}},
     {{WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20)}, {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20)}}},
    {"no double-click a few pixels away",
     CS_DBLCLKS,
     {{1100, Press(2, 30, 30)}, {1200, Press(2, 34, 30)}},
     {{WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(10, 20)}, {WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(14, 20)}}},
    {"losing and regaining the focus",
     0,
     {{1100, {.kind = EventKind::FocusLost}}, {1200, {.kind = EventKind::FocusGained}}},
     {{WM_ACTIVATEAPP, 0, 0},
      {WM_NCACTIVATE, 0, 0},
      {WM_ACTIVATE, WA_INACTIVE, 0},
      {WM_ACTIVATEAPP, 1, 0},
      {WM_NCACTIVATE, 1, 0},
      {WM_ACTIVATE, WA_ACTIVE, 0}}},
};

class Input : public UserTest, public ::testing::WithParamInterface<InputCase> {};

// A press at screen (31, 29) must arrive as client (11, 19). Double-clicks are timed from press to
// press: 1100 to 1300 counts, while 1100 to 1601 is 501 ms and does not.
TEST_P(Input, BecomesMessages) {
    const InputCase& c = GetParam();
    HWND window = MakeWindow(WS_POPUP | WS_VISIBLE, 0, c.classStyle, {20, 10, 620, 470});
    ASSERT_NE(window, 0);
    // Drops whatever creating the window recorded, since activation messages from that moment
    // would otherwise count as the script's.
    seen.clear();
    host->Script(c.script);
    Pump(100);  // until the script is over and the host has ended the run

    std::vector<Expected> got;
    // Reads what the window procedure received rather than what Pump returned, because sent
    // messages such as WM_ACTIVATE never come out of GetMessage.
    for (const Seen& s : SeenOf(kInputMessages)) {
        EXPECT_EQ(s.hwnd, window);
        got.push_back({s.message, s.wParam, s.lParam});
    }
    // Order and number must match too, so an extra or repeated message fails the case.
    EXPECT_EQ(got, c.messages);
}

// GoogleTest allows no spaces or punctuation in these names, so "F10 is a system key without Alt"
// becomes F10_is_a_system_key_without_Alt. Two case names that differ only in such characters
// would clash.
INSTANTIATE_TEST_SUITE_P(Cases, Input, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    // The cast matters because std::isalnum is undefined for negative char values.
    for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

using InputDelivery = UserTest;

// The time and cursor position are fields of MSG, so this test looks at the retrieved messages.
// The key event has no position of its own and must carry the one left by the earlier move.
TEST_F(InputDelivery, MessagesCarryTheTickAndTheCursor) {
    MakeWindow();
    host->Script({{1234, Move(7, 8)}, {1300, Key('Q', 'q')}});
    std::vector<MSG> got;
    for (const MSG& msg : Pump(100)) {
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_KEYDOWN) got.push_back(msg);
    }
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].time, 1234u);
    EXPECT_EQ(got[0].pt.x, 7);
    EXPECT_EQ(got[0].pt.y, 8);
    EXPECT_EQ(got[1].time, 1300u);
    EXPECT_EQ(got[1].pt.x, 7);
}

// The point (150, 150) lies in both top-level windows, and the one created first must win by being
// topmost. The second point, (15, 15), falls in the child at (10, 10), which gives client (5, 5).
TEST_F(InputDelivery, ThePointerReachesTheTopmostWindowUnderIt) {
    HWND topmost = MakeWindow(WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST, 0, {0, 0, 640, 480});
    HWND later = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, {100, 100, 200, 200});
    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, {10, 10, 20, 20}, topmost, 1);
    host->Script({{1100, Move(150, 150)}, {1200, Move(15, 15)}});
    Pump(100);
    std::vector<Seen> moves = SeenOf({WM_MOUSEMOVE});
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].hwnd, topmost);
    EXPECT_NE(moves[0].hwnd, later);
    EXPECT_EQ(moves[1].hwnd, child);
    EXPECT_EQ(moves[1].lParam, MAKELPARAM(5, 5));
}

// A key event names no position, so only the focus can bring it to the child rather than its
// parent.
TEST_F(InputDelivery, KeysGoToTheFocusWindow) {
    HWND parent = MakeWindow();
    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, {0, 0, 10, 10}, parent, 1);
    SetFocus(child);
    host->Script({{1100, Key('A', 'a')}});
    Pump(100);
    std::vector<Seen> keys = SeenOf({WM_KEYDOWN});
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].hwnd, child);
}

// A quit request with a window open first destroys that window; the loop ends only because the
// WM_DESTROY handler posts the quit message, whose code 3 comes back in wParam.
TEST_F(InputDelivery, QuitDestroysTheWindowsAndThenEndsTheLoop) {
    HWND window = MakeWindow();
    answer = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_DESTROY) PostQuitMessage(3);
        return std::nullopt;
    };
    host->QuitAt(5000);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3);
    // The clock stands exactly at the requested quit time, so the loop neither ended early nor
    // slept past it.
    EXPECT_EQ(host->Now(), 5000u);

    // Without windows a quit request ends the loop at once.
    host->QuitAt(6000);
    EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
}

TEST_F(InputDelivery, TheSetCursorMessageComesBeforeThePointerMessage) {
    HWND window = MakeWindow();
    host->Script({{1100, Move(5, 5)}});
    Pump(100);
    std::vector<Seen> order = SeenOf({WM_SETCURSOR, WM_MOUSEMOVE});
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0].message, WM_SETCURSOR);
    EXPECT_EQ(order[0].wParam, window);
    // The low word holds the hit-test result, the high word the pointer message that caused the
    // query.
    EXPECT_EQ(order[0].lParam, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

}  // namespace
}  // namespace user_test
