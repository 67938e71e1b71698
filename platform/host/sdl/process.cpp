// The quit signals and the standard streams.
#include "host/sdl/process.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace zarvo::host::sdl {

namespace {

std::atomic<int> received{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free flag");

int wakePipe[2] = {-1, -1};  // the handler writes a byte, the waker thread reads it

void NoteSignal(int signal) {
    int none = 0;
    received.compare_exchange_strong(none, signal);
    if (wakePipe[1] >= 0) {
        const int saved = errno;
        const char byte = 1;
        (void)!write(wakePipe[1], &byte, 1);
        errno = saved;
    }
}

// Waits for the handler's byte and wakes the host's event wait with an event of no meaning (a
// signal handler may not push SDL events itself).
void WakeOnSignal() {
    char byte = 0;
    while (read(wakePipe[0], &byte, 1) < 0 && errno == EINTR) {}
    SDL_Event wake = {};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
}

}  // namespace

void CatchQuitSignals() {
    if (wakePipe[0] < 0 && pipe2(wakePipe, O_CLOEXEC) == 0) {
        // Blocked here, the signals go to the main thread, whose handler runs its clean ending.
        sigset_t quit, previous;
        sigemptyset(&quit);
        sigaddset(&quit, SIGTERM);
        sigaddset(&quit, SIGINT);
        pthread_sigmask(SIG_BLOCK, &quit, &previous);
        std::thread(WakeOnSignal).detach();
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    }
    struct sigaction action = {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND: the handler runs once; a second signal has its default action and ends the
    // process even when the first one's clean ending is stuck.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int QuitSignal() { return received.load(); }

void DieOfQuitSignal() {
    int signal = received.load();
    if (signal == 0) return;
    std::fflush(nullptr);
    std::signal(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal);
    _exit(128 + signal);  // not reached: the default action of both signals ends the process
}

void KeepFromLaunchingSessionBus() {
    // libdbus treats an empty address as none.
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address != nullptr && *address != '\0') return;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat bus;
    if (runtime != nullptr && *runtime != '\0' && stat((std::string(runtime) + "/bus").c_str(), &bus) == 0 &&
        S_ISSOCK(bus.st_mode)) {
        return;
    }
    // An address of no known transport: libdbus refuses it at once, and SDL goes on without a bus.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

void KeepStandardStreamsOpen() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // open returns the lowest free number, which is fd, since the ones below it are open.
        int opened = open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != fd) close(opened);
    }
}

}  // namespace zarvo::host::sdl
