// Classes, creation and destruction, and what a program reads of its windows.
#include "user_fixture.h"

#include "core/layer.h"

namespace user_test {
namespace {

using Windows = UserTest;

// Pins down the order of messages when windows are created and destroyed, how classes are found,
// and what the query calls return for live, stale and foreign handles. The tests work through the
// shared recording procedure: answer can step in on a chosen message while it is being handled,
// and SeenOf later filters the log by kind. That log also holds creation messages, so a test that
// counts only later ones clears it first.
TEST_F(Windows, CreationSendsNcCreateCreateAndTheFirstEraseWithALiveDeviceContext) {
    HDC eraseDc = 0;
    uint32_t dcsDuringErase = 0;
    // The hook runs inside the window procedure, so it samples the number of device contexts while
    // the erase is under way. For WM_ERASEBKGND, wParam carries the device context.
    answer = [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_ERASEBKGND) {
            eraseDc = wParam;
            dcsDuringErase = zarvo::gdi::LiveDeviceContexts();
        }
        // Passing everything on matters: the default answer to WM_NCCREATE is what lets the
        // creation continue.
        return std::nullopt;
    };
    HWND window = MakeWindow();
    ASSERT_NE(window, 0);
    std::vector<Seen> order = SeenOf({WM_NCCREATE, WM_CREATE, WM_ERASEBKGND});
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0].message, WM_NCCREATE);
    EXPECT_EQ(order[1].message, WM_CREATE);
    EXPECT_EQ(order[2].message, WM_ERASEBKGND);
    EXPECT_NE(eraseDc, 0);
    EXPECT_EQ(dcsDuringErase, 1u);
    // The context that was alive during the erase must be gone once creation has returned.
    EXPECT_EQ(zarvo::gdi::LiveDeviceContexts(), 0u);
    EXPECT_EQ(GetActiveWindow(), window);
    EXPECT_TRUE(IsWindowVisible(window));

    // Showing it again, or hiding and showing it, erases no more.
    ShowWindow(window, SW_HIDE);
    // The total stays at one, the erase from the creation.
    ShowWindow(window, SW_SHOW);
    EXPECT_EQ(SeenOf({WM_ERASEBKGND}).size(), 1u);
}

// Without WS_VISIBLE the erase is put off until the first show instead of being part of the
// creation.
TEST_F(Windows, AnInvisibleWindowErasesWhenFirstShown) {
    HWND window = MakeWindow(WS_POPUP);
    EXPECT_TRUE(SeenOf({WM_ERASEBKGND}).empty());
    ShowWindow(window, SW_SHOWNORMAL);
    EXPECT_EQ(SeenOf({WM_ERASEBKGND}).size(), 1u);
}

TEST_F(Windows, CreateReturningMinusOneRefusesTheWindow) {
    answer = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Minus one from WM_CREATE cancels the creation. The window is never erased, but it still
        // gets WM_NCDESTROY once, where a procedure can release what it set up earlier.
        if (message == WM_CREATE) return -1;
        return std::nullopt;
    };
    EXPECT_EQ(MakeWindow(), 0);
    EXPECT_EQ(zarvo::user::LiveWindows(), 0u);
    EXPECT_TRUE(SeenOf({WM_ERASEBKGND}).empty());
    EXPECT_EQ(SeenOf({WM_NCDESTROY}).size(), 1u);
}

TEST_F(Windows, DestroySendsDestroyParentFirstAndNcDestroyChildFirstAndKillsEverything) {
    HWND parent = MakeWindow();
    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, {10, 10, 50, 50}, parent, 7);
    ASSERT_NE(child, 0);
    SetFocus(child);
    // Timer 1 is killed by the hook during WM_DESTROY; timer 2 is left for DestroyWindow to
    // remove, so both ways end in a timer count of zero.
    SetTimer(parent, 1, 100, nullptr);
    SetTimer(child, 2, 100, nullptr);
    seen.clear();
    BOOL killedInDestroy = FALSE;
    answer = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // KillTimer succeeds only for an existing timer, so this shows that a window's timers
        // outlast its WM_DESTROY.
        if (hwnd == parent && message == WM_DESTROY) killedInDestroy = KillTimer(parent, 1);
        return std::nullopt;
    };

    EXPECT_TRUE(DestroyWindow(parent));
    EXPECT_TRUE(killedInDestroy);
    std::vector<Seen> order = SeenOf({WM_DESTROY, WM_NCDESTROY});
    // The parent hears WM_DESTROY while its child still exists, and its own WM_NCDESTROY comes
    // last, after the child is finished.
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0].hwnd, parent);
    EXPECT_EQ(order[0].message, WM_DESTROY);
    EXPECT_EQ(order[1].hwnd, child);
    EXPECT_EQ(order[1].message, WM_DESTROY);
    EXPECT_EQ(order[2].hwnd, child);
    EXPECT_EQ(order[2].message, WM_NCDESTROY);
    EXPECT_EQ(order[3].hwnd, parent);
    EXPECT_EQ(order[3].message, WM_NCDESTROY);
    EXPECT_FALSE(IsWindow(parent));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(zarvo::CountLiveObjects().windows, 0u);
    EXPECT_EQ(zarvo::CountLiveObjects().timers, 0u);
    EXPECT_EQ(GetFocus(), 0);
    EXPECT_EQ(GetActiveWindow(), 0);
    EXPECT_FALSE(DestroyWindow(parent));
}

TEST_F(Windows, CloseAndSystemCloseDestroyThroughDefWindowProc) {
    for (UINT message : {WM_CLOSE, WM_SYSCOMMAND}) {
        HWND window = MakeWindow();
        // For WM_SYSCOMMAND the command travels in wParam; WM_CLOSE needs no parameter.
        SendMessage(window, message, message == WM_SYSCOMMAND ? SC_CLOSE : 0, 0);
        EXPECT_FALSE(IsWindow(window)) << message;
    }
}

TEST_F(Windows, ClassNamesArePerInstanceAndIgnoreCase) {
    WNDCLASS wc = {};
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = instance;
    wc.lpszClassName = "WindowsScreenSaverClass";
    EXPECT_NE(RegisterClass(&wc), 0);
    wc.lpszClassName = "WINDOWSSCREENSAVERCLASS";
    EXPECT_EQ(RegisterClass(&wc), 0);
    // A second instance of the same program may register the name again, because a class is looked
    // up by instance and name together.
    wc.hInstance = zarvo::CreateInstance(kProgram);
    EXPECT_NE(RegisterClass(&wc), 0);
    EXPECT_NE(CreateWindow("windowsscreensaverclass", "", WS_POPUP, 0, 0, 10, 10, 0, 0, instance, nullptr), 0);
    EXPECT_EQ(CreateWindow("NoSuchClass", "", WS_POPUP, 0, 0, 10, 10, 0, 0, instance, nullptr), 0);
}

TEST_F(Windows, WordsLongsTextAndRectangles) {
    HWND parent = MakeWindow(WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST);
    // The rectangle 10, 20, 110, 70 gives a 100 x 50 child, and its last argument, 42, comes back
    // as GWW_ID.
    HWND child = MakeWindow(WS_CHILD, 0, 0, {10, 20, 110, 70}, parent, 42);
    EXPECT_EQ(GetWindowWord(parent, GWW_HINSTANCE), instance);
    EXPECT_EQ(GetWindowWord(child, GWW_HWNDPARENT), parent);
    EXPECT_EQ(GetParent(child), parent);
    EXPECT_EQ(GetWindowWord(child, GWW_ID), 42);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(parent, GWL_STYLE)), WS_POPUP | WS_VISIBLE);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(parent, GWL_EXSTYLE)), WS_EX_TOPMOST);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(child, GWL_STYLE)) & WS_CHILD, WS_CHILD);

    RECT rect;
    GetClientRect(child, &rect);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.right, 100);
    EXPECT_EQ(rect.bottom, 50);
    // Window rectangles are in screen coordinates. The parent lies at 0, 0 without a frame, so the
    // child's position stays 10, 20.
    GetWindowRect(child, &rect);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);

    SetWindowText(parent, "Zarvo");
    // Four bytes hold three characters and the terminator; the returned length leaves the
    // terminator out.
    char text[4];
    EXPECT_EQ(GetWindowText(parent, text, sizeof text), 3);
    EXPECT_STREQ(text, "Zar");

    GetClientRect(GetDesktopWindow(), &rect);
    EXPECT_EQ(rect.right, 640);
    EXPECT_EQ(rect.bottom, 480);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
    EXPECT_EQ(GetSystemMetrics(SM_PENWINDOWS), 0);
    // A new host size must show up in the metrics and the desktop rectangle at once, without a
    // platform reset.
    host->SetScreenSize({800, 600});
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    RECT screen;
    EXPECT_TRUE(zarvo::user::ClientRectOnScreen(GetDesktopWindow(), screen));
    EXPECT_EQ(screen.bottom, 600);
}

// Coordinates are 16-bit: a screen wider or taller than they reach is narrowed to 32767 pixels,
// the same for every call that reports its size.
TEST_F(Windows, AScreenBeyondSixteenBitsIsNarrowedAlikeEverywhere) {
    // Neither size fits in a signed 16-bit value: simply cut off, 40000 would become -25536 and
    // 70000 would become 4464.
    host->SetScreenSize({40000, 70000});
    host->SetCursorPos({39000, 69000});
    RECT desktop;
    GetClientRect(GetDesktopWindow(), &desktop);
    HDC dc = GetDC(GetDesktopWindow());
    POINT cursor;
    GetCursorPos(&cursor);
    const int16_t sizes[] = {
        GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), desktop.right, desktop.bottom,
        GetDeviceCaps(dc, HORZRES),    GetDeviceCaps(dc, VERTRES)};
    for (int16_t size : sizes) EXPECT_EQ(size, 32767);
    // The last pixel of a 32767-pixel screen is 32766, so the pointer at 39000 is held there.
    EXPECT_EQ(cursor.x, 32766) << "the pointer stays on the screen the programs see";
    EXPECT_EQ(cursor.y, 32766);
    ReleaseDC(GetDesktopWindow(), dc);
    host->SetScreenSize({640, 480});
}

TEST_F(Windows, StaleAndForeignHandlesFail) {
    HWND window = MakeWindow();
    DestroyWindow(window);
    HDC dc = GetDC(GetDesktopWindow());
    // One destroyed window, the null handle and two live handles of other kinds: none of them may
    // pass as a window.
    for (HWND bad : {window, HWND(0), HWND(dc), HWND(instance)}) {
        EXPECT_FALSE(IsWindow(bad)) << bad;
        EXPECT_EQ(GetWindowWord(bad, GWW_HINSTANCE), 0) << bad;
        EXPECT_EQ(SendMessage(bad, WM_CLOSE, 0, 0), 0) << bad;
        // A null window is legal for PostMessage and SetTimer, meaning a thread message and a
        // timer without a window, so the stale handle takes its place in these two checks.
        EXPECT_FALSE(PostMessage(bad == 0 ? HWND(window) : bad, WM_USER, 0, 0)) << bad;
        EXPECT_EQ(SetTimer(bad == 0 ? HWND(window) : bad, 1, 10, nullptr), 0) << bad;
    }
    ReleaseDC(GetDesktopWindow(), dc);
}

TEST_F(Windows, DefaultEraseFillsWithTheClassBrushAndReportsIt) {
    WNDCLASS wc = {};
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = instance;
    wc.hbrBackground = GetStockObject(BLACK_BRUSH);
    wc.lpszClassName = "Brushed";
    RegisterClass(&wc);
    // Minus five is neither of the expected results, so a message that never came cannot look like
    // an answer.
    LRESULT erased = -5;
    answer = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        // The hook calls the default procedure itself to catch its result, then passes the message
        // on, so the default erase runs twice.
        if (message == WM_ERASEBKGND) erased = DefWindowProc(hwnd, message, wParam, lParam);
        return std::nullopt;
    };
    CreateWindow("Brushed", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, 0, 0, instance, nullptr);
    EXPECT_EQ(erased, 1);
    // MakeWindow's class has a null background brush, and the default erase then reports 0,
    // meaning nothing was filled.
    MakeWindow();  // no brush
    EXPECT_EQ(erased, 0);
}

}  // namespace
}  // namespace user_test
