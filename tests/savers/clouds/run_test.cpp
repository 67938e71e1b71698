// A whole run of the program in saver mode on the headless host, ended by a key.
#include "plasma_fixture.h"
#include "resources.h"

namespace {

TEST(PlasmaRun, SaverModeShowsThePlasmaUntilAKeyAndEndsWithExitCode0) {
    auto& host = zarvo::host::InstallHeadless({.width = 320, .height = 240, .startTick = 1000});
    zarvo::ResetPlatform();
    uint32_t plasmaFrames = 0;
    uint32_t lastFrameTick = 0;
    std::vector<uint8_t> lastFrame;
    host.OnFrame([&](const zarvo::host::Frame& frame) {
        lastFrame.assign(frame.pixels8.begin(), frame.pixels8.end());
        lastFrameTick = frame.tick;
        // Palette entries 0..234 of the realised animated palette are system indices 10..244.
        for (uint8_t pixel : frame.pixels8) {
            if (pixel >= 10 && pixel <= 244) {
                ++plasmaFrames;
                break;
            }
        }
    });
    host.Script({{.tick = 9000, .event = {.kind = zarvo::host::EventKind::KeyDown, .vk = VK_SPACE, .ch = ' '}}});

    char commandLine[] = "/s";
    const HINSTANCE instance = zarvo::CreateInstance(cloudsProgram);
    EXPECT_EQ(WinMain(instance, 0, commandLine, SW_SHOWNORMAL), 0);

    EXPECT_GT(plasmaFrames, 0u);
    zarvo::gdi::PresentIfDirty();
    EXPECT_GE(lastFrameTick, 9000u);
    EXPECT_EQ(lastFrame, std::vector<uint8_t>(lastFrame.size(), 0));  // the stop leaves it black
    EXPECT_EQ(buffersAllocated, 0);
    const zarvo::LiveObjects live = zarvo::CountLiveObjects();
    EXPECT_EQ(live.windows, 0u);
    EXPECT_EQ(live.deviceContexts, 0u);
    EXPECT_EQ(live.globalBlocks, 0u);
    EXPECT_EQ(live.localBlocks, 0u);
    EXPECT_EQ(live.palettes, 0u);
    EXPECT_EQ(live.timers, 0u);
    zarvo::ResetPlatform();
}

}  // namespace
