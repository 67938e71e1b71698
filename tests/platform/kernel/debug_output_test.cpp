// Debugging output never fails or ends the program, whatever became of standard error.
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "child_status.h"

#include <string>

#include "win/kernel.h"

namespace {

// Runs body in a child process and reports whether the child exited normally with 0.
template <typename Body>
bool SurvivesInChild(Body body) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        body();
        _exit(0);
    }
    return test_support::ExitedWith(test_support::WaitStatus(child), 0);
}

// Each message ends a line of its own, so that messages never run into each other or into
// whatever is written to standard error next; a message that ends its line keeps one line end.
TEST(OutputDebugString, WritesEachMessageAsALineToStandardError) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    ASSERT_TRUE(SurvivesInChild([&] {
        dup2(pipeEnds[1], STDERR_FILENO);
        OutputDebugString("Could not allocate buffers");
        OutputDebugString("second\n");
    }));
    close(pipeEnds[1]);
    std::string text;
    char chunk[64];
    for (ssize_t got; (got = read(pipeEnds[0], chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<size_t>(got));
    EXPECT_EQ(text, "Could not allocate buffers\nsecond\n");
    close(pipeEnds[0]);
}

TEST(OutputDebugString, ClosedStandardErrorOrVanishedReaderIsIgnored) {
    EXPECT_TRUE(SurvivesInChild([] {
        close(STDERR_FILENO);
        OutputDebugString("nobody listens");
    }));
    EXPECT_TRUE(SurvivesInChild([] {
        signal(SIGPIPE, SIG_DFL);
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) _exit(2);
        close(pipeEnds[0]);
        dup2(pipeEnds[1], STDERR_FILENO);
        OutputDebugString("the reader is gone");
        OutputDebugString(nullptr);
        // The SIGPIPE of the failed write must not be left pending either.
        signal(SIGPIPE, SIG_DFL);
        sigset_t pending;
        sigpending(&pending);
        if (sigismember(&pending, SIGPIPE) == 1) _exit(3);
    }));
}

}  // namespace
