// Debugging output goes straight to file descriptor 2. Nothing about it may fail the program:
// a closed descriptor, a full pipe or a reader that went away are all ignored, and SIGPIPE is
// held back while writing so that a vanished reader cannot kill the saver either.
#include <cerrno>
#include <signal.h>
#include <cstring>
#include <ctime>
#include <unistd.h>

#include "win/kernel.h"

namespace {

void WriteAll(const char* text, size_t length) {
    while (length > 0) {
        ssize_t written = write(STDERR_FILENO, text, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        text += written;
        length -= static_cast<size_t>(written);
    }
}

}  // namespace

void OutputDebugString(LPCSTR text) {
    if (text == nullptr || *text == '\0') return;

    sigset_t pipeOnly;
    sigset_t previous;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    const bool wasPending = sigismember(&pending, SIGPIPE) == 1;
    if (pthread_sigmask(SIG_BLOCK, &pipeOnly, &previous) != 0) return;

    // Each message is a line of its own on standard error, as a debugger shows it.
    const size_t length = std::strlen(text);
    WriteAll(text, length);
    if (text[length - 1] != '\n') WriteAll("\n", 1);

    // A SIGPIPE raised by our own write is taken off the queue before the mask is restored.
    if (!wasPending) {
        const timespec noWait = {0, 0};
        sigemptyset(&pending);
        sigpending(&pending);
        if (sigismember(&pending, SIGPIPE) == 1) sigtimedwait(&pipeOnly, nullptr, &noWait);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}
