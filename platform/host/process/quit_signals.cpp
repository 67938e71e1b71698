// The quit signals through a signalfd, and the standard streams.
#include "host/process/quit_signals.h"

#include <fcntl.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

namespace zarvo::host::process {

namespace {

sigset_t QuitSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

}  // namespace

int OpenQuitSignals() {
    sigset_t set = QuitSet();
    if (sigprocmask(SIG_BLOCK, &set, nullptr) != 0) return -1;
    return signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
}

int TakeQuitSignal(int fd) {
    signalfd_siginfo info;
    if (fd < 0 || read(fd, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) return 0;
    // From now on a second signal has its default action: it ends the process even when the
    // first one's clean ending is stuck.
    sigset_t set = QuitSet();
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    return static_cast<int>(info.ssi_signo);
}

void DieOfQuitSignal(int signal) {
    if (signal == 0) return;
    std::fflush(nullptr);
    std::signal(signal, SIG_DFL);
    raise(signal);
    _exit(128 + signal);  // not reached: the default action of both signals ends the process
}

void KeepStandardStreamsOpen() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // open returns the lowest free number, which is fd, since the ones below it are open.
        int opened = open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != fd) close(opened);
    }
}

}  // namespace zarvo::host::process
