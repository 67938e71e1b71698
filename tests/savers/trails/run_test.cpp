// A whole run of "trails /s" on the headless host, in-process: it draws until a key closes it
// and leaves nothing behind.
#include "nothing_left.h"
#include "trails_fixture.h"

namespace trails_test {
namespace {

using zarvo::host::DeviceKind;
using zarvo::host::EventKind;

class CyclicRun : public TrailsTest {};

TEST_F(CyclicRun, RunsUntilAKeyAndExitsWithZeroOnEveryDevice) {
    for (DeviceKind device : {DeviceKind::Palette8, DeviceKind::TrueColour24, DeviceKind::Vga4}) {
        SCOPED_TRACE(static_cast<int>(device));
        UseHost({.width = 320, .height = 200, .device = device});
        uint32_t drawnFrames = 0;
        host->OnFrame([&](const zarvo::host::Frame& frame) {
            bool drawn = false;
            for (uint8_t p : frame.pixels8) drawn = drawn || p != 0;
            for (uint32_t p : frame.rgb32) drawn = drawn || p != 0;
            drawnFrames += drawn ? 1 : 0;
        });
        host->QuitAt(60000);  // only should the key fail to end the run
        host->Script({{.tick = 6000, .event = {.kind = EventKind::KeyDown, .vk = VK_SPACE, .ch = ' '}}});

        char program[] = "trails";
        char runSwitch[] = "/s";
        char* argv[] = {program, runSwitch, nullptr};
        EXPECT_EQ(zarvo::RunProgram(2, argv, trailsProgram), 0);

        EXPECT_GT(drawnFrames, 10u);
        EXPECT_LT(host->Now(), 7000u) << "the key ended the run";
        ExpectNothingLeft();
    }
}

}  // namespace
}  // namespace trails_test
