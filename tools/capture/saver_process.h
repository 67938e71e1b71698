// The saver's run: the program started with "/s" on the headless host (fork and exec, argv
// passed directly), its presented frames coming back through a pipe that it writes as
// ZARVO_FRAMES, and how it ended.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "arguments.h"
#include "private_folder.h"

namespace zarvo::capture {

// The saver's environment: this process's own, less every ZARVO_* variable, XDG_RUNTIME_DIR and
// XSCREENSAVER_WINDOW, plus the headless host's set-up for options, the private folder and the
// frame stream at framesPath.
std::vector<std::string> SaverEnvironment(const CaptureOptions& options, const PrivateFolder& folder,
                                          const std::string& framesPath);

struct SaverEnd {
    bool exited = false;  // exited with code; otherwise killed by signal
    int code = 0;
    int signal = 0;
    bool Succeeded() const { return exited && code == 0; }
};

// "exited with code 3", "was killed by signal 11 (Segmentation fault)".
std::string Describe(const SaverEnd& end);

// Waits for the child pid to end (again when a signal interrupts the wait) and says how it
// ended. A pid that is no child of this process reads as an exit with code -1.
SaverEnd WaitForEnd(pid_t pid);

class SaverProcess {
public:
    // The path at which the saver opens its end of the frame pipe.
    static constexpr const char* kFramesPath = "/dev/fd/3";

    SaverProcess() = default;
    // A saver still running is killed and waited for.
    ~SaverProcess();
    SaverProcess(const SaverProcess&) = delete;
    SaverProcess& operator=(const SaverProcess&) = delete;

    // Starts program "/s" with environment (complete "NAME=VALUE" entries). False, with the
    // reason in error, when the pipe, the fork or the exec failed.
    bool Start(const std::string& program, const std::vector<std::string>& environment, std::string& error);
    // The reading end of the frame stream; end of file once the saver has exited.
    int FramesFd() const { return framesFd_; }
    // Asks a saver that is still running to end, when the capture gives up early: its frame
    // pipe is closed (so a write of its can never block again) and it gets SIGTERM.
    void Stop();
    // Waits for the saver to end.
    SaverEnd Wait();

private:
    pid_t pid_ = -1;
    int framesFd_ = -1;
};

}  // namespace zarvo::capture
