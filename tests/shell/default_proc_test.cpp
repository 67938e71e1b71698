// The saver window's default handling: what starts a close attempt, what the attempt does with
// and without password protection, and the messages the window refuses.
#include <gtest/gtest.h>

#include <tuple>

#include "shell_fixture.h"

using zarvo::kernel::FaultPoint;

namespace {

using namespace shell_test;
using recording::record;

using DefaultProc = ShellTest;

// Each case runs the whole saver through Run and reads the result from the tick at which SaverStop
// was recorded. No password protection is set, so an accepted input closes the saver at that
// input's own tick, while a refused one leaves it running until the host quits at kQuitTick.
TEST_F(DefaultProc, TheseInputsEndAnUnprotectedSaver) {
    struct Case {
        const char* what;
        std::vector<ScriptedEvent> script;
        uint32_t closesAt;  // kQuitTick: the saver ran until the host ended it
    };
    // The distances along both axes from the reference are added, and a sum of 4 is enough: 2 + 1
    // = 3 keeps the saver running, 2 + 2 and 4 + 0 end it. The small steps show that a movement
    // below the limit leaves the reference alone: 101, 101 is 2 away and 102, 102 is 4 away from
    // 100, 100, although each step is only 2.
    const Case cases[] = {
        {"the first movement only takes the reference", {Move(2000, 400, 400)}, kQuitTick},
        {"2 right and 1 down is not enough", {Move(2000, 100, 100), Move(2100, 102, 101)}, kQuitTick},
        {"2 right and 2 down", {Move(2000, 100, 100), Move(2100, 102, 102)}, 2100},
        {"4 left", {Move(2000, 100, 100), Move(2100, 96, 100)}, 2100},
        {"small steps add up from the reference",
         {Move(2000, 100, 100), Move(2100, 101, 101), Move(2200, 102, 102)},
         2200},
        {"a key", {Key(2000, 'A')}, 2000},
        {"Alt+F4's key press", {{2000, {.kind = EventKind::KeyDown, .vk = VK_F4, .alt = true}}}, 2000},
        {"a left click", {Click(2000, 0, 50, 50)}, 2000},
        {"a right click", {Click(2000, 1, 50, 50)}, 2000},
        {"a middle click", {Click(2000, 2, 50, 50)}, 2000},
        {"losing the focus before any reference", {FocusLost(2000)}, kQuitTick},
        {"losing the focus at the reference", {Move(2000, 100, 100), FocusLost(2100)}, kQuitTick},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAfresh();
        host->Script(c.script);
        EXPECT_EQ(Run("/s"), 0);
        EXPECT_EQ(record.stopTick, c.closesAt);
        EXPECT_EQ(host->CallCount(FaultPoint::DialogBox), 0u) << "no password is asked";
    }
}

// Losing the activation is judged by the cursor's distance from the reference, as a movement is.
// The messages are sent straight to the window instead of being scripted, so closeInProgress can
// be read before the loop handles the posted WM_CLOSE.
TEST_F(DefaultProc, DeactivationFarFromTheReferenceStartsTheCloseAttempt) {
    struct Case {
        UINT message;
        WPARAM wParam;
        int16_t x, y;  // the cursor when the message comes; the reference is at 100, 100
        bool closes;
    };
    // The closing cases are 4 + 0 and 3 + 1 away, the others that lose the activation 2 + 1 and 0.
    // The last two are 200 away and still do nothing, because their wParam says the window is
    // being activated.
    const Case cases[] = {
        {WM_ACTIVATE, WA_INACTIVE, 104, 100, true}, {WM_ACTIVATE, WA_INACTIVE, 102, 101, false},
        {WM_ACTIVATEAPP, 0, 97, 99, true},          {WM_ACTIVATEAPP, 0, 100, 100, false},
        {WM_ACTIVATE, WA_ACTIVE, 200, 200, false},  {WM_ACTIVATEAPP, 1, 200, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.message << " " << c.wParam << " at " << c.x << "," << c.y);
        StartAfresh();
        const HWND window = OpenSaverWindow();
        host->SetCursorPos({100, 100});
        // The first movement takes the reference at 100, 100. Its lParam is 0, so the position has
        // to come from the cursor itself.
        SendMessage(window, WM_MOUSEMOVE, 0, 0);
        ASSERT_TRUE(cursorLatched);
        host->SetCursorPos({c.x, c.y});
        SendMessage(window, c.message, c.wParam, 0);
        EXPECT_EQ(closeInProgress, c.closes ? 1 : 0);
        // A passed attempt posted WM_CLOSE, which ends the loop at once.
        Pump();
        // No input is scripted here, so the clock has not moved when the posted WM_CLOSE is
        // handled, and the saver stops at kStartTick.
        EXPECT_EQ(record.stopTick, c.closes ? kStartTick : kQuitTick);
    }
}

// A click that starts a close attempt also moves the cursor by one pixel on each axis where there
// is room. The click's lParam is 0, so the starting point is the cursor's position and not the one
// in the message.
TEST_F(DefaultProc, AClickNudgesTheCursorOneUpAndOneAside) {
    struct Case {
        int16_t x, y;
        int32_t endX, endY;
    };
    // On the 640 by 480 screen the last column is 639 and the last row 479. From 100, 100 the
    // cursor goes right to 101 and up to 99; in row 0 there is no room above, so 0, 0 only goes
    // right to 1, 0.
    const Case cases[] = {
        {100, 100, 101, 99},
        {639, 479, 638, 478},  // the corner: the cursor could move on neither axis, so it goes left
        {639, 100, 639, 99},   // the right edge alone: it stays at the edge
        {100, 479, 101, 478},
        {0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        StartAfresh();
        const HWND window = OpenSaverWindow();
        host->SetCursorPos({c.x, c.y});
        SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        EXPECT_EQ(host->CursorPos().x, c.endX);
        EXPECT_EQ(host->CursorPos().y, c.endY);
        // The flag is still set because an unprotected attempt succeeds, and nothing has pumped
        // the WM_CLOSE it posted.
        EXPECT_EQ(closeInProgress, 1);
    }
}

TEST_F(DefaultProc, TheWindowRefusesSystemCommandsThatWouldCloseItOrStartAnotherSaver) {
    const HWND window = OpenSaverWindow();
    EXPECT_EQ(SendMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0), 0);
    // For WM_SYSCOMMAND the system uses the low four bits of wParam itself, so the command has to
    // be compared without them. SC_CLOSE and SC_SCREENSAVE are therefore sent both plain and with
    // such bits set.
    EXPECT_EQ(SendMessage(window, WM_SYSCOMMAND, SC_SCREENSAVE, 0), 0);
    // With the system's low bits set too: closing here would skip the password.
    EXPECT_EQ(SendMessage(window, WM_SYSCOMMAND, SC_CLOSE | 0x0002, 0), 0);
    EXPECT_EQ(SendMessage(window, WM_SYSCOMMAND, SC_SCREENSAVE | 0x000F, 0), 0);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(closeInProgress, 0);

    // Double-clicks and key releases are no close triggers.
    SendMessage(window, WM_LBUTTONDBLCLK, 0, 0);
    SendMessage(window, WM_KEYUP, 'A', 0);
    EXPECT_EQ(closeInProgress, 0);

    // It stays active, except while a close attempt lets the prompt take the activation.
    EXPECT_EQ(SendMessage(window, WM_NCACTIVATE, FALSE, 0), 0);
    EXPECT_NE(SendMessage(window, WM_NCACTIVATE, TRUE, 0), 0);
    // Set by hand to stand for an attempt under way, without opening a prompt.
    closeInProgress = 1;
    EXPECT_NE(SendMessage(window, WM_NCACTIVATE, FALSE, 0), 0);
}

TEST_F(DefaultProc, TheCursorIsHiddenOverTheSaver) {
    host->Script({Move(2000, 100, 100)});
    // Starts as true so that the test fails if no animation step comes after tick 2000. The single
    // movement only takes the reference and does not end the saver.
    bool shownWhileRunning = true;
    record.onStep = [&](int32_t) {
        if (GetTickCount() > 2000) shownWhileRunning = host->CursorShown();
    };
    Run("/s");
    EXPECT_FALSE(shownWhileRunning);
}

TEST_F(DefaultProc, ProtectionIsReadFromTheSaversOwnSection) {
    struct Case {
        const char* value;  // nullptr: no "PWProtected" key
        bool asks;
    };
    // The number at the start of the value decides: "2x" counts as 2 and asks, while "abc" and the
    // empty value have no number and do not.
    const Case cases[] = {{nullptr, false}, {"0", false},    {"", false},  {"abc", false}, {"1", true},
                          {"7", true},      {"65535", true}, {"2x", true}, {"-1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(missing)");
        StartAfresh();
        if (c.value != nullptr) WriteSetting(recording::kSection, "PWProtected", c.value);
        // The switch of another saver's section does not count.
        WriteSetting("Screen Saver.Other", "PWProtected", "1");
        const HWND window = OpenSaverWindow();
        // The failed call is still counted, so the count tells whether a password was asked for
        // without a modal loop having to be answered.
        host->FailCall(FaultPoint::DialogBox);
        SendMessage(window, WM_KEYDOWN, 'A', 0);
        EXPECT_EQ(host->CallCount(FaultPoint::DialogBox), c.asks ? 1u : 0u);
        // The prompt cannot be made here, which counts as a wrong password: the saver goes on.
        EXPECT_EQ(closeInProgress, c.asks ? 0 : 1);
        // The prompt's procedure instance has to be freed even when the dialog could not be made.
        EXPECT_EQ(zarvo::CountLiveObjects().procInstances, 0u);
    }
}

// A command line's -pwprotected stands in front of the file, either way, for this run.
TEST_F(DefaultProc, ProtectionGivenForThisRunWinsOverTheFile) {
    // The first element names std::tuple and so fixes the list's element type, to which the second
    // braced element is converted. In both passes the stored and the given value disagree, so the
    // outcome shows which one was used.
    for (const auto& [stored, given, asks] : {std::tuple{"1", 0u, false}, {"0", 1u, true}}) {
        SCOPED_TRACE(given);
        StartAfresh();
        WriteSetting(recording::kSection, "PWProtected", stored);
        ASSERT_TRUE(OverrideSaverSetting("pwprotected", given));
        const HWND window = OpenSaverWindow();
        host->FailCall(FaultPoint::DialogBox);
        SendMessage(window, WM_KEYDOWN, 'A', 0);
        EXPECT_EQ(host->CallCount(FaultPoint::DialogBox), asks ? 1u : 0u);
        // The override is dropped inside the pass, so that it cannot reach the next case or a
        // later test.
        ClearSaverSettingOverrides();
    }
}

TEST_F(DefaultProc, AFailedPromptLeavesTheSaverRunningAndTheNextInputTriesAgain) {
    WriteSetting(recording::kSection, "PWProtected", "1");
    host->FailCall(FaultPoint::DialogBox);
    host->Script({Key(2000, 'A'), Click(3000, 0, 50, 50)});
    // Steps are counted only after the click at 3000, the second failed attempt, which shows that
    // the animation goes on and not just that the window survives.
    int32_t stepsAfterLastTry = 0;
    record.onStep = [&](int32_t) {
        if (GetTickCount() > 3000) ++stepsAfterLastTry;
    };
    EXPECT_EQ(Run("/s"), 0);
    EXPECT_EQ(host->CallCount(FaultPoint::DialogBox), 2u);
    EXPECT_EQ(record.stopTick, kQuitTick);
    EXPECT_GT(stepsAfterLastTry, 0);
}

TEST_F(DefaultProc, AFailedAttemptFromAMovementTakesANewReference) {
    WriteSetting(recording::kSection, "PWProtected", "1");
    const HWND window = OpenSaverWindow();
    host->FailCall(FaultPoint::DialogBox);
    host->SetCursorPos({100, 100});
    SendMessage(window, WM_MOUSEMOVE, 0, 0);
    // 10 to the right is beyond the limit of 4, so the next movement starts an attempt, whose
    // prompt fails.
    host->SetCursorPos({110, 100});
    SendMessage(window, WM_MOUSEMOVE, 0, 0);
    EXPECT_EQ(host->CallCount(FaultPoint::DialogBox), 1u);
    EXPECT_EQ(cursorLatched, 0) << "the next movement only takes a new reference";
    EXPECT_EQ(GetFocus(), window);

    // The cursor has not moved since the failed attempt, and this movement makes 110 the
    // reference. With the old one at 100 it would still be 10 away and would ask again at once.
    SendMessage(window, WM_MOUSEMOVE, 0, 0);
    EXPECT_EQ(latchedCursor.x, 110);
    SendMessage(window, WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(host->CallCount(FaultPoint::DialogBox), 2u);
    EXPECT_EQ(cursorLatched, 1) << "after a key the reference stays";
}

TEST_F(DefaultProc, WithoutAProcedureInstanceForThePromptTheSaverGoesOn) {
    WriteSetting(recording::kSection, "PWProtected", "1");
    const HWND window = OpenSaverWindow();
    // Set only after the window is open, so that the failure meets the instance made for the
    // prompt and none made while opening.
    host->FailCall(FaultPoint::MakeProcInstance);
    SendMessage(window, WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(host->CallCount(FaultPoint::DialogBox), 0u);
    // The flag has to be cleared on this path too, since input is swallowed while it is set and no
    // later key could start an attempt.
    EXPECT_EQ(closeInProgress, 0);
    EXPECT_TRUE(IsWindow(window));
}

TEST_F(DefaultProc, InputDuringACloseAttemptIsSwallowed) {
    WriteSetting(recording::kSection, "PWProtected", "1");
    const HWND window = OpenSaverWindow();
    // As while the prompt is up, or once WM_CLOSE has been posted.
    closeInProgress = 1;
    host->SetCursorPos({100, 100});
    SendMessage(window, WM_MOUSEMOVE, 0, 0);
    // Far from 100, 100, so the WM_MOUSEMOVE at the end of the list would start an attempt if the
    // flag did not hold it back.
    host->SetCursorPos({200, 200});
    for (UINT message : {WM_KEYDOWN, WM_SYSKEYDOWN, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN, WM_MOUSEMOVE}) {
        EXPECT_EQ(SendMessage(window, message, 0, 0), 0) << message;
    }
    EXPECT_EQ(host->CallCount(FaultPoint::DialogBox), 0u);
    EXPECT_EQ(closeInProgress, 1);
}

}  // namespace
