// A program whose every tick takes longer than its timer keeps showing new frames on a real X
// server: a slow tick lowers the frame rate and never stops it.
#include <thread>

#include "saver_fixture.h"

namespace e2e {
namespace {

using SlowTick = SaverOnX;

TEST_F(SlowTick, EveryTickSlowerThanTheTimerStillReachesTheScreen) {
    std::vector<std::string> argv = {ZARVO_E2E_SLOW_PROGRAM, "/s"};
    pid_t pid = Spawn(argv, {.environment = x.Environment()});
    ASSERT_GT(pid, 0);
    started.push_back(pid);
    ASSERT_TRUE(WaitUntilDrawn(x.root(), Scaled(milliseconds(5000)))) << "the screen stayed black";
    // Ticks of 150 ms fill the screen with a new colour each: count the colours a pixel
    // of it shows, one after another.
    auto sample = [this] {
        std::vector<uint32_t> screen = x.Screen();
        return screen.empty() ? 0u : screen[screen.size() / 2];
    };
    uint32_t shown = sample();
    int32_t changes = 0;
    const auto end = std::chrono::steady_clock::now() + Scaled(milliseconds(4000));
    while (changes < 4 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(milliseconds(30));
        const uint32_t now = sample();
        if (now != shown) ++changes;
        shown = now;
    }
    EXPECT_GE(changes, 4) << "the screen stopped changing";
}

}  // namespace
}  // namespace e2e
