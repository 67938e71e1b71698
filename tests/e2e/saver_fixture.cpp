/*
 * Runs programs against an X server that each test starts for itself, and judges them from outside
 * by screen pixels, window events and process status. SetUp must come first: it starts x and
 * selects the root's window events that NewWindows later counts. Start and StartWindowManager put
 * the pids they get in started, and TearDown kills what is listed there, so a test may leave its
 * programs running.
 */
#include "saver_fixture.h"

#include <fcntl.h>
#include <unistd.h>

#include <thread>

#include "waiting.h"

namespace e2e {

void SaverOnX::SetUp() {
    std::string error;
    ASSERT_TRUE(x.Start(error)) << error;
    XSelectInput(x.display(), x.root(), SubstructureNotifyMask);
    // The round trip puts the selection in force before a test can start a program that creates
    // windows.
    XSync(x.display(), False);
}

void SaverOnX::TearDown() {
    for (pid_t pid : started) Kill(pid);
}

pid_t SaverOnX::Start(const std::vector<std::string>& args, const std::vector<std::string>& extra,
                      bool closeStandardStreams) {
    std::vector<std::string> argv = {ZARVO_E2E_SAVER};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_t pid = Spawn(argv, {.environment = x.Environment(extra), .closeStandardStreams = closeStandardStreams});
    if (pid > 0) started.push_back(pid);
    return pid;
}

bool SaverOnX::WaitUntilDrawn(Window window, milliseconds bound) {
    auto end = std::chrono::steady_clock::now() + bound;
    do {
        if (!AllBlack(x.Picture(window))) return true;
        std::this_thread::sleep_for(milliseconds(20));
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

// The bound holds for each of the two rounds, so the call can take about twice as long.
bool SaverOnX::GoesOnDrawing(pid_t saver, milliseconds bound) {
    for (int look = 0; look < 2; ++look) {
        const std::vector<uint32_t> before = x.Screen();
        const bool drew = WaitUntil(
            [&] {
                const std::vector<uint32_t> now = x.Screen();
                // A screen that turns black has changed too, but that does not count as drawing.
                return now != before && !AllBlack(now);
            },
            bound);
        if (!drew) return false;
    }
    return !WaitFor(saver, milliseconds(0));
}

// Each call takes the root's CreateNotify events off the queue, so a call whose count is ignored
// sets a new starting point. XSync first brings in events still on their way.
int SaverOnX::NewWindows() {
    XSync(x.display(), False);
    int count = 0;
    XEvent event;
    while (XCheckTypedWindowEvent(x.display(), x.root(), CreateNotify, &event)) ++count;
    return count;
}

bool SaverOnX::StartWindowManager() {
    if (!InPath("openbox")) {
        ADD_FAILURE() << "openbox is missing (scripts/install-deps test installs it)";
        return false;
    }
    // Its notes about menus it does not find are no concern of the tests. It names itself on the
    // root before it has loaded its theme and fonts, which can take seconds on a busy machine,
    // and handles windows only after that: its start-up command says when it has.
    const std::string ready = x.Folder() + "/openbox-ready";
    const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t manager = Spawn({"openbox", "--sm-disable", "--startup", "touch " + ready},
                                {.environment = x.Environment(), .outputTo = quiet, .errorTo = quiet});
    // The child has its own copies as descriptors 1 and 2.
    close(quiet);
    if (manager <= 0) return false;
    // Recorded before the wait, so TearDown ends it after a timeout too.
    started.push_back(manager);
    const auto end = std::chrono::steady_clock::now() + Scaled(milliseconds(10000));
    do {
        if (access(ready.c_str(), F_OK) == 0 && x.WindowManagerRuns()) return true;
        std::this_thread::sleep_for(milliseconds(20));
    } while (std::chrono::steady_clock::now() < end);
    ADD_FAILURE() << "openbox never came up";
    return false;
}

}  // namespace e2e
