// When pictures are shown: the first one while it grows and when it is complete, every later one
// only once it is complete and its deadline has passed.
#include "plasma_fixture.h"

namespace {

class Animation : public PlasmaTest {
protected:
    void SetUp() override {
        SetUpScreen(640, 480);
        host->SetNow(now);
        ASSERT_TRUE(SaverStart());
    }

    // The timer's pace: five steps, then the clock moves on by 55 ms.
    void RunTimerTick() {
        for (int step = 0; step < 5; ++step) SaverStep();
        now += 55;
        host->SetNow(now);
    }

    // Steps, at the current tick, until the stack is empty.
    void FinishPicture() {
        while (regionStack.count > 0) SaverStep();
    }

    uint32_t now = 5000;
};

TEST_F(Animation, TheFirstPictureIsShownAtTheFirstStepAndThenEvery2000MsWhileItGrows) {
    const std::vector<uint8_t> seedsOnly = ExpectedScreen();
    SaverStep();
    EXPECT_EQ(ShownScreen(), seedsOnly);

    SaverStep();
    host->SetNow(now + 2000);
    SaverStep();
    EXPECT_EQ(ShownScreen(), seedsOnly);  // 2000 ms are not yet later than the deadline
    ASSERT_NE(ExpectedScreen(), seedsOnly);

    host->SetNow(now + 2001);
    const std::vector<uint8_t> grown = ExpectedScreen();  // shown before the step's regions
    SaverStep();
    EXPECT_EQ(ShownScreen(), grown);
    SaverStep();
    EXPECT_EQ(ShownScreen(), grown);
}

TEST_F(Animation, ARegionDroppedForItsSizeUsesUpAStepIteration) {
    // 611669 regions at 512 a step: 1194 full steps and 341 more.
    for (int step = 0; step < 1194; ++step) SaverStep();
    EXPECT_EQ(firstImageDone, 0);
    SaverStep();
    EXPECT_EQ(firstImageDone, 1);
}

TEST_F(Animation, LaterPicturesAreShownOnlyWhenCompleteAndDue) {
    FinishPicture();
    // The first picture is shown as it completes, and counts as due at once.
    const std::vector<uint8_t> first = ExpectedScreen();
    EXPECT_EQ(ShownScreen(), first);
    EXPECT_EQ(firstImageDone, 1);
    EXPECT_EQ(imageExpired, 1);

    // The next step only starts the second picture, due 30 s from now.
    SaverStep();
    EXPECT_EQ(imageDeadline, now + 30000);
    EXPECT_EQ(imageExpired, 0);
    EXPECT_EQ(regionStack.count, 1);
    EXPECT_EQ(PlasmaPoint(320, 240), 0);

    // Complete before its deadline, it stays out of sight, also when the clock moves on.
    host->SetNow(now + 2001);
    FinishPicture();
    for (int step = 0; step < 10; ++step) SaverStep();
    host->SetNow(now + 30000);
    SaverStep();
    EXPECT_EQ(ShownScreen(), first);
    EXPECT_EQ(imageExpired, 0);

    host->SetNow(now + 30001);
    SaverStep();
    const std::vector<uint8_t> second = ExpectedScreen();
    EXPECT_NE(second, first);
    EXPECT_EQ(ShownScreen(), second);
    EXPECT_EQ(imageExpired, 1);

    SaverStep();  // the third picture starts out of sight
    EXPECT_EQ(imageExpired, 0);
    EXPECT_EQ(imageDeadline, now + 30001 + 30000);
    EXPECT_EQ(ShownScreen(), second);
}

TEST_F(Animation, WithImageDuration1ASlowPictureIsShownTheMomentItIsComplete) {
    imageDuration = 1;
    ASSERT_TRUE(SaverStart());
    FinishPicture();
    SaverStep();  // the second picture starts, due in 1 s
    const std::vector<uint8_t> first = ShownScreen();

    // At five steps per 55 ms it needs about 13 s.
    while (regionStack.count > 0) {
        RunTimerTick();
        if (regionStack.count > 0) {
            ASSERT_EQ(ShownScreen(), first);
        }
    }
    EXPECT_GT(now, imageDeadline);
    EXPECT_EQ(imageExpired, 1);
    EXPECT_EQ(ShownScreen(), ExpectedScreen());
}

// The tick count wraps every 49.7 days, and a real clock counts from boot: a run may start past
// 2^31 or just before the wrap, with deadlines set beyond it.
class AnimationAtAnyTick : public PlasmaTest, public testing::WithParamInterface<uint32_t> {};

TEST_P(AnimationAtAnyTick, ShowsTheFirstPictureAtOnceAndLaterOnesOnlyWhenDue) {
    const uint32_t start = GetParam();
    host->SetNow(start);
    ASSERT_TRUE(SaverStart());
    const std::vector<uint8_t> seedsOnly = ExpectedScreen();
    SaverStep();
    EXPECT_EQ(ShownScreen(), seedsOnly);

    // A 64 x 48 picture needs 11 steps; a bounded loop fails rather than hangs.
    for (int step = 0; step < 100 && !imageExpired; ++step) SaverStep();
    ASSERT_EQ(imageExpired, 1);
    SaverStep();  // the second picture starts, due 30 s from now
    for (int step = 0; step < 100; ++step) SaverStep();
    ASSERT_EQ(regionStack.count, 0);
    host->SetNow(start + 29999);
    SaverStep();
    EXPECT_EQ(imageExpired, 0);
    host->SetNow(start + 30001);
    SaverStep();
    EXPECT_EQ(imageExpired, 1);
    EXPECT_EQ(ShownScreen(), ExpectedScreen());
}

INSTANTIATE_TEST_SUITE_P(Plasma, AnimationAtAnyTick, testing::Values(1000u, 0x90000000u, 0xFFFFC000u));

}  // namespace
