// A whole run of the program as its main starts it: "/s" on the headless host, drawing until a
// scripted key ends it with exit code 0, the screen black and nothing left behind.
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "moire_fixture.h"
#include "nothing_left.h"
#include "pictures.h"
#include "resources.h"
#include "private_profile_folder.h"

namespace {

TEST(MoireRun, ASaverRunDrawsUntilAKeyAndEndsWithExitCodeZero) {
    const PrivateProfileFolder folder("moire-run");
    auto& host = zarvo::host::InstallHeadless({.width = 160, .height = 100, .startTick = 1000});
    zarvo::ResetPlatform();
    ResetShellState();
    // The first pass covers the screen in blocks within its first 35 steps (seven ticks); a
    // whole picture of 100 rows takes 7 + 13 + 100 steps.
    bool covered = false;
    std::vector<uint8_t> lastFrame;
    host.OnFrame([&](const zarvo::host::Frame& frame) {
        lastFrame.assign(frame.pixels8.begin(), frame.pixels8.end());
        bool all = true;
        for (uint8_t entry : frame.pixels8) all = all && entry >= kFirstAnimatedEntry && entry <= 244;
        covered = covered || all;
    });
    host.Script({{.tick = 6000, .event = {.kind = zarvo::host::EventKind::KeyDown, .vk = VK_SPACE, .ch = ' '}}});

    char program[] = "moire";
    char run[] = "/s";
    char* argv[] = {program, run, nullptr};
    EXPECT_EQ(zarvo::RunProgram(2, argv, moireProgram), 0);

    EXPECT_TRUE(covered);
    EXPECT_GE(GetTickCount(), 6000u);
    zarvo::gdi::PresentIfDirty();
    EXPECT_TRUE(
        test_pictures::SamePicture("moire-stopped", 160, 100, lastFrame, std::vector<uint8_t>(160 * 100, kBlack)));
    EXPECT_EQ(patternProgress.buffersAllocated, 0);
    ExpectNothingLeft();
    zarvo::ResetPlatform();
}

}  // namespace
