// Restricting what we select on the hosting window, and errors about destroyed windows, through Xlib.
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

XErrorHandler previousHandler = nullptr;
std::array<XID, 64> destroyed{};  // the latest destroyed windows, a ring
size_t nextDestroyed = 0;

int ForgiveDestroyed(Display* display, XErrorEvent* error) {
    // Unused ring slots hold 0, so an error with resource 0 would match one and be swallowed.
    if (error->error_code == BadWindow && error->resourceid != 0 &&
        std::find(destroyed.begin(), destroyed.end(), error->resourceid) != destroyed.end()) {
        return 0;
    }
    return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

}  // namespace

void ForgiveErrorsOnDestroyedWindows() {
    // Installing twice would make ForgiveDestroyed its own previous handler, and passing an error
    // on would recurse without end.
    if (previousHandler == nullptr) previousHandler = XSetErrorHandler(ForgiveDestroyed);
}

void NoteDestroyedWindow(uint64_t window) {
    if (window == 0) return;
    destroyed[nextDestroyed] = static_cast<XID>(window);
    // After slot 63 comes slot 0: the 65th window noted replaces the first, whose errors then
    // reach the previous handler.
    nextDestroyed = (nextDestroyed + 1) % destroyed.size();
}

namespace {

bool X11Info(SDL_Window* window, SDL_SysWMinfo& info) {
    // SDL fills info only when the caller has set its version first.
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

bool SelectOnlyStructureAndExposure(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!X11Info(window, info)) return false;
    // This replaces only our own connection's mask; StructureNotifyMask brings the DestroyNotify
    // that IsDestroyOf looks for.
    XSelectInput(info.info.x11.display, info.info.x11.window, StructureNotifyMask | ExposureMask);
    // Xlib may otherwise hold the request in its output buffer.
    XFlush(info.info.x11.display);
    return true;
}

uint64_t X11WindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    return X11Info(window, info) ? info.info.x11.window : 0;
}

bool IsDestroyOf(const SDL_Event& event, uint64_t window) {
    // SDL delivers these events only once enabled, as HostedHost::Open does.
    if (event.type != SDL_SYSWMEVENT || window == 0 || event.syswm.msg == nullptr) return false;
    const SDL_SysWMmsg& msg = *event.syswm.msg;
    if (msg.subsystem != SDL_SYSWM_X11) return false;
    const XEvent& x = msg.msg.x11.event;
    return x.type == DestroyNotify && x.xdestroywindow.window == window;
}

}  // namespace zarvo::host::sdl
