// Waiting for a child process and reading how it ended, for every test that starts one.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace test_support {

// waitpid, tried again when a signal interrupts it: the child's wait status once it has ended;
// nothing when it still runs (flags holds WNOHANG) or is no child of this process.
std::optional<int> WaitStatus(pid_t pid, int flags = 0);

// The status is that of a child that exited with code.
bool ExitedWith(const std::optional<int>& status, int code);
// The status is that of a child that a signal ended.
bool KilledBy(const std::optional<int>& status, int signal);
// The exit code, or -1 when the child did not exit (a signal ended it, or it still runs).
int ExitCode(const std::optional<int>& status);

// "exit 0", "signal 15", "running": the status as a test failure shows it.
std::string DescribeStatus(const std::optional<int>& status);

}  // namespace test_support
