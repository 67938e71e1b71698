// The headless host: its clock, its script, its set-up from the environment (the fault plan's
// too) and the frame stream.
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "host/headless/headless_host.h"

using zarvo::kernel::FaultPoint;

namespace user_test {
namespace {

using zarvo::host::Event;
using zarvo::host::EventKind;
using zarvo::host::HeadlessHost;

// Plays the host to its end and pairs each event with the clock at the moment it was taken. The
// inner loop takes everything that is due, then a Wait without a deadline lets the clock jump to
// the next scripted tick. A script that runs out makes that Wait ask to quit, so the list ends in
// Quit even when the script has none.
std::vector<std::pair<uint32_t, Event>> Drain(HeadlessHost& host) {
    std::vector<std::pair<uint32_t, Event>> events;
    Event event;
    // Bounds the number of waits, so a host that never quits gives a wrong list instead of a test
    // that hangs.
    for (int guard = 0; guard < 100; ++guard) {
        while (host.PollEvent(event)) events.push_back({host.Now(), event});
        if (!events.empty() && events.back().second.kind == EventKind::Quit) break;
        host.Wait(false, 0);
    }
    return events;
}

TEST(HeadlessScript, TheTextFormBecomesEventsAtTheirTicks) {
    HeadlessHost host({.startTick = 1000});
    // Entries end at a semicolon or a line break and blanks around them do not count. Numbers may
    // be decimal or hexadecimal. These eleven entries make twelve events, because a click is a
    // press and a release at one tick.
    ASSERT_TRUE(
        host.ScriptText("2000 key 65:a; 2000 keyup 0x41\n 2500 move 10 -3 ;3000 click right 5 6;"
                        "3100 key 115 alt; 3200 key 13:13; 3300 focuslost; 3400 focusgained; 3410 focusgained 0x12;"
                        "3420 wheel -2; 3500 quit"));
    std::vector<std::pair<uint32_t, Event>> events = Drain(host);
    std::vector<std::pair<uint32_t, EventKind>> kinds;
    for (auto& [tick, event] : events) kinds.push_back({tick, event.kind});
    // Entries with the same tick must come out in the order written: at 2000 the press of the key
    // precedes its release.
    EXPECT_EQ(kinds, (std::vector<std::pair<uint32_t, EventKind>>{{2000, EventKind::KeyDown},
                                                                  {2000, EventKind::KeyUp},
                                                                  {2500, EventKind::MouseMove},
                                                                  {3000, EventKind::ButtonDown},
                                                                  {3000, EventKind::ButtonUp},
                                                                  {3100, EventKind::KeyDown},
                                                                  {3200, EventKind::KeyDown},
                                                                  {3300, EventKind::FocusLost},
                                                                  {3400, EventKind::FocusGained},
                                                                  {3410, EventKind::FocusGained},
                                                                  {3420, EventKind::Wheel},
                                                                  {3500, EventKind::Quit}}));
    // Stops here on a wrong count, since the lines below index up to events[10].
    ASSERT_EQ(events.size(), 12u);
    EXPECT_EQ(events[0].second.vk, 'A');
    EXPECT_EQ(events[0].second.ch, 'a');
    EXPECT_EQ(events[1].second.vk, 0x41);
    EXPECT_EQ(events[3].second.button, 1);
    EXPECT_EQ(events[5].second.alt, true);
    // The character after the colon may also be given by its number: 13 becomes a carriage return,
    // while the "a" above stands for itself.
    EXPECT_EQ(events[6].second.ch, '\r');
    EXPECT_EQ(events[8].second.window, 0);
    EXPECT_EQ(events[9].second.window, 0x12) << "the window the display activated";
    EXPECT_EQ(events[10].second.y, -2) << "notches";
    // The pointer follows the script, clamped to the screen.
    EXPECT_EQ(host.CursorPos().x, 5);
    // The click at 3000 is the last entry with a position, so its (5, 6) stands.
    EXPECT_EQ(host.CursorPos().y, 6);
}

// Each bad entry follows a good "50 quit", so a parser that scheduled entries as it read them
// would leave that quit behind.
TEST(HeadlessScript, AMalformedScriptAddsNothing) {
    for (const char* bad : {"x key 65", "100 key", "100 key 300", "100 kye 65", "100 move 1", "100 click 3 1 1",
                            "100 quit now", "100 keyup 65:a", "100 key 65:ab", "100 key 65 ctrl", "-5 quit",
                            "100 wheel", "100 wheel up", "100 focusgained 0", "100 focuslost 3"}) {
        HeadlessHost host({.startTick = 0});
        std::string error;
        EXPECT_FALSE(host.ScriptText(std::string("50 quit; ") + bad, &error)) << bad;
        EXPECT_NE(error.find("malformed"), std::string::npos) << bad;
        Event event;
        // Waiting until 1000 passes tick 50, where the quit would be due. The deadline matters:
        // with an empty script, a wait without one makes the host ask to quit by itself, and the
        // poll below would find that event.
        host.Wait(true, 1000);
        EXPECT_FALSE(host.PollEvent(event)) << bad;  // not even the good first event
    }
}

TEST(HeadlessClock, WaitMovesToTheEarlierOfTheNextEventAndTheDeadline) {
    HeadlessHost host({.startTick = 1000});
    host.Script({{1500, {.kind = EventKind::MouseMove, .x = 1, .y = 1}}});
    // The deadline at 1200 comes before the event at 1500, so the clock stops there; the next
    // wait, until 1900, stops at the event instead.
    host.Wait(true, 1200);
    EXPECT_EQ(host.Now(), 1200u);
    host.Wait(true, 1900);
    EXPECT_EQ(host.Now(), 1500u);
    host.Wait(true, 1900);  // the event is waiting to be taken: no time passes
    EXPECT_EQ(host.Now(), 1500u);
    Event event;
    EXPECT_TRUE(host.PollEvent(event));
    host.Wait(true, 1400);  // a deadline that has passed
    EXPECT_EQ(host.Now(), 1500u);
    host.Wait(false, 0);  // nothing will come: the host asks to quit, without time passing
    EXPECT_EQ(host.Now(), 1500u);
    ASSERT_TRUE(host.PollEvent(event));
    EXPECT_EQ(event.kind, EventKind::Quit);
}

class HeadlessEnvironment : public ::testing::Test {
protected:
    // A variable that a test sets has to be in this list, or its value lives on into the tests
    // that follow in the same process.
    static constexpr std::array kVariables = {"ZARVO_SIZE",   "ZARVO_DEPTH",    "ZARVO_START_TICK",
                                              "ZARVO_CURSOR", "ZARVO_SCRIPT",   "ZARVO_SCRIPT_FILE",
                                              "ZARVO_FAIL",   "ZARVO_END_TICK", "ZARVO_FRAMES"};
    // Also called in the middle of a test, to clear one case's variable before the next case sets
    // its own.
    void SetUp() override {
        for (const char* name : kVariables) unsetenv(name);
    }
    void TearDown() override {
        SetUp();
        zarvo::kernel::ResetFaultPlan();  // what ZARVO_FAIL planned must not reach other tests
    }
};

TEST_F(HeadlessEnvironment, EveryVariableSetsTheHostUp) {
    setenv("ZARVO_SIZE", "320x200", 1);
    setenv("ZARVO_DEPTH", "24", 1);
    // Above 2147483647, the largest signed 32-bit number, so ticks must be read and compared as
    // unsigned.
    setenv("ZARVO_START_TICK", "4000000000", 1);
    setenv("ZARVO_CURSOR", "300,10", 1);
    setenv("ZARVO_SCRIPT", "4000000100 key 32:32", 1);
    // A bare name fails the first call; "@2" lets the first call through and fails the second.
    setenv("ZARVO_FAIL", "CreatePalette,GlobalAlloc@2", 1);
    setenv("ZARVO_END_TICK", "4000000500", 1);
    std::string error;
    std::unique_ptr<HeadlessHost> host = HeadlessHost::FromEnvironment(&error);
    ASSERT_NE(host, nullptr) << error;
    EXPECT_EQ(host->ScreenSize().width, 320);
    EXPECT_EQ(host->ScreenSize().height, 200);
    EXPECT_EQ(host->Device(), zarvo::host::DeviceKind::TrueColour24);
    EXPECT_EQ(host->Now(), 4000000000u);
    EXPECT_EQ(host->CursorPos().x, 300);
    // Asking counts as a call, so the order and number of these lines matter: GlobalAlloc answers
    // no for its first call and yes for its second.
    EXPECT_TRUE(zarvo::kernel::Injected(FaultPoint::CreatePalette));
    EXPECT_FALSE(zarvo::kernel::Injected(FaultPoint::GlobalAlloc));
    EXPECT_TRUE(zarvo::kernel::Injected(FaultPoint::GlobalAlloc));
    std::vector<std::pair<uint32_t, Event>> events = Drain(*host);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].first, 4000000100u);
    EXPECT_EQ(events[0].second.ch, ' ');
    // The tick is what proves the end tick was used. Without it Drain would still end in a Quit,
    // but at 4000000100, because a host with nothing to come asks to quit without time passing.
    EXPECT_EQ(events[1].first, 4000000500u);
    EXPECT_EQ(events[1].second.kind, EventKind::Quit);
}

TEST_F(HeadlessEnvironment, DefaultsAndTheScriptFile) {
    std::filesystem::path file = std::filesystem::temp_directory_path() / ("zarvo-script-" + std::to_string(getpid()));
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the host reads it. The comment line and the empty line must add no events.
    std::ofstream(file) << "# a comment\n1200 move 1 2\n\n1300 quit\n";
    setenv("ZARVO_SCRIPT_FILE", file.c_str(), 1);
    setenv("ZARVO_SIZE", "wide", 1);  // reported and ignored
    std::unique_ptr<HeadlessHost> host = HeadlessHost::FromEnvironment();
    // The file can go before the events are drained, because the script was read while the host
    // was being made.
    std::filesystem::remove(file);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->ScreenSize().width, 640);
    EXPECT_EQ(host->Device(), zarvo::host::DeviceKind::Palette8);
    EXPECT_EQ(host->Now(), 1000u);
    EXPECT_EQ(host->CursorPos().x, 320);
    EXPECT_EQ(host->CursorPos().y, 240);
    // The move and the quit; a script file that was ignored would leave only the host's own Quit.
    EXPECT_EQ(Drain(*host).size(), 2u);
}

TEST_F(HeadlessEnvironment, AMalformedScriptOrFailureListIsAnError) {
    for (auto [name, value] : {std::pair{"ZARVO_SCRIPT", "100 jump"}, std::pair{"ZARVO_FAIL", "GlobalAlloc@x"},
                               std::pair{"ZARVO_FAIL", "CreatePalette,GlobalReAlloc"},
                               std::pair{"ZARVO_END_TICK", "soon"}, std::pair{"ZARVO_SCRIPT_FILE", "/no/such/file"}}) {
        // Clears the previous case's variable, so that the error can only be about the one set
        // next.
        SetUp();
        setenv(name, value, 1);
        std::string error;
        EXPECT_EQ(HeadlessHost::FromEnvironment(&error), nullptr) << name;
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
    // A call that cannot be made to fail is named, with the ones that can.
    SetUp();
    setenv("ZARVO_FAIL", "GlobalReAlloc", 1);
    std::string error;
    EXPECT_EQ(HeadlessHost::FromEnvironment(&error), nullptr);
    EXPECT_NE(error.find("\"GlobalReAlloc\" is not a call"), std::string::npos) << error;
    EXPECT_NE(error.find("CreatePalette, DialogBox"), std::string::npos) << error;
}

// The frame's palette is a view of the caller's array, which must outlive the frame. Rows are 3
// pixels wide but 4 bytes apart, and the tick has four different bytes so that their order in the
// stream shows.
zarvo::host::Frame MakeFrame(const std::vector<uint8_t>& pixels, const std::array<uint8_t, 768>& palette) {
    return {.tick = 0x01020304,
            .width = 3,
            .height = 2,
            .stride = 4,
            .pixels8 = pixels,
            .palette = std::span<const uint8_t, 768>(palette),
            .rgb32 = {}};
}

TEST(HeadlessFrames, TheStreamHoldsHeaderPaletteAndRowsWithoutStridePadding) {
    std::filesystem::path file = std::filesystem::temp_directory_path() / ("zarvo-frames-" + std::to_string(getpid()));
    std::array<uint8_t, 768> palette;
    for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>(i);
    // The 99s are the padding at the end of each row and must not reach the stream.
    std::vector<uint8_t> pixels = {1, 2, 3, 99, 4, 5, 6, 99};
    {
        HeadlessHost host({});
        host.WriteFrames(file.string());
        host.Present(MakeFrame(pixels, palette));
        host.Present(MakeFrame(pixels, palette));
        EXPECT_EQ(host.FramesPresented(), 2u);
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    // Mark, tick, width, height, palette and 3 x 2 pixels: 786 bytes a frame, with nothing before
    // the first frame or between the two.
    const size_t frameSize = 4 + 4 + 2 + 2 + 768 + 6;
    ASSERT_EQ(bytes.size(), 2 * frameSize);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "ZFRM");
    // Numbers are stored low byte first: the tick 0x01020304 as 4, 3, 2, 1, then the width 3 and
    // the height 2 in two bytes each.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 4, bytes.begin() + 12),
              (std::vector<uint8_t>{4, 3, 2, 1, 3, 0, 2, 0}));
    // The palette's last byte: entry 767 was cut to a byte, and 767 - 2 * 256 is 255.
    EXPECT_EQ(bytes[12 + 767], 255);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 780, bytes.begin() + 786), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
}

TEST(HeadlessFrames, AReaderThatGoesAwayStopsTheStreamNotTheProgram) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::string path = "/proc/self/fd/" + std::to_string(fds[1]);
    HeadlessHost host({});
    // Has to come before the closes, since the path names a descriptor that must still be open.
    // The host then holds its own writing end of the pipe.
    host.WriteFrames(path);
    close(fds[1]);
    close(fds[0]);  // the reader is gone
    std::array<uint8_t, 768> palette{};
    std::vector<uint8_t> pixels(8, 0);
    host.Present(MakeFrame(pixels, palette));
    // Writing to a pipe without a reader fails, and by default its signal ends the process. Both
    // frames must still be counted, the one that meets the failure and the one after it.
    host.Present(MakeFrame(pixels, palette));
    EXPECT_EQ(host.FramesPresented(), 2u);
}

}  // namespace
}  // namespace user_test
