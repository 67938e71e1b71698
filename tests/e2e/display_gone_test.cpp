// The real program when its X server dies under it, in every mode: it ends at once with the
// status that says the display went away and one line on standard error, never spinning on the
// dead connection.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "processes.h"
#include "x_server.h"

namespace e2e {
namespace {

using std::chrono::milliseconds;

// The program has to reach this status by its own exit; death by a signal does not count, and
// neither does the kill that follows when the wait runs out.
constexpr int kDisplayGoneExitCode = 3;
constexpr int kRounds = 2;
constexpr uint32_t kDialogFace = 0xC0C0C0;

// Polls until shown() holds, at most bound.
bool WaitUntil(const std::function<bool()>& shown, milliseconds bound) {
    const auto end = std::chrono::steady_clock::now() + bound;
    // The condition is looked at before the first sleep, so it gets one look even with a bound of
    // zero.
    do {
        if (shown()) return true;
        std::this_thread::sleep_for(milliseconds(20));
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

// Counts pixels of exactly the face colour. More than 2000 are needed, so a 50 by 40 patch,
// exactly 2000, is still refused. An empty picture counts 0 and the caller simply polls on.
bool ShowsDialogFace(const std::vector<uint32_t>& picture) {
    int32_t face = 0;
    for (uint32_t pixel : picture) face += pixel == kDialogFace ? 1 : 0;
    return face > 2000;
}

// One way of starting the program and what must be on the screen before the server is killed. The
// test looks at prompt before dialog, so a row with both set would only get the prompt's steps.
struct Mode {
    const char* name;
    std::vector<std::string> args;
    bool hostWindow;  // --window-id: the test makes the hosting window
    bool prompt;      // password protection on and a key pressed: the prompt is up
    bool dialog;      // a dialog shows, with its face
};

TEST(DisplayGone, EveryModeEndsAtOnceWhenTheXServerDies) {
    const Mode modes[] = {
        {"run mode", {"/s"}, false, false, false},
        {"the password prompt", {"/s"}, false, true, false},
        {"setup mode", {"/c"}, false, false, true},
        {"a window of its own", {"--window"}, false, false, false},
        {"the root window", {"--root"}, false, false, false},
        {"a window of another program", {"--window-id"}, true, false, false},
    };
    for (const Mode& mode : modes) {
        for (int round = 0; round < kRounds; ++round) {
            SCOPED_TRACE(std::string(mode.name) + ", round " + std::to_string(round + 1));
            XServer x;
            std::string error;
            ASSERT_TRUE(x.Start(error)) << error;
            // A copy for each round, because the id of a hosting window is appended below and
            // differs with every new server.
            std::vector<std::string> args = mode.args;
            Window shown = x.root();
            if (mode.hostWindow) {
                shown = XCreateSimpleWindow(x.display(), x.root(), 40, 30, 320, 240, 0, 0, 0);
                XMapWindow(x.display(), shown);
                // Xlib buffers requests. The window must exist on the server before another client
                // is given its id.
                XSync(x.display(), False);
                args.push_back(std::to_string(shown));
            }
            const std::vector<std::string> environment = x.Environment();
            std::string windir;
            for (const std::string& entry : environment) {
                if (entry.starts_with("ZARVO_WINDIR=")) windir = entry.substr(13);
            }
            if (mode.prompt) {
                std::filesystem::create_directories(windir);
                // ofstream does not create folders, hence the step before. The temporary stream is
                // closed at the end of this statement, so the settings are on disk before the
                // program starts.
                std::ofstream(std::filesystem::path(windir) / "control.ini")
                    << "[Screen Saver.Cyclic]\nPWProtected=1\n[Screen Saver.Pattern]\nPWProtected=1\n"
                       "[Screen Saver.Plasma]\nPWProtected=1\n[Screen Saver.Polygon]\nPWProtected=1\n";
            }
            // The process id keeps test programs that run at the same time apart. Rounds reuse the
            // name one after another, each truncating the file and removing it at its end.
            const std::filesystem::path err = std::filesystem::temp_directory_path() /
                                              ("zarvo-e2e-display-gone-" + std::to_string(getpid()));
            FILE* errFile = std::fopen(err.c_str(), "w");
            std::vector<std::string> argv = {ZARVO_E2E_SAVER};
            argv.insert(argv.end(), args.begin(), args.end());
            const pid_t pid = Spawn(argv, {.environment = environment, .errorTo = fileno(errFile)});
            std::fclose(errFile);
            ASSERT_GT(pid, 0);

            // The server may only die once the program is connected and drawing. The check below
            // is an EXPECT, so a failure still goes on to end and collect the child.
            const bool drawn = WaitUntil([&] { return !AllBlack(x.Picture(shown)); }, Scaled(milliseconds(10000)));
            EXPECT_TRUE(drawn);
            if (mode.prompt) {
                // A protected saver does not end on a key: it asks for its password.
                ASSERT_TRUE(x.Key("a"));
                EXPECT_FALSE(WaitFor(pid, milliseconds(300))) << "a protected saver ended on a key";
            } else if (mode.dialog) {
                // One pixel that is not black satisfies the wait above, so the dialog's face is
                // waited for separately.
                EXPECT_TRUE(WaitUntil([&] { return ShowsDialogFace(x.Screen()); }, Scaled(milliseconds(10000))));
            }
            x.KillServer();
            const std::optional<int> status = WaitFor(pid, Scaled(milliseconds(3000)));
            // A program still running is killed so that it does not outlive the round; status
            // stays empty, and the check below fails.
            if (!status) Kill(pid);
            std::stringstream said;
            said << std::ifstream(err).rdbuf();
            std::filesystem::remove(err);
            EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == kDisplayGoneExitCode)
                << Describe(status) << "\n"
                << said.str();
            EXPECT_NE(said.str().find("the connection to the X server was lost"), std::string::npos) << said.str();
        }
    }
}

}  // namespace
}  // namespace e2e
