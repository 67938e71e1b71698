// Finding the hosting window: asking the X server whether the window the options name exists.
#include "host/x11/hosting_window.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

#include "zarvo/messages.h"

namespace zarvo::host::x11 {

namespace {

bool badWindow = false;

int NoteBadWindow(Display*, XErrorEvent*) {
    badWindow = true;
    return 0;
}

// Asks the X server whether the window exists; false when it does not or there is no server.
bool Exists(Display* display, Window window) {
    badWindow = false;
    XErrorHandler previous = XSetErrorHandler(NoteBadWindow);
    XWindowAttributes attributes;
    Status status = XGetWindowAttributes(display, window, &attributes);
    XSync(display, False);
    XSetErrorHandler(previous);
    return status != 0 && !badWindow;
}

}  // namespace

uint64_t HostingWindow(const HostingOptions& options, bool& failed) {
    failed = false;
    uint64_t window = 0;
    bool named = false;
    if (options.hasWindowId) {
        window = options.windowId;
        named = true;
    } else if (options.root || (options.runSwitch && !options.ownWindow)) {
        named = ParseWindowNumber(std::getenv("XSCREENSAVER_WINDOW"), window);
        if (!named && !options.root) return 0;
    } else {
        return 0;
    }

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        zarvo::Note("cannot open the X display to draw into a window of another program");
        failed = true;
        return 0;
    }
    if (!named) window = DefaultRootWindow(display);
    bool exists = Exists(display, static_cast<Window>(window));
    XCloseDisplay(display);
    if (!exists) {
        zarvo::Note("there is no window 0x%llx to draw into", static_cast<unsigned long long>(window));
        failed = true;
        return 0;
    }
    return window;
}

}  // namespace zarvo::host::x11
