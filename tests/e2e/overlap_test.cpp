// Windows that keep their own pixels on a real X server: a window above a full-screen one that
// animates stays intact, and the screen shows both.
#include "saver_fixture.h"

#include "waiting.h"

namespace e2e {
namespace {

constexpr milliseconds kDrawBound = Scaled(milliseconds{2000});
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;
constexpr int kWidth = 1280;

bool InSmallWindow(int x, int y) { return x >= 100 && x < 300 && y >= 100 && y < 220; }

TEST_F(SaverOnX, AWindowAboveAnAnimatingOneKeepsItsPixels) {
    pid_t program = Spawn({ZARVO_E2E_OVERLAP_PROGRAM, "/s"}, {.environment = x.Environment()});
    ASSERT_GT(program, 0);
    started.push_back(program);
    ASSERT_TRUE(WaitUntilDrawn(x.root(), kDrawBound)) << "the screen stayed black";
    // The lower window animates: its colour is looked at until both of them were seen.
    bool sawRed = false, sawBlue = false;
    const bool animated = WaitUntil(
        [&] {
            const std::vector<uint32_t> picture = x.Screen();
            sawRed = sawRed || (!picture.empty() && picture[400 * kWidth + 640] == kRed);
            sawBlue = sawBlue || (!picture.empty() && picture[400 * kWidth + 640] == kBlue);
            return sawRed && sawBlue;
        },
        kDrawBound);
    EXPECT_TRUE(animated) << "the lower window did not animate";

    std::vector<uint32_t> picture = x.Screen();
    size_t notGreen = 0, notLower = 0;
    for (size_t i = 0; i < picture.size(); ++i) {
        const int px = static_cast<int>(i % kWidth), py = static_cast<int>(i / kWidth);
        if (InSmallWindow(px, py)) notGreen += picture[i] != kGreen;
        else notLower += picture[i] != kRed && picture[i] != kBlue;
    }
    EXPECT_EQ(notGreen, 0u) << "pixels of the upper window that are not its green";
    EXPECT_EQ(notLower, 0u) << "pixels around it that are not the lower window's red or blue";
}

}  // namespace
}  // namespace e2e
