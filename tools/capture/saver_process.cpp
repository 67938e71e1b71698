#include "saver_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

extern char** environ;

namespace zarvo::capture {

namespace {

constexpr int kFramesFdInChild = 3;
// The frame pipe's capacity: larger than the default 64 KiB, so that the saver and the capture
// trade a frame in a few large writes. 1 MiB is what an unprivileged process may ask for.
constexpr int kFramesPipeSize = 1 << 20;

bool Inherited(std::string_view entry) {
    return !entry.starts_with("ZARVO_") && !entry.starts_with("XDG_RUNTIME_DIR=") &&
           !entry.starts_with("XSCREENSAVER_WINDOW=");
}

void CloseIfOpen(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

// In the child, between fork and exec: only async-signal-safe calls. Makes the child die with
// the capture (however the capture ends, even by SIGKILL; the parent that counts is the thread
// that forked, the main one), puts the frame pipe's writing end at fd 3, then runs the program
// with SIGPIPE at its default again; a failed exec reports its errno through report.
[[noreturn]] void RunChild(pid_t parent, int framesWrite, int report, const char* program, char* const* argv,
                           char* const* envp) {
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
    signal(SIGPIPE, SIG_DFL);
    if (report == kFramesFdInChild) report = fcntl(report, F_DUPFD_CLOEXEC, kFramesFdInChild + 1);
    if (framesWrite == kFramesFdInChild) {
        fcntl(framesWrite, F_SETFD, 0);
    } else if (dup2(framesWrite, kFramesFdInChild) < 0) {
        int error = errno;
        (void)!write(report, &error, sizeof error);
        _exit(127);
    }
    execve(program, argv, envp);
    int error = errno;
    (void)!write(report, &error, sizeof error);
    _exit(127);
}

}  // namespace

std::vector<std::string> SaverEnvironment(const CaptureOptions& options, const PrivateFolder& folder,
                                          const std::string& framesPath) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (Inherited(*entry)) environment.emplace_back(*entry);
    }
    environment.push_back("ZARVO_HOST=headless");
    environment.push_back("ZARVO_SIZE=" + std::to_string(options.width) + "x" + std::to_string(options.height));
    environment.push_back("ZARVO_DEPTH=" + std::to_string(options.depth));
    environment.push_back("ZARVO_START_TICK=" + std::to_string(options.startTick));
    environment.push_back("ZARVO_END_TICK=" + std::to_string(options.EndTick()));
    environment.push_back("ZARVO_CURSOR=" + std::to_string(options.pointerX) + "," + std::to_string(options.pointerY));
    environment.push_back("ZARVO_FRAMES=" + framesPath);
    // Only the frames that the output keeps come through the pipe: a PNG needs the last one.
    environment.push_back("ZARVO_FRAMES_KEEP=" + std::to_string(options.every) +
                          (options.format == OutputFormat::Png ? ",last" : ""));
    environment.push_back("ZARVO_WINDIR=" + folder.ProfileFolder());
    environment.push_back("XDG_RUNTIME_DIR=" + folder.RuntimeFolder());
    return environment;
}

std::string Describe(const SaverEnd& end) {
    if (end.exited) return "exited with code " + std::to_string(end.code);
    const char* name = strsignal(end.signal);
    return "was killed by signal " + std::to_string(end.signal) +
           (name != nullptr ? std::string(" (") + name + ")" : "");
}

SaverEnd WaitForEnd(pid_t pid) {
    SaverEnd end;
    int status = 0;
    pid_t waited;
    do {
        waited = waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited < 0) {
        end.exited = true;
        end.code = -1;
    } else if (WIFEXITED(status)) {
        end.exited = true;
        end.code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        end.signal = WTERMSIG(status);
    }
    return end;
}

SaverProcess::~SaverProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        Wait();
    }
    CloseIfOpen(framesFd_);
}

bool SaverProcess::Start(const std::string& program, const std::vector<std::string>& environment, std::string& error) {
    // Everything the child needs is made before the fork.
    std::string commandLine = "/s";
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), commandLine.data(), nullptr};
    std::vector<char*> envp;
    for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);

    int frames[2];
    int report[2];
    if (pipe2(frames, O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    if (pipe2(report, O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        close(frames[0]);
        close(frames[1]);
        return false;
    }
    fcntl(frames[1], F_SETPIPE_SZ, kFramesPipeSize);  // a smaller pipe is only slower
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) RunChild(parent, frames[1], report[1], program.c_str(), argv.data(), envp.data());
    close(frames[1]);
    close(report[1]);
    if (pid < 0) {
        error = std::string("cannot start ") + program + ": " + std::strerror(errno);
        close(frames[0]);
        close(report[0]);
        return false;
    }
    pid_ = pid;
    framesFd_ = frames[0];

    // The report pipe closes without a word when the exec succeeds.
    int execErrno = 0;
    ssize_t got;
    do {
        got = read(report[0], &execErrno, sizeof execErrno);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    if (got == static_cast<ssize_t>(sizeof execErrno)) {
        Wait();
        CloseIfOpen(framesFd_);
        error = "cannot run " + program + ": " + std::strerror(execErrno);
        return false;
    }
    return true;
}

void SaverProcess::Stop() {
    CloseIfOpen(framesFd_);
    if (pid_ > 0) kill(pid_, SIGTERM);
}

SaverEnd SaverProcess::Wait() {
    if (pid_ <= 0) return SaverEnd{};
    const SaverEnd end = WaitForEnd(pid_);
    pid_ = -1;
    return end;
}

}  // namespace zarvo::capture
