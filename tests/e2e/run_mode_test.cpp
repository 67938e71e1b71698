// "/s" on a real X server: the saver covers the screen, animates, and ends as the user and the
// screen-saver runners expect.
#include "saver_fixture.h"

#include <X11/extensions/Xfixes.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

namespace e2e {
namespace {

// Generous: on a machine of two cores that runs other test programs at once, a saver can be kept
// waiting for seconds before it draws or ends.
constexpr milliseconds kDrawBound = Scaled(milliseconds{5000});
constexpr milliseconds kEndBound = Scaled(milliseconds{5000});

bool ExitedCleanly(const std::optional<int>& status) { return ExitedWith(status, 0); }

// A viewable window of the screen's size at its origin.
bool CoveringWindowExists(Display* display, Window root) {
    Window parent, unused;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, root, &unused, &parent, &children, &count) == 0) return false;
    bool found = false;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a;
        // XQueryTree lists unmapped children as well, hence the map state. Positions are relative
        // to the root, so (0, 0) is the screen's corner.
        if (XGetWindowAttributes(display, children[i], &a) != 0 && a.map_state == IsViewable && a.x == 0 && a.y == 0 &&
            a.width == 1280 && a.height == 720) {
            found = true;
        }
    }
    XFree(children);
    return found;
}

bool CursorInvisible(Display* display) {
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (image == nullptr) return false;
    bool invisible = true;
    // Each pixel is ARGB with alpha in bits 24 to 31: opaque black, 0xFF000000, gives 255 and
    // counts as visible, while a fully transparent pixel gives 0. One pixel with any alpha makes
    // the cursor visible.
    for (int i = 0; i < image->width * image->height; ++i) invisible = invisible && (image->pixels[i] >> 24) == 0;
    XFree(image);
    return invisible;
}

// Whether another client is refused the keyboard and the pointer (ours takes them back at once).
bool InputGrabbedElsewhere(Display* display, Window root) {
    // The server answers AlreadyGrabbed only when a different client holds the grab, so this must
    // go through the test's own connection. Other refusals, such as GrabNotViewable, do not count
    // as grabbed.
    int keyboard = XGrabKeyboard(display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (keyboard == GrabSuccess) XUngrabKeyboard(display, CurrentTime);
    int pointer = XGrabPointer(display, root, False, 0, GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    if (pointer == GrabSuccess) XUngrabPointer(display, CurrentTime);
    // Pushes the ungrab requests out of Xlib's buffer, so that no grab of the test's own is left
    // to keep later keys from the saver.
    XSync(display, False);
    return keyboard == AlreadyGrabbed && pointer == AlreadyGrabbed;
}

// The parameter is passed to Start as closeStandardStreams: true runs the saver with descriptors 1
// and 2 closed.
class RunMode : public SaverOnX, public testing::WithParamInterface<bool> {};

TEST_P(RunMode, CoversTheScreenHidesThePointerGrabsInputAnimatesAndEndsOnAKey) {
    pid_t saver = Start({"/s"}, {}, GetParam());
    ASSERT_TRUE(WaitUntilDrawn(x.root(), kDrawBound)) << "the screen stayed black";
    EXPECT_TRUE(CoveringWindowExists(x.display(), x.root()));
    EXPECT_TRUE(CursorInvisible(x.display()));
    EXPECT_TRUE(InputGrabbedElsewhere(x.display(), x.root()));
    EXPECT_TRUE(GoesOnDrawing(saver, kDrawBound)) << "the picture did not change";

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
        EXPECT_TRUE(GoesOnDrawing(saver, kDrawBound)) << "a 2-pixel movement ended the saver";
    }

    ASSERT_TRUE(x.MovePointerBy(10, 0));
    std::optional<int> status = WaitFor(saver, kEndBound);
    EXPECT_TRUE(ExitedCleanly(status)) << Describe(status);
}

// Absolute moves, as xdotool mousemove, VNC and remote-desktop servers make them: a 3-pixel one
// is absorbed, a far one ends the saver.
TEST_F(SaverOnX, AbsolutePointerMovesAreMeasuredLikeAnyOther) {
    ASSERT_TRUE(x.MovePointerTo(500, 500));
    pid_t saver = Start({"/s"});
    ASSERT_TRUE(WaitUntilDrawn(x.root(), kDrawBound));
    ASSERT_TRUE(x.MovePointerTo(502, 501));
    EXPECT_TRUE(GoesOnDrawing(saver, kDrawBound)) << "a 3-pixel movement ended the saver";

    ASSERT_TRUE(x.MovePointerTo(520, 520));
    std::optional<int> status = WaitFor(saver, kEndBound);
    EXPECT_TRUE(ExitedCleanly(status)) << Describe(status);
}

TEST_F(SaverOnX, PointerInTheBottomRightCornerEndsTheSaverAtOnceWithoutAWindow) {
    // The last pixel of a 1280x720 screen, counted from zero.
    ASSERT_TRUE(x.MovePointerTo(1279, 719));
    // Called for its side effect: it drops the notices queued so far, so the next call counts only
    // windows made after this point.
    NewWindows();
    pid_t saver = Start({"/s"});
    std::optional<int> status = WaitFor(saver, kEndBound);
    EXPECT_TRUE(ExitedCleanly(status)) << Describe(status);
    // Counted after the saver has ended, when it can make no more windows.
    EXPECT_EQ(NewWindows(), 0);
    EXPECT_TRUE(AllBlack(x.Screen()));
}

TEST_F(SaverOnX, ASecondInstanceEndsAtOnceWhileTheFirstRuns) {
    pid_t first = Start({"/s"});
    ASSERT_TRUE(WaitUntilDrawn(x.root(), kDrawBound));
    // Takes the first saver's windows out of the count; it has already drawn by now.
    NewWindows();
    pid_t second = Start({"/s"});
    std::optional<int> status = WaitFor(second, kEndBound);
    EXPECT_TRUE(ExitedCleanly(status)) << Describe(status);
    EXPECT_EQ(NewWindows(), 0);
    // A zero bound makes a single check without waiting.
    EXPECT_FALSE(WaitFor(first, milliseconds(0))) << "the first instance ended";
}

TEST_F(SaverOnX, StartsNoSessionBusWhereThereIsNone) {
    // A dbus-launch of the test's own, first in the PATH, notes every start.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("zarvo-e2e-bus-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::path launcher = folder / "dbus-launch";
    std::ofstream(launcher) << "#!/bin/sh\ntouch \"$0.started\"\nexit 1\n";
    ASSERT_EQ(chmod(launcher.c_str(), 0755), 0);
    std::vector<std::string> environment = x.Environment();
    for (std::string& entry : environment) {
        if (entry.starts_with("PATH=")) entry = "PATH=" + folder.string() + ":" + entry.substr(5);
    }

    pid_t saver = Spawn({ZARVO_E2E_SAVER, "/s"}, {.environment = environment});
    started.push_back(saver);
    EXPECT_TRUE(WaitUntilDrawn(x.root(), kDrawBound));
    EXPECT_FALSE(std::filesystem::exists(folder / "dbus-launch.started")) << "the saver ran dbus-launch";
    std::filesystem::remove_all(folder);
}

// At 192 dpi the saver draws a screen of half the size, each of its pixels shown as 2x2.
TEST_F(SaverOnX, OnAHighDensityDesktopTheSaverIsShownInSquaresOfTwoPixels) {
    x.SetResources("Xft.dpi:\t192\n");
    Start({"/s"});
    ASSERT_TRUE(WaitUntilDrawn(x.root(), kDrawBound));
    std::vector<uint32_t> picture = x.Screen();
    ASSERT_EQ(picture.size(), 1280u * 720u);
    size_t differing = 0;
    for (size_t y = 0; y < 720; ++y) {
        for (size_t x = 0; x < 1280; ++x)
            differing += picture[y * 1280 + x] != picture[(y & ~size_t{1}) * 1280 + (x & ~size_t{1})];
    }
    EXPECT_EQ(differing, 0u) << "pixels that differ from the top-left one of their square";
}

class QuitSignal : public SaverOnX, public testing::WithParamInterface<int> {};

TEST_P(QuitSignal, EndsTheSaverPromptlyAndTheProcessDiesOfIt) {
    pid_t saver = Start({"/s"});
    ASSERT_TRUE(WaitUntilDrawn(x.root(), kDrawBound));
    ASSERT_EQ(kill(saver, GetParam()), 0);
    std::optional<int> status = WaitFor(saver, kEndBound);
    ASSERT_TRUE(status) << "still running a second after the signal";
    EXPECT_TRUE(KilledBy(status, GetParam())) << Describe(status);
}

// Every value but SIGTERM is named "Int", so another signal needs a name of its own here, since
// test names must be unique.
INSTANTIATE_TEST_SUITE_P(Signals, QuitSignal, testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) { return info.param == SIGTERM ? "Term" : "Int"; });

}  // namespace
}  // namespace e2e
