// The saver behind its window procedure: a whole run in saver mode ended by a key, and a restart
// by a second erase of the window.
#include "nothing_left.h"
#include "pictures.h"
#include "plasma_fixture.h"
#include "resources.h"

namespace {

class PlasmaRun : public PlasmaTest {
protected:
    void SetUp() override {
        SetUpScreen(320, 240);
        ReleaseDC(drawWindow, saverDC);
        saverDC = 0;
        drawWindow = 0;
    }
};

TEST_F(PlasmaRun, SaverModeShowsThePlasmaUntilAKeyAndEndsWithExitCode0) {
    uint32_t plasmaFrames = 0;
    uint32_t lastFrameTick = 0;
    host->OnFrame([&](const zarvo::host::Frame& frame) {
        screen.assign(frame.pixels8.begin(), frame.pixels8.end());
        lastFrameTick = frame.tick;
        // Palette entries 0..234 of the realised animated palette are system indices 10..244.
        for (uint8_t pixel : frame.pixels8) {
            if (pixel >= 10 && pixel <= 244) {
                ++plasmaFrames;
                break;
            }
        }
    });
    host->Script({{.tick = 9000, .event = {.kind = zarvo::host::EventKind::KeyDown, .vk = VK_SPACE, .ch = ' '}}});

    char commandLine[] = "/s";
    const HINSTANCE instance = zarvo::CreateInstance(cloudsProgram);
    EXPECT_EQ(WinMain(instance, 0, commandLine, SW_SHOWNORMAL), 0);

    EXPECT_GT(plasmaFrames, 0u);
    zarvo::gdi::PresentIfDirty();
    EXPECT_GE(lastFrameTick, 9000u);
    // The stop leaves it black.
    EXPECT_TRUE(test_pictures::SamePicture("clouds-stopped", 320, 240, screen, std::vector<uint8_t>(320 * 240, 0)));
    EXPECT_EQ(buffersAllocated, 0);
    ExpectNothingLeft();
}

TEST_F(PlasmaRun, ASecondEraseStartsANewPictureInTheSameAnimatedPalette) {
    hInstance = zarvo::CreateInstance(cloudsProgram);
    LoadShellStrings();
    ASSERT_TRUE(InitSaverWindow(hInstance, 0));  // its first erase starts the saver
    SendMessage(saverWindow, WM_TIMER, 0, 0);
    const PaletteCycler* cycler = plasmaCycler;

    SendMessage(saverWindow, WM_ERASEBKGND, 0, 0);
    EXPECT_EQ(plasmaCycler, cycler);
    EXPECT_EQ(plasmaCycler->hdc, saverDC);
    EXPECT_TRUE(
        test_pictures::SamePicture("clouds-erased", 320, 240, ShownScreen(), std::vector<uint8_t>(320 * 240, 0)));

    host->SetNow(1000 + 2001);
    const std::vector<uint8_t> picture = ExpectedScreen();
    SendMessage(saverWindow, WM_TIMER, 0, 0);
    EXPECT_TRUE(test_pictures::SamePicture("clouds-picture", 320, 240, ShownScreen(), picture));
    EXPECT_NE(plasmaCycler->paletteDevice, 0);

    DestroyWindow(saverWindow);
    ExpectNothingLeft();
}

}  // namespace
