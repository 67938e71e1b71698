// Timers: synthesised WM_TIMER, the resolution, coalescing, replacement, identifier 0.
#include <cstdlib>
#include <string>

#include "user_fixture.h"

#include "core/layer.h"

using zarvo::kernel::FaultPoint;

namespace user_test {
namespace {

using Timers = UserTest;

// The ticks at which the next count WM_TIMER messages came.
std::vector<DWORD> TimerTicks(size_t count) {
    std::vector<DWORD> ticks;
    MSG msg;
    while (ticks.size() < count && GetMessage(&msg, 0, 0, 0)) {
        if (msg.message == WM_TIMER) ticks.push_back(msg.time);
        DispatchMessage(&msg);
    }
    return ticks;
}

TEST_F(Timers, FireNoMoreOftenThanTheResolutionAndAtTheAskedIntervalAboveIt) {
    struct Case {
        UINT elapse;
        std::vector<DWORD> ticks;
    };
    for (const Case& c : {Case{1, {1055, 1110, 1165}}, Case{0, {1055, 1110, 1165}}, Case{200, {1200, 1400, 1600}}}) {
        zarvo::ResetPlatform();
        host->SetNow(1000);
        HWND window = MakeWindow();
        ASSERT_NE(SetTimer(window, 3, c.elapse, nullptr), 0);
        EXPECT_EQ(TimerTicks(3), c.ticks) << c.elapse;
    }
}

TEST_F(Timers, TheResolutionComesFromTheEnvironmentAtReset) {
    setenv("ZARVO_TIMER_MS", "10", 1);
    zarvo::ResetPlatform();
    unsetenv("ZARVO_TIMER_MS");
    host->SetNow(1000);
    SetTimer(MakeWindow(), 1, 1, nullptr);
    EXPECT_EQ(TimerTicks(2), (std::vector<DWORD>{1010, 1020}));
    zarvo::ResetPlatform();  // back to 55 for the other tests
}

TEST_F(Timers, ABadResolutionInTheEnvironmentIsIgnoredWithOneWarning) {
    for (const char* bad : {"0", "-1", "65536", "abc", "10ms", " 10", "99999999999999999999"}) {
        SCOPED_TRACE(bad);
        setenv("ZARVO_TIMER_MS", bad, 1);
        testing::internal::CaptureStderr();
        zarvo::ResetPlatform();
        zarvo::ResetPlatform();  // read again at every reset, said once
        const std::string said = testing::internal::GetCapturedStderr();
        unsetenv("ZARVO_TIMER_MS");
        EXPECT_EQ(said,
                  std::string("zarvo: ignoring ZARVO_TIMER_MS=") + bad + " (milliseconds from 1 to 65535; using 55)\n");
        host->SetNow(1000);
        SetTimer(MakeWindow(), 1, 1, nullptr);
        EXPECT_EQ(TimerTicks(1), (std::vector<DWORD>{1055}));
    }
    // Good values and an unset variable say nothing.
    testing::internal::CaptureStderr();
    setenv("ZARVO_TIMER_MS", "65535", 1);
    zarvo::ResetPlatform();
    unsetenv("ZARVO_TIMER_MS");
    zarvo::ResetPlatform();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(Timers, TheMessageCarriesTheIdAndTheWindow) {
    HWND window = MakeWindow();
    SetTimer(window, 9, 100, nullptr);
    MSG msg;
    do {
        ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    } while (msg.message == WM_PAINT);
    EXPECT_EQ(msg.hwnd, window);
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(msg.wParam, 9);
    EXPECT_EQ(msg.lParam, 0);
}

TEST_F(Timers, ASlowHandlerGetsFewerTimersAndNeverABurst) {
    HWND window = MakeWindow();
    answer = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_TIMER) host->SetNow(host->Now() + 200);  // each step takes 200 ms
        return 0;
    };
    SetTimer(window, 1, 1, nullptr);
    std::vector<DWORD> ticks = TimerTicks(5);
    // A 55 ms timer would owe 18 messages over the second; the slow program gets one per step.
    EXPECT_EQ(ticks, (std::vector<DWORD>{1055, 1255, 1455, 1655, 1855}));
}

TEST_F(Timers, ATickSlowerThanTheTimerStillPresentsEveryFrameItDrew) {
    HWND window = MakeWindow();
    HDC dc = GetDC(window);
    std::vector<uint32_t> frames;
    host->OnFrame([&frames](const zarvo::host::Frame& frame) { frames.push_back(frame.tick); });
    int16_t step = 0;
    answer = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_TIMER) return std::nullopt;
        PatBlt(dc, step, 0, 1, 1, (step % 2) != 0 ? WHITENESS : BLACKNESS);
        host->SetNow(host->Now() + 120);  // each tick takes 120 ms: the next timer is always due
        if (++step == 6) PostQuitMessage(0);
        return 0;
    };
    SetTimer(window, 1, 55, nullptr);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
    ReleaseDC(window, dc);
    // The window's first painting, then each of the first five ticks, shown before the next one
    // starts; the sixth ends the loop.
    EXPECT_EQ(frames, (std::vector<uint32_t>{1000, 1175, 1295, 1415, 1535, 1655}));
}

TEST_F(Timers, AtMostOneIsPendingWhileOtherMessagesKeepTheQueueBusy) {
    HWND window = MakeWindow();
    SetTimer(window, 1, 55, nullptr);
    host->SetNow(2000);  // long overdue
    // Posted messages come first; the overdue timer then yields a single message.
    PostMessage(window, WM_USER, 0, 0);
    PostMessage(window, WM_USER, 1, 0);
    MSG msg;
    std::vector<std::pair<UINT, DWORD>> messages;
    while (messages.size() < 4 && GetMessage(&msg, 0, 0, 0)) {
        if (msg.message != WM_PAINT) messages.push_back({msg.message, msg.time});
    }
    EXPECT_EQ(messages, (std::vector<std::pair<UINT, DWORD>>{
                            {WM_USER, 2000}, {WM_USER, 2000}, {WM_TIMER, 2000}, {WM_TIMER, 2055}}));
}

TEST_F(Timers, ASecondSetTimerReplacesTheFirst) {
    HWND window = MakeWindow();
    SetTimer(window, 5, 100, nullptr);
    SetTimer(window, 5, 300, nullptr);
    EXPECT_EQ(zarvo::user::LiveTimers(), 1u);
    EXPECT_EQ(TimerTicks(1), (std::vector<DWORD>{1300}));
}

TEST_F(Timers, IdentifierZeroWorksAndItsResultKillsIt) {
    HWND window = MakeWindow();
    UINT explicitId = SetTimer(window, 0xFFFF, 500, nullptr);
    UINT frameTimer = SetTimer(window, 0, 1, nullptr);
    EXPECT_EQ(explicitId, 0xFFFF);
    ASSERT_NE(frameTimer, 0);
    EXPECT_NE(frameTimer, explicitId);
    EXPECT_EQ(TimerTicks(1), (std::vector<DWORD>{1055}));
    ASSERT_EQ(SeenOf({WM_TIMER}).size(), 1u);
    EXPECT_EQ(SeenOf({WM_TIMER})[0].wParam, 0);

    // The saver restarts: the same call replaces the timer and gives the same value.
    EXPECT_EQ(SetTimer(window, 0, 1, nullptr), frameTimer);
    EXPECT_EQ(zarvo::user::LiveTimers(), 2u);
    EXPECT_TRUE(KillTimer(window, frameTimer));
    EXPECT_EQ(zarvo::user::LiveTimers(), 1u);
    EXPECT_FALSE(KillTimer(window, frameTimer));
    EXPECT_TRUE(KillTimer(window, 0xFFFF));
}

TEST_F(Timers, TimersEndWithTheirWindow) {
    HWND window = MakeWindow();
    SetTimer(window, 1, 100, nullptr);
    DestroyWindow(window);
    EXPECT_EQ(zarvo::CountLiveObjects().timers, 0u);
    MSG msg;
    EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));  // no timer left: the host ends the run
}

void RecordTimerProc(HWND, UINT, UINT, DWORD);
std::vector<std::pair<UINT, DWORD>> procCalls;
void RecordTimerProc(HWND window, UINT message, UINT id, DWORD time) {
    EXPECT_EQ(window, 0);
    EXPECT_EQ(message, WM_TIMER);
    procCalls.push_back({id, time});
}

TEST_F(Timers, AWindowlessTimerCallsItsProcedureOnDispatch) {
    procCalls.clear();
    UINT id = SetTimer(0, 0, 100, RecordTimerProc);
    ASSERT_NE(id, 0);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.lParam, reinterpret_cast<LPARAM>(&RecordTimerProc));
    DispatchMessage(&msg);
    EXPECT_EQ(procCalls, (std::vector<std::pair<UINT, DWORD>>{{id, 1100}}));
    EXPECT_TRUE(KillTimer(0, id));
    // A killed timer's message, or a made-up one, calls nothing.
    DispatchMessage(&msg);
    MSG madeUp = {0, WM_TIMER, 1, 0x1234, 0, {}};
    DispatchMessage(&madeUp);
    EXPECT_EQ(procCalls.size(), 1u);
}

TEST_F(Timers, AnInjectedFailureReachesTheCaller) {
    HWND window = MakeWindow();
    host->FailCall(FaultPoint::SetTimer, 2);
    EXPECT_NE(SetTimer(window, 1, 10, nullptr), 0);
    EXPECT_EQ(SetTimer(window, 2, 10, nullptr), 0);
    EXPECT_NE(SetTimer(window, 3, 10, nullptr), 0);
    EXPECT_EQ(zarvo::user::LiveTimers(), 2u);
    EXPECT_EQ(host->CallCount(FaultPoint::SetTimer), 3u);
}

}  // namespace
}  // namespace user_test
