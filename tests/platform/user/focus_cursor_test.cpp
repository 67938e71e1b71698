// Focus, activation, the cursor and the stock cursor and icons.
#include "user_fixture.h"

namespace user_test {
namespace {

using Focus = UserTest;
using Cursor = UserTest;

TEST_F(Focus, MovingTheFocusTellsBothWindows) {
    HWND parent = MakeWindow();
    HWND a = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, {0, 0, 10, 10}, parent, 1);
    HWND b = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, {0, 0, 10, 10}, parent, 2);
    EXPECT_EQ(GetFocus(), parent);  // the activated window took it
    SetFocus(a);
    // Activating the parent and focusing a have already been recorded; they are dropped so that
    // just the move from a to b is counted.
    seen.clear();
    EXPECT_EQ(SetFocus(b), a);
    std::vector<Seen> order = SeenOf({WM_KILLFOCUS, WM_SETFOCUS});
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0].hwnd, a);
    // Each message names the other window: WM_KILLFOCUS the one that gains the focus, WM_SETFOCUS
    // the one that loses it.
    EXPECT_EQ(order[0].wParam, b);
    EXPECT_EQ(order[1].hwnd, b);
    EXPECT_EQ(order[1].wParam, a);
    EXPECT_EQ(GetFocus(), b);
    EnableWindow(b, FALSE);
    // Disabling the window that has the focus takes it away and gives it to no other.
    EXPECT_EQ(GetFocus(), 0);
    EXPECT_EQ(SetFocus(b), 0);  // a disabled window takes no focus
}

TEST_F(Focus, AWindowRefusingDeactivationStaysActive) {
    HWND saver = MakeWindow(WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST);
    bool refuse = true;
    answer = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        // Answering 0 to WM_NCACTIVATE with wParam 0 is how a window refuses to become inactive.
        // The flag is captured by reference, so clearing it below lets the next attempt through.
        if (hwnd == saver && message == WM_NCACTIVATE && wParam == 0 && refuse) return 0;
        return std::nullopt;
    };
    HWND prompt = MakeWindow(WS_POPUP, 0, 0, {100, 100, 200, 200}, saver);
    ShowWindow(prompt, SW_SHOW);
    // Showing the prompt would normally activate it; the refusal leaves the saver active.
    EXPECT_EQ(GetActiveWindow(), saver);
    refuse = false;
    EXPECT_EQ(SetActiveWindow(prompt), saver);
    EXPECT_EQ(GetActiveWindow(), prompt);
    std::vector<Seen> deactivation = SeenOf({WM_ACTIVATE});
    ASSERT_FALSE(deactivation.empty());
    EXPECT_EQ(deactivation.back().hwnd, prompt);
    EXPECT_EQ(deactivation.back().wParam, WA_ACTIVE);
}

TEST_F(Cursor, PositionIsClampedToTheScreen) {
    struct Case {
        int16_t x, y;
        int16_t wantX, wantY;
    };
    // Each axis is clamped on its own to 0 to 639 and 0 to 479, so {-5, 700} becomes {0, 479}.
    for (const Case& c : {Case{10, 20, 10, 20}, Case{640, 480, 639, 479}, Case{-5, 700, 0, 479}}) {
        SetCursorPos(c.x, c.y);
        POINT p;
        GetCursorPos(&p);
        EXPECT_EQ(p.x, c.wantX) << c.x;
        EXPECT_EQ(p.y, c.wantY) << c.y;
    }
}

TEST_F(Cursor, TheHostHidesThePointerWhenTheCountGoesNegativeOrNoShapeIsSet) {
    EXPECT_TRUE(host->CursorShown());
    // ShowCursor returns the new count. It starts at 0, which shows the pointer; -1 hides it.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_FALSE(host->CursorShown());
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_TRUE(host->CursorShown());
    HCURSOR arrow = SetCursor(0);
    EXPECT_EQ(arrow, LoadCursor(0, IDC_ARROW));
    // The count is back at 0 here, so it is the missing shape alone that hides the pointer.
    EXPECT_FALSE(host->CursorShown());
    EXPECT_EQ(SetCursor(arrow), 0);
    EXPECT_TRUE(host->CursorShown());
}

TEST_F(Cursor, TheClassCursorIsSetOnWmSetCursor) {
    WNDCLASS wc = {};
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = "WithArrow";
    RegisterClass(&wc);
    HWND arrowWindow = CreateWindow("WithArrow", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, 0, 0, instance, nullptr);
    HWND bare = MakeWindow();
    // The test starts with no shape set, so a pointer that shows afterwards must come from the
    // class cursor. The bare window's class has none: it answers FALSE and the pointer stays
    // hidden.
    SetCursor(0);
    EXPECT_EQ(SendMessage(bare, WM_SETCURSOR, bare, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), FALSE);
    EXPECT_FALSE(host->CursorShown());
    EXPECT_EQ(SendMessage(arrowWindow, WM_SETCURSOR, arrowWindow, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), TRUE);
    EXPECT_TRUE(host->CursorShown());
}

TEST_F(Cursor, StockIconsAndTheArrowAreDistinctAndAProgramsOwnIconIsMissing) {
    std::vector<HANDLE> handles = {LoadCursor(0, IDC_ARROW),  LoadIcon(0, IDI_APPLICATION), LoadIcon(0, IDI_HAND),
                                   LoadIcon(0, IDI_QUESTION), LoadIcon(0, IDI_EXCLAMATION), LoadIcon(0, IDI_ASTERISK)};
    for (size_t i = 0; i < handles.size(); ++i) {
        EXPECT_NE(handles[i], 0) << i;
        // Each handle is compared with those before it, which covers each pair once.
        for (size_t j = 0; j < i; ++j) EXPECT_NE(handles[i], handles[j]) << i << " " << j;
    }
    // Loading a stock icon again gives the same handle, not a new copy.
    EXPECT_EQ(LoadIcon(0, IDI_HAND), handles[2]);
    EXPECT_EQ(LoadIcon(instance, MAKEINTRESOURCE(100)), 0);
}

}  // namespace
}  // namespace user_test
