/*
 * Wraps waitpid so that a test holds either a raw wait status or nothing, and decodes that status
 * with the sys/wait.h macros; each reader checks for nothing before it looks inside.
 */
#include "child_status.h"

#include <sys/wait.h>

#include <cerrno>

namespace test_support {

std::optional<int> WaitStatus(pid_t pid, int flags) {
    int status = 0;
    pid_t got;
    while ((got = waitpid(pid, &status, flags)) < 0 && errno == EINTR) {}
    // With WNOHANG, waitpid gives 0 for a child still running, and -1 on an error; neither is a
    // status.
    if (got != pid) return std::nullopt;
    return status;
}

bool ExitedWith(const std::optional<int>& status, int code) {
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == code;
}

bool KilledBy(const std::optional<int>& status, int signal) {
    return status && WIFSIGNALED(*status) && WTERMSIG(*status) == signal;
}

int ExitCode(const std::optional<int>& status) { return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1; }

std::string DescribeStatus(const std::optional<int>& status) {
    if (!status) return "running";
    if (WIFEXITED(*status)) return "exit " + std::to_string(WEXITSTATUS(*status));
    if (WIFSIGNALED(*status)) return "signal " + std::to_string(WTERMSIG(*status));
    return "status " + std::to_string(*status);
}

}  // namespace test_support
