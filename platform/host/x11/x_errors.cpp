// The X error handler of every mode.
#include "host/x11/x_errors.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <set>
#include <utility>

#include "zarvo/messages.h"

namespace zarvo::host::x11 {

namespace {

std::atomic<XID> hostingWindow{0};
std::atomic<bool> hostingWindowGone{false};

int HandleXError(Display* display, XErrorEvent* error) {
    // A hosted program asks about no window but the hosting one (SDL's requests about it do not
    // always name it in the error, TranslateCoordinates among them), so a window that no longer
    // exists is that one.
    if (hostingWindow.load() != 0 && (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        hostingWindowGone = true;
        return 0;
    }
    // Each kind of error once: a request repeated at every frame would otherwise fill the log.
    static std::set<std::pair<int, int>> reported;
    if (reported.insert({error->error_code, error->request_code}).second) {
        char text[128] = "";
        XGetErrorText(display, error->error_code, text, sizeof text);
        zarvo::Note("the X server refused a request (%s, request %d.%d); going on", text, error->request_code,
                    error->minor_code);
    }
    return 0;
}

// Xlib calls this when the connection is gone and ends the program if it returns; its own
// exit would run the host's destructors, which call into SDL and Xlib on the dead connection.
// Only async-signal-safe calls here: it may come from any Xlib call.
int HandleXIOError(Display*) {
    constexpr char kLine[] = "zarvo: the connection to the X server was lost; ending\n";
    const ssize_t written = write(STDERR_FILENO, kLine, sizeof kLine - 1);
    (void)written;
    _exit(kDisplayGoneExitCode);
}

}  // namespace

void InstallXErrorHandler() {
    XSetErrorHandler(HandleXError);
    InstallXIOErrorHandler();
}

void InstallXIOErrorHandler() { XSetIOErrorHandler(HandleXIOError); }

void WatchHostingWindow(uint64_t window) {
    hostingWindow = static_cast<XID>(window);
    hostingWindowGone = false;
}

bool HostingWindowGone() { return hostingWindowGone.load(); }

}  // namespace zarvo::host::x11
