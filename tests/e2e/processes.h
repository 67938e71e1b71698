// Starting and watching the programs under test.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "child_status.h"

namespace e2e {

struct SpawnOptions {
    std::vector<std::string> environment;  // NAME=VALUE, the child's whole environment
    int outputTo = -1;                     // standard output goes here when >= 0
    int errorTo = -1;                      // standard error goes here when >= 0
    int displayFd = -1;                    // becomes descriptor 3 in the child when >= 0
    bool closeStandardStreams = false;     // the child starts with standard output and error closed
};

// How much longer than its bound a wait may take: the sanitizer build's programs start and run
// several times slower, so its waits for something to happen are scaled (ZARVO_E2E_TIME_SCALE).
// A wait that checks that nothing happens keeps its bound either way.
constexpr int kTimeScale = ZARVO_E2E_TIME_SCALE;
constexpr std::chrono::milliseconds Scaled(std::chrono::milliseconds bound) { return bound * kTimeScale; }

// Starts argv[0] (looked up in PATH) with argv; -1 when it cannot be started.
pid_t Spawn(const std::vector<std::string>& argv, const SpawnOptions& options);

// The wait status of pid once it has ended, polling up to bound; nothing while it still runs.
std::optional<int> WaitFor(pid_t pid, std::chrono::milliseconds bound);

// Ends pid for good (SIGKILL) and reaps it, when it still runs.
void Kill(pid_t pid);

// Runs a tool to its end; its exit status, or -1 when it could not be started or was killed.
int RunTool(const std::vector<std::string>& argv, const std::vector<std::string>& environment);

// Whether a program named name can be found in PATH.
bool InPath(const std::string& name);

// "exit 0", "signal 15", "running": the status as a test failure shows it.
std::string Describe(const std::optional<int>& status);

// How a program ended, read from the status that WaitFor gave.
using test_support::ExitedWith;
using test_support::KilledBy;

}  // namespace e2e
