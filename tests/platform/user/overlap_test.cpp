// Windows over each other: a top-level window keeps its own pixels whatever the windows below
// it draw, the screen shows the top-level windows in z-order, and a child window that goes
// away leaves WM_PAINT for exactly what it uncovered.
#include "user_fixture.h"

#include <algorithm>

#include "core/layer.h"
#include "gdi/state.h"

namespace user_test {
namespace {

using Overlap = UserTest;

uint8_t ScreenIndex(int32_t x, int32_t y) {
    const zarvo::gdi::Screen& screen = zarvo::gdi::TheScreen();
    return screen.pixels8[static_cast<size_t>(y) * static_cast<size_t>(screen.width) + static_cast<size_t>(x)];
}

// Runs the loop until a timer comes, so that every pending paint is done.
void Settle(HWND window) {
    SetTimer(window, 99, 100, nullptr);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0) && msg.message != WM_TIMER) DispatchMessage(&msg);
    KillTimer(window, 99);
}

void FillClient(HWND window, DWORD rop) {
    HDC dc = GetDC(window);
    RECT client;
    GetClientRect(window, &client);
    PatBlt(dc, 0, 0, client.right, client.bottom, rop);
    ReleaseDC(window, dc);
}

// The probe: a dialog-sized window paints white over a full-screen window, then the lower
// window paints black.
TEST_F(Overlap, AWindowAboveKeepsItsPixelsWhileTheOneBelowDraws) {
    std::vector<uint8_t> frame;
    host->OnFrame([&](const zarvo::host::Frame& f) { frame.assign(f.pixels8.begin(), f.pixels8.end()); });
    HWND saver = MakeWindow();
    HWND dialog = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, {220, 190, 420, 290});
    FillClient(dialog, WHITENESS);
    FillClient(saver, BLACKNESS);
    EXPECT_EQ(ScreenIndex(320, 240), 255);
    EXPECT_EQ(ScreenIndex(100, 100), 0);
    zarvo::gdi::PresentIfDirty();
    ASSERT_EQ(frame.size(), 640u * 480u);
    EXPECT_EQ(frame[240 * 640 + 320], 255) << "the presented frame too";
    EXPECT_EQ(frame[240 * 640 + 219], 0);
}

TEST_F(Overlap, TheScreenShowsTheWindowsInZOrderAndWhatAWindowLeftWhenItGoes) {
    HWND back = MakeWindow();
    HWND front = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, {100, 100, 300, 200});
    FillClient(back, WHITENESS);
    FillClient(front, BLACKNESS);
    EXPECT_EQ(ScreenIndex(150, 150), 0);
    SetActiveWindow(back);  // raised over the front window, which keeps its pixels
    EXPECT_EQ(ScreenIndex(150, 150), 255);
    SetActiveWindow(front);
    EXPECT_EQ(ScreenIndex(150, 150), 0);
    Settle(back);
    seen.clear();
    MoveWindow(front, 400, 300, 200, 100, FALSE);
    EXPECT_EQ(ScreenIndex(150, 150), 255) << "the window below kept what was under the moved one";
    EXPECT_EQ(ScreenIndex(450, 350), 0) << "the moved window took its pixels along";
    ShowWindow(front, SW_HIDE);
    EXPECT_EQ(ScreenIndex(450, 350), 255);
    Settle(back);
    EXPECT_TRUE(SeenOf({WM_PAINT, WM_ERASEBKGND}).empty()) << "nothing needed painting again";
}

// A child window draws into its top-level window's pixels, within its own rectangle and
// leaving out the siblings above it.
TEST_F(Overlap, AChildDrawsInsideItselfAndUnderTheSiblingsAboveIt) {
    HWND top = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, {40, 30, 340, 230});
    HWND lower = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, {10, 10, 110, 110}, top, 1);
    HWND upper = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, {60, 60, 160, 160}, top, 2);
    FillClient(top, BLACKNESS);
    FillClient(upper, BLACKNESS);
    FillClient(lower, WHITENESS);
    EXPECT_EQ(ScreenIndex(40 + 10, 30 + 10), 255);
    EXPECT_EQ(ScreenIndex(40 + 59, 30 + 59), 255);
    EXPECT_EQ(ScreenIndex(40 + 60, 30 + 60), 0) << "the sibling above is left out";
    EXPECT_EQ(ScreenIndex(40 + 109, 30 + 30), 255) << "the L-shaped rest is drawn";
    EXPECT_EQ(ScreenIndex(40 + 110, 30 + 30), 0) << "nothing outside the child";
}

// A device context held across window changes draws where its window is now.
TEST_F(Overlap, AHeldDeviceContextFollowsItsWindow) {
    HWND top = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, {0, 0, 300, 200});
    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, {10, 10, 60, 60}, top, 1);
    HWND cover = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, {30, 30, 80, 80}, top, 2);
    FillClient(top, BLACKNESS);
    HDC dc = GetDC(child);
    PatBlt(dc, 0, 0, 50, 50, WHITENESS);
    EXPECT_EQ(ScreenIndex(35, 35), 0) << "under the sibling above";
    ShowWindow(cover, SW_HIDE);
    PatBlt(dc, 0, 0, 50, 50, WHITENESS);
    EXPECT_EQ(ScreenIndex(35, 35), 255) << "the sibling went";
    MoveWindow(child, 200, 100, 50, 50, FALSE);
    PatBlt(dc, 0, 0, 50, 50, BLACKNESS);
    EXPECT_EQ(ScreenIndex(35, 35), 255) << "the old place is left alone";
    EXPECT_EQ(ScreenIndex(210, 110), 0);
    PatBlt(dc, 0, 0, 50, 50, WHITENESS);
    EXPECT_EQ(ScreenIndex(210, 110), 255);
    MoveWindow(top, 100, 100, 400, 300, FALSE);
    PatBlt(dc, 0, 0, 50, 50, BLACKNESS);
    EXPECT_EQ(ScreenIndex(310, 210), 0) << "the top-level window moved and grew";
    DestroyWindow(child);
    PatBlt(dc, 0, 0, 50, 50, WHITENESS);
    EXPECT_EQ(ScreenIndex(310, 210), 0) << "a gone window's context draws nothing";
    ReleaseDC(child, dc);
}

// Hiding, moving or destroying a child repaints exactly what it uncovered: of its parent the
// rectangle it left, of the sibling below the part that sibling shows there; the sibling above
// it and the child's own top-level neighbours are not repainted.
TEST_F(Overlap, AChildThatGoesAwaySendsPaintForExactlyWhatItUncovered) {
    HWND top = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, {0, 0, 400, 300});
    HWND below = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, {10, 10, 110, 110}, top, 1);
    HWND middle = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, {60, 60, 160, 160}, top, 2);
    HWND above = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, {150, 20, 250, 80}, top, 3);
    std::vector<std::pair<HWND, RECT>> painted;
    answer = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        painted.push_back({hwnd, ps.rcPaint});
        EndPaint(hwnd, &ps);
        return 0;
    };
    auto paints = [&] {
        painted.clear();
        Settle(top);
        std::sort(painted.begin(), painted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return painted;
    };
    auto same = [](const std::vector<std::pair<HWND, RECT>>& got, const std::vector<std::pair<HWND, RECT>>& want) {
        if (got.size() != want.size()) return false;
        for (size_t i = 0; i < got.size(); ++i) {
            const RECT& a = got[i].second;
            const RECT& b = want[i].second;
            if (got[i].first != want[i].first || a.left != b.left || a.top != b.top || a.right != b.right ||
                a.bottom != b.bottom) {
                return false;
            }
        }
        return true;
    };
    paints();  // the first shows' paints

    ShowWindow(middle, SW_HIDE);
    std::vector<std::pair<HWND, RECT>> want = {{top, {60, 60, 160, 160}}, {below, {50, 50, 100, 100}}};
    std::sort(want.begin(), want.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    EXPECT_TRUE(same(paints(), want)) << "hidden";

    ShowWindow(middle, SW_SHOW);
    paints();
    MoveWindow(middle, 200, 150, 100, 100, FALSE);
    want = {{top, {60, 60, 160, 160}}, {below, {50, 50, 100, 100}}, {middle, {0, 0, 100, 100}}};
    std::sort(want.begin(), want.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    EXPECT_TRUE(same(paints(), want)) << "moved";

    DestroyWindow(above);
    EXPECT_TRUE(same(paints(), {{top, {150, 20, 250, 80}}})) << "destroyed: nothing was below it but its parent";
}

}  // namespace
}  // namespace user_test
