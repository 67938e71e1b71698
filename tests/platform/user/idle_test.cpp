// GetMessage sleeps while it waits for a timer: it asks the host to wait until the timer is due,
// once, rather than polling or waiting without a deadline. The host here keeps a virtual clock
// that moves only inside Wait, so what the loop asks for is seen exactly.
#include <vector>

#include "user_fixture.h"

#include "core/layer.h"

namespace user_test {
namespace {

struct WaitCall {
    bool hasDeadline;
    uint32_t deadline;
    bool operator==(const WaitCall&) const = default;
};

// A host whose clock jumps to the deadline of every Wait and that notes each one; a Wait
// without a deadline would sleep for ever on a real host, so here it posts Quit to end the test.
class WaitRecordingHost : public zarvo::host::Host {
public:
    uint32_t Now() override { return now; }
    void Wait(bool hasDeadline, uint32_t deadline) override {
        waits.push_back({hasDeadline, deadline});
        if (!hasDeadline) quit = true;
        else if (static_cast<int32_t>(deadline - now) > 0) now = deadline;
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

    uint32_t now = 1000;
    bool quit = false;
    std::vector<WaitCall> waits;
};

TEST(Idle, GetMessageWaitsOnceUntilTheTimerIsDue) {
    auto owned = std::make_unique<WaitRecordingHost>();
    WaitRecordingHost& host = *owned;
    zarvo::host::Install(std::move(owned));
    zarvo::gdi::SyncScreen();
    zarvo::ResetPlatform();

    const uint32_t start = host.now;
    UINT id = SetTimer(0, 0, 300, nullptr);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(host.now, start + 300) << "the clock moved past the timer, or not up to it";
    EXPECT_EQ(host.waits, (std::vector<WaitCall>{{true, start + 300}})) << "a wait that was not for the timer";

    KillTimer(0, id);
    zarvo::ResetPlatform();
    zarvo::host::InstallHeadless();
}

}  // namespace
}  // namespace user_test
