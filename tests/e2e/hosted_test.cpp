// A saver hosted in a window of another program, as screen-saver runners start it: it draws
// there, leaves the window as it was, takes no input and ends on SIGTERM.
#include "saver_fixture.h"

#include <X11/extensions/Xfixes.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "waiting.h"

namespace e2e {
namespace {

// The ways of naming the hosting window: as an argument, where StartHosted puts the real id in
// place of "ID", or in the environment.
struct Hosting {
    const char* name;
    std::vector<std::string> args;  // "ID" stands for the window's id
    bool inEnvironment;             // $XSCREENSAVER_WINDOW names the window
};

// GoogleTest finds this by argument-dependent lookup and shows the name for a parameter instead of
// its raw bytes.
void PrintTo(const Hosting& hosting, std::ostream* out) { *out << hosting.name; }

// Runs each test once for every Hosting. The window belongs to a helper process, so it is foreign
// to the saver and does not depend on the saver's life.
class Hosted : public SaverOnX, public testing::WithParamInterface<Hosting> {
protected:
    void SetUp() override {
        SaverOnX::SetUp();
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        helper = Spawn({ZARVO_E2E_WINDOW_PROGRAM}, {.environment = x.Environment(), .outputTo = fds[1]});
        // The test's own write end must go, or fgets would wait forever for a helper that ended
        // without printing.
        close(fds[1]);
        char line[64] = {};
        FILE* output = fdopen(fds[0], "r");
        ASSERT_NE(std::fgets(line, sizeof line, output), nullptr) << "the hosting window program printed nothing";
        std::fclose(output);
        // The text up to the line end is kept as printed, to be handed on to the saver, and also
        // parsed as hexadecimal: "0x1a00003" would give window 27262979.
        id = std::string(line, line + std::string(line).find('\n'));
        window = static_cast<Window>(std::stoul(id, nullptr, 16));
        started.push_back(helper);
    }

    pid_t StartHosted(int errorTo = -1) {
        std::vector<std::string> argv = {ZARVO_E2E_SAVER};
        for (const std::string& arg : GetParam().args) argv.push_back(arg == "ID" ? id : arg);
        std::vector<std::string> extra;
        if (GetParam().inEnvironment) extra.push_back("XSCREENSAVER_WINDOW=" + id);
        pid_t pid = Spawn(argv, {.environment = x.Environment(extra), .errorTo = errorTo});
        // A failed start returns no positive id and must not enter the list of processes.
        if (pid > 0) started.push_back(pid);
        return pid;
    }

    // The cursor the server shows with the pointer over the window.
    std::vector<unsigned long> CursorOverWindow() {
        // Coordinates are relative to the window, and 160, 120 is the middle of its 320x240. The
        // sync makes the server carry out the move before the cursor is read.
        XWarpPointer(x.display(), None, window, 0, 0, 0, 0, 160, 120);
        XSync(x.display(), False);
        XFixesCursorImage* image = XFixesGetCursorImage(x.display());
        if (image == nullptr) return {};
        std::vector<unsigned long> pixels(image->pixels, image->pixels + image->width * image->height);
        // The width tells shapes of equal area apart: 16x32 and 32x16 both have 512 pixels.
        pixels.push_back(image->width);
        XFree(image);
        return pixels;
    }

    pid_t helper = -1;
    std::string id;
    Window window = 0;
};

TEST_P(Hosted, DrawsIntoTheWindowLeavesItAsItWasAndEndsOnSigterm) {
    char* title = nullptr;
    XFetchName(x.display(), window, &title);
    // XFetchName leaves a null pointer for a window without a name; it is compared as an empty
    // title.
    std::string titleBefore = title != nullptr ? title : "";
    XFree(title);
    std::vector<unsigned long> cursorBefore = CursorOverWindow();

    pid_t saver = StartHosted();
    ASSERT_TRUE(WaitUntilDrawn(window, Scaled(milliseconds(2000)))) << "the hosting window stayed black";

    XWindowAttributes attributes;
    ASSERT_NE(XGetWindowAttributes(x.display(), window, &attributes), 0);
    EXPECT_EQ(attributes.width, 320);
    EXPECT_EQ(attributes.height, 240);
    EXPECT_EQ(attributes.map_state, IsViewable);
    // all_event_masks joins the selections of all clients, so the helper's count too. Any bit left
    // after masking, such as KeyPressMask, fails the check.
    EXPECT_EQ(attributes.all_event_masks & ~(StructureNotifyMask | ExposureMask), 0)
        << "events beyond structure and exposure are selected on the window";
    XFetchName(x.display(), window, &title);
    EXPECT_EQ(std::string(title != nullptr ? title : ""), titleBefore);
    XFree(title);
    EXPECT_EQ(CursorOverWindow(), cursorBefore) << "the window's cursor changed";

    // No input reaches a hosted saver.
    ASSERT_TRUE(x.Key("space"));
    ASSERT_TRUE(x.MovePointerBy(30, 30));
    // An empty result means the saver is still running, so a passing run takes the full 300 ms
    // here.
    EXPECT_FALSE(WaitFor(saver, milliseconds(300))) << "input ended a hosted saver";

    // A larger window gets the picture scaled to it: only then does it reach beyond the 320x240
    // the saver draws.
    XResizeWindow(x.display(), window, 480, 360);
    XSync(x.display(), False);
    auto drawnBeyond = [&] {
        std::vector<uint32_t> picture = x.Picture(window);
        // The index arithmetic below holds only for rows of 480 pixels, so a picture of another
        // size counts as not yet scaled.
        if (picture.size() != 480u * 360u) return false;
        for (size_t i = 0; i < picture.size(); ++i) {
            // Column is i % 480 and row is i / 480. Pixel 800 is column 320 of row 1, just right
            // of the old area, so any colour but black there proves scaling.
            if ((i % 480 >= 320 || i / 480 >= 240) && picture[i] != 0) return true;
        }
        return false;
    };
    bool scaled = false;
    for (auto end = std::chrono::steady_clock::now() + Scaled(milliseconds(2000));
         !scaled && std::chrono::steady_clock::now() < end;) {
        std::this_thread::sleep_for(milliseconds(50));
        scaled = drawnBeyond();
    }
    EXPECT_TRUE(scaled) << "the picture was not scaled to the larger window";

    ASSERT_EQ(kill(saver, SIGTERM), 0);
    std::optional<int> status = WaitFor(saver, Scaled(milliseconds(1000)));
    ASSERT_TRUE(status) << "still running a second after SIGTERM";
    // The process must die of the signal itself; an ordinary exit after catching it would not
    // pass.
    EXPECT_TRUE(KilledBy(status, SIGTERM)) << Describe(status);
    ASSERT_NE(XGetWindowAttributes(x.display(), window, &attributes), 0);
    EXPECT_EQ(attributes.map_state, IsViewable) << "the window did not stay";
    // Whatever the saver leaves in the server's folder under a name with an extension fails the
    // test; names without one are accepted.
    for (const auto& entry : std::filesystem::directory_iterator(x.Folder())) {
        EXPECT_EQ(entry.path().extension(), std::filesystem::path()) << "left behind: " << entry.path();
    }
}

// A runner destroys its window while the saver draws into it (XScreenSaver does at every
// deactivation): the saver ends at once with 0, and no X error reaches its standard error.
TEST_P(Hosted, EndsWithZeroAndNoXErrorWhenItsWindowIsDestroyedUnderIt) {
    char errors[] = "/tmp/zarvo-e2e-hosted-XXXXXX";
    // mkstemp writes the real name over the X's, so the array must be writable and holds the path
    // to read and remove later.
    int errorFd = mkstemp(errors);
    ASSERT_GE(errorFd, 0);
    pid_t saver = StartHosted(errorFd);
    close(errorFd);
    ASSERT_TRUE(WaitUntilDrawn(window, Scaled(milliseconds(2000)))) << "the hosting window stayed black";
    // Well into its drawing: it has drawn again since.
    const std::vector<uint32_t> drawn = x.Picture(window);
    // A second, different picture shows that the saver is in its drawing loop, so the window goes
    // away between or during draws and not during startup.
    ASSERT_TRUE(WaitUntil([&] { return x.Picture(window) != drawn; }, Scaled(milliseconds(2000))))
        << "it drew only once";

    XDestroyWindow(x.display(), window);
    // Sends the buffered request now, so that the second allowed below starts with the window
    // already gone.
    XSync(x.display(), False);
    std::optional<int> status = WaitFor(saver, Scaled(milliseconds(1000)));
    std::stringstream written;
    written << std::ifstream(errors).rdbuf();
    // Removed before the assertions, as a failing ASSERT returns from the test at once.
    std::remove(errors);
    ASSERT_TRUE(status) << "still running a second after its window went";
    EXPECT_TRUE(ExitedWith(status, 0)) << Describe(status) << "\n" << written.str();
    // Xlib's default error handler begins its message with these words.
    EXPECT_EQ(written.str().find("X Error"), std::string::npos) << written.str();
}

// Each entry runs both tests above. Its name becomes part of the test's name, so it may hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Options, Hosted,
                         testing::Values(Hosting{"RootWithWindowId", {"--root", "--window-id", "ID"}, false},
                                         Hosting{"RootInEnvironment", {"-root"}, true},
                                         Hosting{"RunSwitchInEnvironment", {"/s"}, true}),
                         [](const auto& info) { return info.param.name; });

// Built on SaverOnX directly, as this test needs no helper and no hosting window.
class HostedNowhere : public SaverOnX {};

TEST_F(HostedNowhere, AWindowThatDoesNotExistIsSaidInOneLineAndTheProgramEnds) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = Spawn({ZARVO_E2E_SAVER, "--window-id", "0xdeadbeef"},
                            {.environment = x.Environment(), .errorTo = fds[1]});
    // The read loop below ends only when every write end is closed, so with this one gone it ends
    // when the program does.
    close(fds[1]);
    ASSERT_GT(pid, 0);
    started.push_back(pid);
    std::string said;
    char chunk[256];
    for (ssize_t got; (got = read(fds[0], chunk, sizeof chunk)) > 0;) said.append(chunk, static_cast<size_t>(got));
    close(fds[0]);
    const std::optional<int> status = WaitFor(pid, Scaled(std::chrono::milliseconds(5000)));
    ASSERT_TRUE(status) << "still running";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) != 0) << Describe(status);
    const std::string name = std::filesystem::path(ZARVO_E2E_SAVER).filename();
    // Compares the whole output, so a second line or an Xlib message would fail too. The id must
    // come back as it was given, in hexadecimal.
    EXPECT_EQ(said, name + ": there is no window 0xdeadbeef to draw into\n");
}

}  // namespace
}  // namespace e2e
