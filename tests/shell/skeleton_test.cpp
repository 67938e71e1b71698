// The lifecycle skeleton: the no-start corner, the start sequence and its repetition, five
// steps per timer message, and the stop.
#include <gtest/gtest.h>

#include "reference_rand.h"
#include "shell_fixture.h"

using zarvo::kernel::FaultPoint;

namespace {

using namespace shell_test;
using recording::record;

using Skeleton = ShellTest;

// The first rand() after srand(seed), from the run-time generator's rule.
int16_t FirstRandAfter(uint16_t seed) { return static_cast<int16_t>(ReferenceRand{seed}()); }

TEST_F(Skeleton, TheCursorInTheBottomRightCornerKeepsTheSaverFromStarting) {
    struct Case {
        int32_t width, height, x, y;
        bool starts;
    };
    const Case cases[] = {
        {640, 480, 609, 479, true},   // x = HORZRES - 31: outside, whatever y
        {640, 480, 610, 449, true},   // y = VERTRES - 31
        {640, 480, 610, 450, false},  // the corner's top-left pixel
        {640, 480, 639, 479, false}, {640, 480, 320, 240, true},
        {800, 600, 770, 570, false},  // the corner follows the screen's size
        {800, 600, 769, 599, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.x << "," << c.y);
        StartAfresh();
        host->SetScreenSize({c.width, c.height});
        host->SetCursorPos({c.x, c.y});

        EXPECT_EQ(Run("/s"), 0);
        if (c.starts) {
            EXPECT_EQ(record.calls, (std::vector<std::string>{"settings", "start", "stop"}));
        } else {
            // WM_CREATE refused the window: no hook ran, no loop, and the hook was removed.
            EXPECT_TRUE(record.calls.empty());
            EXPECT_EQ(saverWindow, 0);
            EXPECT_EQ(host->CallCount(FaultPoint::SetTimer), 0u);
        }
        const zarvo::LiveObjects live = zarvo::CountLiveObjects();
        EXPECT_EQ(live.windows, 0u);
        EXPECT_EQ(live.deviceContexts, 0u);
        EXPECT_EQ(live.procInstances, 0u);
    }
}

TEST_F(Skeleton, EveryTimerMessageRunsFiveSteps) {
    host->Script({Key(3000, VK_SPACE)});
    EXPECT_EQ(Run("/s"), 0);
    ASSERT_GT(record.stepsPerTimer.size(), 10u);
    for (int32_t steps : record.stepsPerTimer) EXPECT_EQ(steps, 5);
    EXPECT_EQ(record.steps, 5 * static_cast<int32_t>(record.stepsPerTimer.size()));
}

TEST_F(Skeleton, AnyTimerIdentifierRunsFiveStepsAndIsConsumed) {
    const HWND window = OpenSaverWindow();
    for (WPARAM id : {WPARAM{0}, WPARAM{1}, WPARAM{42}, WPARAM{0xFFFF}}) {
        const int32_t before = record.steps;
        EXPECT_EQ(SendMessage(window, WM_TIMER, id, 0), 0);
        EXPECT_EQ(record.steps - before, 5) << id;
    }
}

TEST_F(Skeleton, TheStartSeedsTheGeneratorFromTheLowWordOfTheTickCount) {
    host->SetNow(0x0001ABCD);
    OpenSaverWindow();
    ASSERT_EQ(record.starts.size(), 1u);
    EXPECT_EQ(record.starts[0].firstRand, FirstRandAfter(0xABCD));
}

TEST_F(Skeleton, ASecondEraseRestartsWithFreshSettingsOneTimerAndOneDeviceContext) {
    const HWND window = OpenSaverWindow();
    EXPECT_EQ(zarvo::CountLiveObjects().deviceContexts, 1u);
    EXPECT_EQ(zarvo::CountLiveObjects().timers, 1u);

    WriteSetting(recording::kSection, "Marker", "7");
    host->SetNow(0x00025555);
    EXPECT_EQ(SendMessage(window, WM_ERASEBKGND, 0, 0), 0);

    EXPECT_EQ(record.calls, (std::vector<std::string>{"settings", "start", "settings", "start"}));
    ASSERT_EQ(record.starts.size(), 2u);
    EXPECT_EQ(record.starts[0].marker, 0u);
    EXPECT_EQ(record.starts[1].marker, 7u) << "settings are read again at every start";
    EXPECT_EQ(record.starts[1].firstRand, FirstRandAfter(0x5555)) << "and the generator seeded again";
    // The context of the first start is kept: the saver's palette is selected into it.
    EXPECT_EQ(record.starts[1].saverDC, record.starts[0].saverDC);
    EXPECT_EQ(zarvo::CountLiveObjects().deviceContexts, 1u);
    EXPECT_EQ(zarvo::CountLiveObjects().timers, 1u);

    // The one SaverStop leaves no device context and no timer.
    DestroyWindow(window);
    EXPECT_EQ(record.calls.back(), "stop");
    EXPECT_EQ(zarvo::CountLiveObjects().deviceContexts, 0u);
    EXPECT_EQ(zarvo::CountLiveObjects().timers, 0u);
}

// Preparing the device for another window gives back the context held for the first one.
TEST_F(Skeleton, PreparingAnotherWindowReleasesTheContextOfTheFirst) {
    const HWND first = OpenSaverWindow();
    const HWND second = CreateWindow("WindowsScreenSaverClass", "", WS_POPUP, 0, 0, 100, 50, 0, 0, instance, nullptr);
    ASSERT_NE(second, 0);
    PrepareSaverDevice(second);
    EXPECT_EQ(drawWindow, second);
    EXPECT_EQ(clientWidth, 100);
    EXPECT_EQ(zarvo::CountLiveObjects().deviceContexts, 1u);
    PrepareSaverDevice(first);
    EXPECT_EQ(zarvo::CountLiveObjects().deviceContexts, 1u);
}

TEST_F(Skeleton, WithoutATimerTheSaverShowsItsStartAndIsNeverStepped) {
    host->FailCall(FaultPoint::SetTimer);
    host->Script({Key(2000, VK_SPACE)});
    EXPECT_EQ(Run("/s"), 0);
    EXPECT_EQ(record.calls, (std::vector<std::string>{"settings", "start"})) << "no SaverStop without a timer";
    EXPECT_EQ(record.steps, 0);
    EXPECT_EQ(zarvo::CountLiveObjects().windows, 0u);
}

}  // namespace
