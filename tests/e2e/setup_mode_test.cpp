// Setup mode on a real X server: each top-level window of the program is a desktop window of
// its own size and title, shows what the program drew into it, takes its input at the right
// place, and closing it asks the program's window to close.
#include "saver_fixture.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {
namespace {

constexpr milliseconds kBound = Scaled(milliseconds{5000});
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;

// A window can go away between listing it and asking about it: such errors are ignored while
// the windows are looked at.

// Under a window manager, which draws the frames: each desktop window shows the client area
// alone (the windows without one are the setup windows' tests).
class SetupMode : public SaverOnX {
protected:
    void SetUp() override {
        SaverOnX::SetUp();
        ASSERT_TRUE(StartWindowManager());
    }
    pid_t StartProgram(const std::vector<std::string>& args = {}) {
        std::vector<std::string> argv = {ZARVO_E2E_SETUP_PROGRAM};
        argv.insert(argv.end(), args.begin(), args.end());
        pid_t pid = Spawn(argv, {.environment = x.Environment()});
        if (pid > 0) started.push_back(pid);
        return pid;
    }

    // The viewable top-level window of that title, 0 when there is none.
    Window Named(const std::string& title) const { return x.ViewableWindowNamed(title); }

    // Polls until a viewable window of that title exists, at most kBound.
    Window WaitForWindow(const std::string& title) {
        auto end = std::chrono::steady_clock::now() + kBound;
        do {
            if (Window window = Named(title)) return window;
            std::this_thread::sleep_for(milliseconds(20));
        } while (std::chrono::steady_clock::now() < end);
        return 0;
    }

    bool WaitUntilGone(const std::string& title) {
        auto end = std::chrono::steady_clock::now() + kBound;
        do {
            if (Named(title) == 0) return true;
            std::this_thread::sleep_for(milliseconds(20));
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }

    // Polls until every pixel of the window is colour, at most kBound.
    bool WaitUntilFilled(Window window, uint32_t colour) {
        auto end = std::chrono::steady_clock::now() + kBound;
        do {
            std::vector<uint32_t> picture = x.Picture(window);
            if (!picture.empty() &&
                std::all_of(picture.begin(), picture.end(), [&](uint32_t p) { return p == colour; })) {
                return true;
            }
            std::this_thread::sleep_for(milliseconds(20));
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }

    void ExpectSize(Window window, int width, int height) {
        XWindowAttributes a;
        ASSERT_NE(XGetWindowAttributes(x.display(), window, &a), 0);
        EXPECT_EQ(a.width, width);
        EXPECT_EQ(a.height, height);
    }

    // What a window manager sends when the user closes the window.
    void AskToClose(Window window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(x.display(), "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(x.display(), "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(x.display(), window, False, NoEventMask, &event);
        XSync(x.display(), False);
    }

    bool Tool(const std::vector<std::string>& argv) { return RunTool(argv, x.Environment()) == 0; }
};

TEST_F(SetupMode, EachWindowIsADesktopWindowOfItsSizeTitleAndPictureAndClosingOneClosesIt) {
    pid_t program = StartProgram({"two"});
    Window first = WaitForWindow("Setup Test");
    Window second = WaitForWindow("Second Window");
    ASSERT_NE(first, 0u) << "no window titled Setup Test";
    ASSERT_NE(second, 0u) << "no window titled Second Window";
    ExpectSize(first, 300, 200);
    ExpectSize(second, 160, 120);
    EXPECT_TRUE(WaitUntilFilled(first, kGreen)) << "the first window does not show its green";
    EXPECT_TRUE(WaitUntilFilled(second, kBlue)) << "the second window does not show its blue";
    // No grab: another client still gets the keyboard.
    int grab = XGrabKeyboard(x.display(), x.root(), False, GrabModeAsync, GrabModeAsync, CurrentTime);
    EXPECT_EQ(grab, GrabSuccess);
    if (grab == GrabSuccess) XUngrabKeyboard(x.display(), CurrentTime);

    // The owned window closes alone; the program goes on until its main window is closed.
    AskToClose(second);
    EXPECT_TRUE(WaitUntilGone("Second Window"));
    EXPECT_FALSE(WaitFor(program, milliseconds(200))) << "closing the owned window ended the program";
    EXPECT_NE(Named("Setup Test"), 0u);
    AskToClose(first);
    std::optional<int> status = WaitFor(program, kBound);
    EXPECT_TRUE(ExitedWith(status, 0)) << Describe(status);
}

struct Click {
    const char* name;
    std::vector<std::string> args;
    const char* title;
    int code;  // what the program ends with for a click at (40, 30) of that window
};

void PrintTo(const Click& click, std::ostream* out) { *out << click.name; }

class SetupClick : public SetupMode, public testing::WithParamInterface<Click> {};

TEST_P(SetupClick, ReachesTheWindowAtItsOwnClientCoordinates) {
    pid_t program = StartProgram(GetParam().args);
    Window window = WaitForWindow(GetParam().title);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(WaitUntilFilled(window, GetParam().code == 30 ? kBlue : kGreen));
    ASSERT_TRUE(Tool({"xdotool", "mousemove", "--sync", "--window", std::to_string(window), "40", "30"}));
    // A click was seen lost once in many runs on a loaded machine, with the window just mapped;
    // clicking again at the same place is what a user would do, and the place is still checked.
    std::optional<int> status;
    for (int attempt = 0; attempt < 3 && !status; ++attempt) {
        ASSERT_TRUE(Tool({"xdotool", "click", "1"}));
        status = WaitFor(program, kBound);
    }
    EXPECT_TRUE(ExitedWith(status, GetParam().code)) << Describe(status);
}

INSTANTIATE_TEST_SUITE_P(Windows, SetupClick,
                         testing::Values(Click{"Alone", {}, "Setup Test", 10},
                                         Click{"Owned", {"two"}, "Second Window", 30}),
                         [](const auto& info) { return std::string(info.param.name); });

// At 192 dpi each pixel of the program's shows as 2x2, and a click comes back at its own place.
TEST_F(SetupMode, OnAHighDensityDesktopAWindowShowsTwiceItsSizeAndTakesClicksAtItsOwnPlace) {
    x.SetResources("Xft.dpi:\t192\n");
    pid_t program = StartProgram();
    Window window = WaitForWindow("Setup Test");
    ASSERT_NE(window, 0u);
    ExpectSize(window, 600, 400);
    ASSERT_TRUE(WaitUntilFilled(window, kGreen));
    ASSERT_TRUE(Tool({"xdotool", "mousemove", "--sync", "--window", std::to_string(window), "81", "61"}));
    std::optional<int> status;
    for (int attempt = 0; attempt < 3 && !status; ++attempt) {
        ASSERT_TRUE(Tool({"xdotool", "click", "1"}));
        status = WaitFor(program, kBound);
    }
    EXPECT_TRUE(ExitedWith(status, 10)) << Describe(status);
}

TEST_F(SetupMode, AKeyReachesTheProgram) {
    pid_t program = StartProgram();
    Window window = WaitForWindow("Setup Test");
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(WaitUntilFilled(window, kGreen));
    ASSERT_TRUE(Tool({"xdotool", "windowfocus", "--sync", std::to_string(window)}));
    ASSERT_TRUE(x.Key("k"));
    std::optional<int> status = WaitFor(program, kBound);
    EXPECT_TRUE(ExitedWith(status, 20)) << Describe(status);
}

// A dialog of every control in setup mode: typing reaches its edit, Tab and the arrows move
// over its controls, Space checks, Enter presses OK, and the program reads what was entered.
TEST_F(SetupMode, ADialogTakesTypingTabsArrowsAndEnterAndItsProgramReadsTheControls) {
    const std::string output = testing::TempDir() + "setup-dialog-" + std::to_string(getpid()) + ".txt";
    const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    pid_t program = Spawn({ZARVO_E2E_DIALOG_PROGRAM}, {.environment = x.Environment(), .outputTo = fd});
    close(fd);
    ASSERT_GT(program, 0);
    started.push_back(program);
    Window dialog = WaitForWindow("Dialog Test");
    ASSERT_NE(dialog, 0u) << "no window titled Dialog Test";
    ASSERT_TRUE(Tool({"xdotool", "windowfocus", "--sync", std::to_string(dialog)}));
    // The edit has the focus first; Tab goes to the check box, Space checks it, Tab goes to the
    // checked radio button, Down moves to and checks the other, Tab to the scroll bar, Right
    // moves it a step, Enter presses the default button.
    ASSERT_TRUE(Tool({"xdotool", "type", "--delay", "30", "hello"}));
    for (const char* key : {"Tab", "space", "Tab", "Down", "Tab", "Right", "Return"}) {
        ASSERT_TRUE(x.Key(key)) << key;
        std::this_thread::sleep_for(milliseconds(30));
    }
    std::optional<int> status = WaitFor(program, kBound);
    EXPECT_TRUE(ExitedWith(status, 1)) << Describe(status);
    std::stringstream text;
    text << std::ifstream(output).rdbuf();
    std::remove(output.c_str());
    EXPECT_NE(text.str().find("name=hello loud=1 colour=blue scroll=4 result=1\n"), std::string::npos) << text.str();
}

}  // namespace
}  // namespace e2e
