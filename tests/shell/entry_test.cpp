// WinMain: the run mode from the window's creation to the end of the loop, the setup mode, the
// second instance, and the help hook's life.
#include <gtest/gtest.h>

#include "shell_fixture.h"

using zarvo::kernel::FaultPoint;

namespace {

using namespace shell_test;
using recording::record;

using Entry = ShellTest;

// Follows one complete run: what the window looks like while it is up, the order of the saver's
// calls, what SaverStart was given, and what is left afterwards.
TEST_F(Entry, RunModeRunsTheSaverInAFullScreenTopmostWindowUntilAKey) {
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT rect{};
    // The window is gone once Run returns, so its styles and rectangle are copied during the first
    // animation step.
    record.onStep = [&](int32_t step) {
        if (step != 1) return;
        style = static_cast<DWORD>(GetWindowLong(saverWindow, GWL_STYLE));
        exStyle = static_cast<DWORD>(GetWindowLong(saverWindow, GWL_EXSTYLE));
        GetWindowRect(saverWindow, &rect);
    };
    host->Script({Key(2000, VK_SPACE)});

    EXPECT_EQ(Run("/s"), 0);

    EXPECT_EQ(record.calls, (std::vector<std::string>{"settings", "start", "stop"}));
    EXPECT_EQ(record.stopTick, 2000u) << "the key ends the saver";
    EXPECT_GT(record.steps, 0);
    // Compared for equality, so that a caption, a border or any other extra style bit fails the
    // test.
    EXPECT_EQ(style, WS_POPUP | WS_VISIBLE);
    EXPECT_NE(exStyle & WS_EX_TOPMOST, 0u);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, 640);
    EXPECT_EQ(rect.bottom, 480);

    // What the start sequence handed to SaverStart.
    ASSERT_EQ(record.starts.size(), 1u);
    const recording::StartSeen& start = record.starts[0];
    EXPECT_EQ(start.drawWindow, saverWindow);
    EXPECT_NE(start.saverDC, 0);
    EXPECT_EQ(start.clientWidth, 640);
    EXPECT_EQ(start.clientHeight, 480);
    EXPECT_STREQ(start.protectedKeyName, "PWProtected");
    EXPECT_EQ(start.frameTimer, 0u) << "the frame timer is made after SaverStart";
    EXPECT_EQ(start.liveTimers, 0u);

    // Nothing is left behind: window, device contexts, timer, procedure instances.
    const zarvo::LiveObjects live = zarvo::CountLiveObjects();
    EXPECT_EQ(live.windows, 0u);
    EXPECT_EQ(live.deviceContexts, 0u);
    EXPECT_EQ(live.timers, 0u);
    EXPECT_EQ(live.procInstances, 0u);
}

// The exit code tells the modes apart: 0 after a run, 1 after the setup dialog was asked for.
TEST_F(Entry, TheCommandLineChoosesRunOrSetupMode) {
    struct Case {
        const char* cmdLine;
        bool runs;
    };
    const Case cases[] = {{"/s", true}, {"-S", true}, {"s", true},       {"/c", false},
                          {"C", false}, {"", false},  {"/s:123", false}, {"/x", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cmdLine);
        // Without this, the recorded starts and the call counts checked below would include those
        // of earlier cases.
        StartAfresh();
        const int16_t exitCode = Run(c.cmdLine);
        if (c.runs) {
            EXPECT_EQ(exitCode, 0);
            EXPECT_EQ(record.starts.size(), 1u);
            EXPECT_EQ(host->CallCount(FaultPoint::DialogBox), 0u);
        } else {
            // The setup dialog was asked for; its result does not count.
            EXPECT_EQ(exitCode, 1);
            EXPECT_TRUE(record.calls.empty());
            EXPECT_EQ(host->CallCount(FaultPoint::DialogBox), 1u);
            // No timer is ever asked for in setup mode, so the animation is not even prepared.
            EXPECT_EQ(host->CallCount(FaultPoint::SetTimer), 0u);
        }
        EXPECT_EQ(zarvo::CountLiveObjects().procInstances, 0u);
    }
}

TEST_F(Entry, SetupModeEndsWithZeroWithoutItsProcedureInstance) {
    // The hook's procedure instance is the first one made, the setup dialog's the second.
    host->FailCall(FaultPoint::MakeProcInstance, 2);
    // 0 instead of the 1 that setup mode otherwise returns, because the dialog was never asked
    // for. The hook's instance was made and still has to be freed.
    EXPECT_EQ(Run("/c"), 0);
    EXPECT_EQ(host->CallCount(FaultPoint::DialogBox), 0u);
    EXPECT_EQ(zarvo::CountLiveObjects().procInstances, 0u);
}

// A nonzero previous instance ends run mode before the settings are read or a timer is made, and
// no window or procedure instance is left over.
TEST_F(Entry, ASecondInstanceInRunModeEndsAtOnce) {
    EXPECT_EQ(Run("/s", /*prevInstance=*/1), 0);
    EXPECT_TRUE(record.calls.empty());
    EXPECT_EQ(host->CallCount(FaultPoint::SetTimer), 0u);
    const zarvo::LiveObjects live = zarvo::CountLiveObjects();
    EXPECT_EQ(live.windows, 0u);
    EXPECT_EQ(live.procInstances, 0u);
}

TEST_F(Entry, TheHelpHookWatchesTheRunAndIsRemovedAfterIt) {
    BOOL consumedWhileRunning = FALSE;
    record.onStep = [&](int32_t step) {
        if (step != 1) return;
        MSG f1 = {saverWindow, WM_KEYDOWN, VK_F1, 0, 0, {0, 0}};
        // CallMsgFilter offers the message to the hook as a dialog's loop would, so no dialog is
        // needed. TRUE means that the hook took the F1.
        consumedWhileRunning = CallMsgFilter(&f1, MSGF_DIALOGBOX);
    };
    host->Script({Key(2000, VK_SPACE)});
    EXPECT_EQ(Run("/s"), 0);

    EXPECT_TRUE(consumedWhileRunning);
    // The registered message is named after the saver's section.
    EXPECT_EQ(helpMessage, RegisterWindowMessage("SCREEN SAVER.TEST"));
    MSG f1 = {0, WM_KEYDOWN, VK_F1, 0, 0, {0, 0}};
    // FALSE now, as no hook is left to take the key.
    EXPECT_FALSE(CallMsgFilter(&f1, MSGF_DIALOGBOX));
    EXPECT_EQ(zarvo::CountLiveObjects().procInstances, 0u);
}

// The help key is optional: if either step of setting it up fails, F1 passes unfiltered and the
// saver runs and ends as usual.
TEST_F(Entry, WithoutARegisteredMessageOrAHookInstanceThereIsNoHookAndTheSaverRuns) {
    struct Case {
        FaultPoint failing;
        uint32_t nth;
    };
    // The 1 fails only the first procedure instance, which is the hook's.
    const Case cases[] = {{FaultPoint::RegisterWindowMessage, 0}, {FaultPoint::MakeProcInstance, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(zarvo::kernel::FaultName(c.failing));
        StartAfresh();
        host->FailCall(c.failing, c.nth);
        // Starts as TRUE, so the test also fails if the first step never comes.
        BOOL consumed = TRUE;
        record.onStep = [&](int32_t step) {
            if (step != 1) return;
            MSG f1 = {saverWindow, WM_KEYDOWN, VK_F1, 0, 0, {0, 0}};
            consumed = CallMsgFilter(&f1, MSGF_DIALOGBOX);
        };
        host->Script({Key(2000, VK_SPACE)});

        EXPECT_EQ(Run("/s"), 0);
        EXPECT_FALSE(consumed);
        EXPECT_EQ(record.stopTick, 2000u);
        EXPECT_EQ(zarvo::CountLiveObjects().procInstances, 0u);
    }
}

}  // namespace
