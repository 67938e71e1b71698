// "/s" on a real X server: the saver covers the screen, animates, and ends as the user and the
// screen-saver runners expect.
#include <signal.h>
#include <sys/wait.h>

#include <thread>

#include "saver_fixture.h"

namespace e2e {
namespace {

constexpr milliseconds kDrawBound{2000};
constexpr milliseconds kEndBound{1000};

bool ExitedCleanly(const std::optional<int>& status) { return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0; }

class RunMode : public SaverOnX, public testing::WithParamInterface<bool> {};

TEST_P(RunMode, CoversTheScreenAnimatesAndEndsOnAKeyWithOrWithoutStandardStreams) {
    pid_t saver = Start({"/s"}, {}, GetParam());
    ASSERT_TRUE(WaitUntilDrawn(x.root(), kDrawBound)) << "the screen stayed black";
    std::vector<uint32_t> before = x.Screen();
    std::this_thread::sleep_for(milliseconds(1000));
    EXPECT_NE(x.Screen(), before) << "the picture did not change in a second";

    ASSERT_TRUE(x.Key("space"));
    std::optional<int> status = WaitFor(saver, kEndBound);
    EXPECT_TRUE(ExitedCleanly(status)) << Describe(status);
}

INSTANTIATE_TEST_SUITE_P(Streams, RunMode, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Closed" : "Open"; });

TEST_F(SaverOnX, SmallPointerMovementsKeepTheSaverALargeOneEndsIt) {
    pid_t saver = Start({"/s"});
    ASSERT_TRUE(WaitUntilDrawn(x.root(), kDrawBound));
    // Back and forth by 2 pixels: never more than 3 from the reference, wherever it was taken.
    for (int dx : {2, -2, 2, -2}) {
        ASSERT_TRUE(x.MovePointerBy(dx, 0));
        std::this_thread::sleep_for(milliseconds(150));
    }
    EXPECT_FALSE(WaitFor(saver, milliseconds(300))) << "a 2-pixel movement ended the saver";

    ASSERT_TRUE(x.MovePointerBy(10, 0));
    std::optional<int> status = WaitFor(saver, kEndBound);
    EXPECT_TRUE(ExitedCleanly(status)) << Describe(status);
}

TEST_F(SaverOnX, PointerInTheBottomRightCornerEndsTheSaverAtOnceWithoutAWindow) {
    ASSERT_TRUE(x.MovePointerTo(1279, 719));
    NewWindows();
    pid_t saver = Start({"/s"});
    std::optional<int> status = WaitFor(saver, kEndBound);
    EXPECT_TRUE(ExitedCleanly(status)) << Describe(status);
    EXPECT_EQ(NewWindows(), 0);
    EXPECT_TRUE(AllBlack(x.Screen()));
}

TEST_F(SaverOnX, ASecondInstanceEndsAtOnceWhileTheFirstRuns) {
    pid_t first = Start({"/s"});
    ASSERT_TRUE(WaitUntilDrawn(x.root(), kDrawBound));
    NewWindows();
    pid_t second = Start({"/s"});
    std::optional<int> status = WaitFor(second, kEndBound);
    EXPECT_TRUE(ExitedCleanly(status)) << Describe(status);
    EXPECT_EQ(NewWindows(), 0);
    EXPECT_FALSE(WaitFor(first, milliseconds(0))) << "the first instance ended";
}

class QuitSignal : public SaverOnX, public testing::WithParamInterface<int> {};

TEST_P(QuitSignal, EndsTheSaverPromptlyAndTheProcessDiesOfIt) {
    pid_t saver = Start({"/s"});
    ASSERT_TRUE(WaitUntilDrawn(x.root(), kDrawBound));
    ASSERT_EQ(kill(saver, GetParam()), 0);
    std::optional<int> status = WaitFor(saver, kEndBound);
    ASSERT_TRUE(status) << "still running a second after the signal";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == GetParam()) << Describe(status);
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignal, testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) { return info.param == SIGTERM ? "Term" : "Int"; });

}  // namespace
}  // namespace e2e
