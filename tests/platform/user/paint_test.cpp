// The paint cycle as a table: what a sequence of invalidations and validations leaves to
// paint, whether the background is erased first, and where BeginPaint's DC may draw.
#include "user_fixture.h"

#include <functional>

#include "core/layer.h"
#include "gdi/state.h"

namespace user_test {
namespace {

using Paint = UserTest;

// The popup has no frame, so a client point is just offset by the corner: client (10, 10) is
// screen (110, 60).
constexpr RECT kWindow = {100, 50, 200, 130};  // a client area of 100 x 80 on the screen

struct PaintCase {
    const char* name;
    std::function<void(HWND)> steps;
    bool painted;                        // a WM_PAINT came
    RECT rcPaint;                        // what it was for
    bool erased;                         // WM_ERASEBKGND came before it
    BOOL fErase;                         // what BeginPaint said of the background
    std::vector<POINT> inside, outside;  // client points BeginPaint's DC did and did not reach
};

bool Equal(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Pixels lie row after row, so on a screen 640 wide the point (110, 60) is element 60 * 640 + 110
// = 38510. The coordinates are not checked and must lie on the screen.
uint8_t ScreenIndex(int32_t x, int32_t y) {
    const zarvo::gdi::Screen& screen = zarvo::gdi::TheScreen();
    return screen.pixels8[static_cast<size_t>(y) * static_cast<size_t>(screen.width) + static_cast<size_t>(x)];
}

TEST_F(Paint, InvalidateValidateEraseAndPaintRules) {
    const RECT a = {10, 10, 30, 30}, b = {50, 40, 70, 60};
    const PaintCase cases[] = {
        {"nothing invalid, nothing painted", [](HWND) {}, false, {}, false, FALSE, {}, {}},
        {"a rectangle",
         [&](HWND w) { InvalidateRect(w, &a, FALSE); },
         true,
         a,
         false,
         FALSE,
         {{10, 10}, {29, 29}},
         {{30, 30}, {9, 10}}},
        {"a rectangle to erase: the erase comes first, and the default erase without a class brush "
         "leaves it to the painting code",
         [&](HWND w) { InvalidateRect(w, &a, TRUE); },
         true,
         a,
         true,
         TRUE,
         {{10, 10}},
         {{40, 40}}},
        {"two rectangles: one paint for their bounds, drawing only in them",
         [&](HWND w) {
             InvalidateRect(w, &a, FALSE);
             InvalidateRect(w, &b, FALSE);
         },
         true,
         {10, 10, 70, 60},
         false,
         FALSE,
         {{10, 10}, {69, 59}},
         {{40, 35}, {60, 20}}},
        {"the whole client area",
         [](HWND w) { InvalidateRect(w, nullptr, FALSE); },
         true,
         {0, 0, 100, 80},
         false,
         FALSE,
         {{0, 0}, {99, 79}},
         {}},
        {"clipped to the client area",
         [](HWND w) {
             const RECT beyond = {-20, -20, 5, 5};
             InvalidateRect(w, &beyond, FALSE);
         },
         true,
         {0, 0, 5, 5},
         false,
         FALSE,
         {{0, 0}, {4, 4}},
         {{5, 5}}},
        {"validated whole",
         [&](HWND w) {
             InvalidateRect(w, &a, TRUE);
             ValidateRect(w, nullptr);
         },
         false,
         {},
         false,
         FALSE,
         {},
         {}},
        {"validated in part",
         [](HWND w) {
             const RECT square = {0, 0, 50, 50}, topHalf = {0, 0, 50, 25};
             InvalidateRect(w, &square, FALSE);
             ValidateRect(w, &topHalf);
         },
         true,
         {0, 25, 50, 50},
         false,
         FALSE,
         {{0, 25}},
         {{0, 24}}},
        {"erase asked by one of two invalidations",
         [&](HWND w) {
             InvalidateRect(w, &a, FALSE);
             InvalidateRect(w, &b, TRUE);
         },
         true,
         {10, 10, 70, 60},
         true,
         TRUE,
         {},
         {}},
        {"GetUpdateRect with erase sends the erase at once, and only once",
         [&](HWND w) {
             InvalidateRect(w, &a, TRUE);
             RECT bounds;
             EXPECT_TRUE(GetUpdateRect(w, &bounds, TRUE));
             EXPECT_TRUE(Equal(bounds, a));
         },
         true,
         a,
         true,
         TRUE,
         {},
         {}},
        {"a hidden window waits for its show",
         [&](HWND w) {
             ShowWindow(w, SW_HIDE);
             InvalidateRect(w, &a, FALSE);
             MSG msg;
             SetTimer(w, 7, 60, nullptr);
             while (GetMessage(&msg, 0, 0, 0) && msg.message != WM_TIMER) DispatchMessage(&msg);
             KillTimer(w, 7);
             EXPECT_TRUE(SeenOf({WM_PAINT}).empty());
             ShowWindow(w, SW_SHOW);
         },
         true,
         {0, 0, 100, 80},
         false,
         FALSE,
         {},
         {}},
    };
    for (const PaintCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        bool painted = false, erasedFirst = false;
        PAINTSTRUCT got = {};
        answer = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_ERASEBKGND) erasedFirst = !painted;
            if (message != WM_PAINT) return std::nullopt;
            painted = true;
            HDC dc = BeginPaint(hwnd, &got);
            RECT everything = {-100, -100, 300, 300};
            FillRect(dc, &everything, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            EndPaint(hwnd, &got);
            return 0;
        };
        HWND window = MakeWindow(WS_POPUP, 0, 0, kWindow);
        ShowWindow(window, SW_SHOW);
        Pump(1);  // the first show's paint
        painted = erasedFirst = false;
        seen.clear();
        HDC dc = GetDC(window);
        PatBlt(dc, 0, 0, 100, 80, BLACKNESS);
        ReleaseDC(window, dc);
        c.steps(window);
        SetTimer(window, 1, 100, nullptr);
        MSG msg;
        while (GetMessage(&msg, 0, 0, 0) && msg.message != WM_TIMER) DispatchMessage(&msg);

        EXPECT_EQ(painted, c.painted);
        EXPECT_EQ(SeenOf({WM_PAINT}).size(), c.painted ? 1u : 0u) << "once, and not again";
        if (c.painted) {
            EXPECT_TRUE(Equal(got.rcPaint, c.rcPaint))
                << got.rcPaint.left << "," << got.rcPaint.top << "," << got.rcPaint.right << "," << got.rcPaint.bottom;
            EXPECT_EQ(erasedFirst, c.erased);
            EXPECT_EQ(SeenOf({WM_ERASEBKGND}).size(), c.erased ? 1u : 0u);
            EXPECT_EQ(got.fErase, c.fErase);
        }
        for (POINT p : c.inside)
            EXPECT_EQ(ScreenIndex(kWindow.left + p.x, kWindow.top + p.y), 255) << p.x << "," << p.y;
        for (POINT p : c.outside) EXPECT_EQ(ScreenIndex(kWindow.left + p.x, kWindow.top + p.y), 0) << p.x << "," << p.y;
        RECT left;
        EXPECT_FALSE(GetUpdateRect(window, &left, FALSE)) << "nothing is left to paint";
        TearDown();
    }
}

TEST_F(Paint, UpdateWindowPaintsAtOnceAndAProgramThatIgnoresPaintIsNotFlooded) {
    bool paintsItself = true;
    answer = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT) return std::nullopt;
        if (paintsItself) {
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
        }
        return 0;
    };
    HWND window = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, kWindow);
    // No message has been taken from the queue yet, so a WM_PAINT seen after this call must have
    // been sent straight to the window procedure.
    UpdateWindow(window);
    EXPECT_EQ(SeenOf({WM_PAINT}).size(), 1u) << "sent, not queued";
    UpdateWindow(window);
    EXPECT_EQ(SeenOf({WM_PAINT}).size(), 1u) << "nothing left to paint";

    // The handler holds this flag by reference. From here it returns 0 without BeginPaint, so
    // nothing validates the window, and the 100 ms loop below would collect many paints if each
    // GetMessage produced another.
    paintsItself = false;
    InvalidateRect(window, nullptr, FALSE);
    seen.clear();
    SetTimer(window, 1, 100, nullptr);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0) && msg.message != WM_TIMER) DispatchMessage(&msg);
    EXPECT_EQ(SeenOf({WM_PAINT}).size(), 1u) << "taking WM_PAINT counts as painting";
}

}  // namespace
}  // namespace user_test
