// GetMessage sleeps while it waits for a timer: on a host whose clock is the real one, the
// process uses almost no processor time while a 300 ms timer comes due.
#include <chrono>
#include <ctime>
#include <thread>

#include "user_fixture.h"

#include "core/layer.h"

namespace user_test {
namespace {

// A host on the real monotonic clock whose Wait really sleeps until the deadline.
class SleepingHost : public zarvo::host::Host {
public:
    uint32_t Now() override {
        auto since = std::chrono::steady_clock::now() - start_;
        return 1000 + static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }
    void Wait(bool hasDeadline, uint32_t deadline) override {
        ++waits;
        uint32_t now = Now();
        if (!hasDeadline) {
            quit = true;
            return;
        }
        if (static_cast<int32_t>(deadline - now) > 0) std::this_thread::sleep_for(std::chrono::milliseconds(deadline - now));
    }
    bool PollEvent(zarvo::host::Event& event) override {
        if (!quit) return false;
        quit = false;
        event = {.kind = zarvo::host::EventKind::Quit};
        return true;
    }
    zarvo::host::Size ScreenSize() override { return {64, 48}; }
    zarvo::host::DeviceKind Device() override { return zarvo::host::DeviceKind::Palette8; }
    zarvo::host::Point CursorPos() override { return {0, 0}; }
    void SetCursorPos(zarvo::host::Point) override {}
    void ShowCursor(bool) override {}

    uint32_t waits = 0;
    bool quit = false;

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

double CpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

TEST(Idle, GetMessageSleepsUntilTheTimerIsDue) {
    auto owned = std::make_unique<SleepingHost>();
    SleepingHost& host = *owned;
    zarvo::host::Install(std::move(owned));
    zarvo::gdi::SyncScreen();
    zarvo::ResetPlatform();

    UINT id = SetTimer(0, 0, 300, nullptr);
    auto wallStart = std::chrono::steady_clock::now();
    double cpuStart = CpuSeconds();
    MSG msg;
    do {
        ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    } while (msg.message != WM_TIMER);
    double cpu = CpuSeconds() - cpuStart;
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    EXPECT_GE(wall, 0.29);
    EXPECT_LT(cpu, wall / 10);
    EXPECT_LT(host.waits, 10u);
    KillTimer(0, id);
    zarvo::ResetPlatform();
    zarvo::host::InstallHeadless();
}

}  // namespace
}  // namespace user_test
