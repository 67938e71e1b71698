// Finding the hosting window and restricting what we select on it, through Xlib.
#include "host/sdl/foreign_window.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "zarvo/messages.h"

namespace zarvo::host::sdl {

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

XErrorHandler previousHandler = nullptr;
std::array<XID, 64> destroyed{};  // the latest destroyed windows, a ring
size_t nextDestroyed = 0;

int ForgiveDestroyed(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->resourceid != 0 &&
        std::find(destroyed.begin(), destroyed.end(), error->resourceid) != destroyed.end()) {
        return 0;
    }
    return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

}  // namespace

void ForgiveErrorsOnDestroyedWindows() {
    if (previousHandler == nullptr) previousHandler = XSetErrorHandler(ForgiveDestroyed);
}

void NoteDestroyedWindow(uint64_t window) {
    if (window == 0) return;
    destroyed[nextDestroyed] = static_cast<XID>(window);
    nextDestroyed = (nextDestroyed + 1) % destroyed.size();
}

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

namespace {

bool X11Info(SDL_Window* window, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

bool SelectOnlyStructureAndExposure(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!X11Info(window, info)) return false;
    XSelectInput(info.info.x11.display, info.info.x11.window, StructureNotifyMask | ExposureMask);
    XFlush(info.info.x11.display);
    return true;
}

uint64_t X11WindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    return X11Info(window, info) ? info.info.x11.window : 0;
}

bool IsDestroyOf(const SDL_Event& event, uint64_t window) {
    if (event.type != SDL_SYSWMEVENT || window == 0 || event.syswm.msg == nullptr) return false;
    const SDL_SysWMmsg& msg = *event.syswm.msg;
    if (msg.subsystem != SDL_SYSWM_X11) return false;
    const XEvent& x = msg.msg.x11.event;
    return x.type == DestroyNotify && x.xdestroywindow.window == window;
}

}  // namespace zarvo::host::sdl
