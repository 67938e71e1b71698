// The caret: created hidden, shown and hidden by count, blinking on the layer's clock, moved,
// and gone with its window, leaving the pixels as they were.
#include "user_fixture.h"

#include "core/layer.h"
#include "gdi/state.h"

namespace user_test {
namespace {

// The window's client area lies at (100, 50); its pixels start black.
class Caret : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        window = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, {100, 50, 300, 150});
        HDC dc = GetDC(window);
        PatBlt(dc, 0, 0, 200, 100, BLACKNESS);
        ReleaseDC(window, dc);
    }
    // How many pixels of the client area are white (the caret inverts black to white).
    static int32_t Lit() {
        const auto& screen = zarvo::gdi::TheScreen();
        int32_t count = 0;
        for (int32_t y = 50; y < 150; ++y) {
            for (int32_t x = 100; x < 300; ++x)
                count += screen.pixels8[static_cast<size_t>(y * screen.width + x)] == 255;
        }
        return count;
    }
    static bool LitAt(int32_t x, int32_t y) {
        const auto& screen = zarvo::gdi::TheScreen();
        return screen.pixels8[static_cast<size_t>((50 + y) * screen.width + 100 + x)] == 255;
    }
    // Runs the loop until the clock reaches tick (a timer of the test's own wakes it there),
    // and returns the ticks at which the caret's pixels changed.
    std::vector<uint32_t> RunUntil(uint32_t tick) {
        std::vector<uint32_t> changes;
        SetTimer(window, 99, static_cast<UINT>(tick - host->Now()), nullptr);
        int32_t lit = Lit();
        MSG msg;
        while (GetMessage(&msg, 0, 0, 0)) {
            if (msg.message == WM_TIMER && msg.wParam == 99) break;
            DispatchMessage(&msg);
            if (Lit() != lit) changes.push_back(host->Now()), lit = Lit();
        }
        KillTimer(window, 99);
        return changes;
    }
    HWND window = 0;
};

// Painting takes the caret off first and puts it back after, so a window that repaints under a
// shown caret still shows it, and the next blink takes it away rather than lighting a new one.
TEST_F(Caret, APaintUnderAShownCaretKeepsIt) {
    answer = [](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT) return std::nullopt;
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        PatBlt(dc, 0, 0, 200, 100, BLACKNESS);
        EndPaint(hwnd, &paint);
        return 0;
    };
    CreateCaret(window, 0, 2, 12);
    SetCaretPos(10, 20);
    ShowCaret(window);
    ASSERT_EQ(Lit(), 24);
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    EXPECT_EQ(Lit(), 24);
    EXPECT_TRUE(LitAt(10, 20));
    const uint32_t shown = host->Now();
    RunUntil(shown + 600);
    EXPECT_EQ(Lit(), 0) << "the blink after the paint takes the caret away";
}

TEST_F(Caret, BlinksOnTheLayersClockOnlyWhileShown) {
    CreateCaret(window, 0, 2, 12);
    SetCaretPos(10, 20);
    EXPECT_EQ(Lit(), 0) << "a new caret is hidden";
    ShowCaret(window);
    EXPECT_EQ(Lit(), 24) << "and on at once when shown";
    EXPECT_TRUE(LitAt(10, 20));
    EXPECT_TRUE(LitAt(11, 31));
    EXPECT_FALSE(LitAt(12, 20));

    // Off and on every 530 ms of the virtual clock, from the moment it was shown.
    const uint32_t shown = host->Now();
    EXPECT_EQ(RunUntil(shown + 1600), (std::vector<uint32_t>{shown + 530, shown + 1060, shown + 1590}));

    // Hidden twice, it takes two shows to come back; meanwhile nothing blinks.
    HideCaret(window);
    HideCaret(0);
    EXPECT_EQ(Lit(), 0);
    EXPECT_TRUE(RunUntil(host->Now() + 2000).empty());
    ShowCaret(window);
    EXPECT_EQ(Lit(), 0);
    ShowCaret(window);
    EXPECT_EQ(Lit(), 24);

    SetCaretBlinkTime(200);
    EXPECT_EQ(GetCaretBlinkTime(), 200);
    const uint32_t restarted = host->Now();
    EXPECT_EQ(RunUntil(restarted + 450), (std::vector<uint32_t>{restarted + 200, restarted + 400}));
}

TEST_F(Caret, MovesWholeAndLeavesThePixelsAsTheyWere) {
    HWND other = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, {400, 300, 500, 400});
    CreateCaret(window, 1, 0, 0);  // grey, one pixel by one
    ShowCaret(other);
    EXPECT_EQ(Lit(), 0) << "only the caret's own window shows it";
    ShowCaret(window);
    EXPECT_TRUE(LitAt(0, 0));
    SetCaretPos(40, 30);
    EXPECT_FALSE(LitAt(0, 0));
    EXPECT_TRUE(LitAt(40, 30)) << "a move shows it at once at its new place";
    POINT pos;
    GetCaretPos(&pos);
    EXPECT_EQ(pos.x, 40);
    EXPECT_EQ(pos.y, 30);

    const uint32_t timers = zarvo::CountLiveObjects().timers;
    DestroyCaret();
    EXPECT_EQ(Lit(), 0);
    EXPECT_EQ(zarvo::CountLiveObjects().timers, timers - 1) << "the blink timer goes with it";

    // A wide grey caret inverts every other pixel, and goes when its window is destroyed.
    CreateCaret(window, 1, 4, 4);
    ShowCaret(window);
    EXPECT_EQ(Lit(), 8);
    const uint32_t before = zarvo::CountLiveObjects().timers;
    DestroyWindow(window);
    EXPECT_EQ(zarvo::CountLiveObjects().timers, before - 1);
    EXPECT_EQ(Lit(), 0) << "taken off before the window went";
    SetCaretPos(1, 1);
    ShowCaret(0);  // nothing left to show: no crash, no drawing
}

TEST_F(Caret, AStaleWindowGetsNoCaretAndANewCaretReplacesTheOld) {
    CreateCaret(0x7777, 0, 2, 2);
    ShowCaret(0);
    EXPECT_EQ(Lit(), 0);
    CreateCaret(window, 0, 3, 3);
    CreateCaret(window, 0, 5, 5);  // replaces the first
    ShowCaret(window);
    EXPECT_EQ(Lit(), 25);
}

}  // namespace
}  // namespace user_test
