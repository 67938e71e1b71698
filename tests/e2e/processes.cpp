// Processes: fork and exec with a chosen environment, and polling their end.
#include "processes.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <thread>

#include "child_status.h"

namespace e2e {

namespace {

// The pointers refer into strings, which must outlive the result and stay unchanged. The closing
// null ends the array, as exec requires.
std::vector<char*> Pointers(const std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (const std::string& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

pid_t Spawn(const std::vector<std::string>& argv, const SpawnOptions& options) {
    // Both arrays are built before fork, so the child allocates nothing between fork and exec,
    // where a heap lock held by another thread could hang it.
    std::vector<char*> args = Pointers(argv);
    std::vector<char*> env = Pointers(options.environment);
    pid_t pid = fork();
    if (pid != 0) return pid;
    if (options.outputTo >= 0) dup2(options.outputTo, 1);
    if (options.errorTo >= 0) dup2(options.errorTo, 2);
    if (options.displayFd >= 0) dup2(options.displayFd, 3);
    // Closing comes after the dup2 calls, so it wins over outputTo and errorTo.
    if (options.closeStandardStreams) {
        close(1);
        close(2);
    }
    // Only the standard streams (and descriptor 3 when asked) reach the child.
    for (int fd = options.displayFd >= 0 ? 4 : 3; fd < 256; ++fd) close(fd);
    // The lookup uses this process's own PATH, not the one in env.
    execvpe(args[0], args.data(), env.data());
    // Reached only when exec fails: the parent already has a pid and sees exit status 127. _exit
    // skips the exit handlers and buffered output inherited from the parent.
    _exit(127);
}

// Looks before it checks the time, so a bound of 0 still gives one look.
std::optional<int> WaitFor(pid_t pid, std::chrono::milliseconds bound) {
    auto end = std::chrono::steady_clock::now() + bound;
    for (;;) {
        if (std::optional<int> status = test_support::WaitStatus(pid, WNOHANG)) return status;
        if (std::chrono::steady_clock::now() >= end) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void Kill(pid_t pid) {
    // kill takes 0 as the caller's process group and -1, a failed Spawn, as every process it may
    // signal.
    if (pid <= 0) return;
    if (kill(pid, SIGKILL) == 0) test_support::WaitStatus(pid);
}

int RunTool(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
    pid_t pid = Spawn(argv, {.environment = environment});
    if (pid < 0) return -1;
    return test_support::ExitCode(test_support::WaitStatus(pid));
}

bool InPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (access((folder + "/" + name).c_str(), X_OK) == 0) return true;
    }
    return false;
}

std::string Describe(const std::optional<int>& status) { return test_support::DescribeStatus(status); }

}  // namespace e2e
