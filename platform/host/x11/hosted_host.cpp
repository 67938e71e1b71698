// Hosted on X11: the foreign window's size, exposure and destruction.
#include "host/x11/hosted_host.h"

#include <cstdio>

#include "host/x11/x_errors.h"
#include "zarvo/messages.h"

namespace zarvo::host::x11 {

bool HostedHost::Open() {
    const auto window = static_cast<Window>(foreign_);
    // The window's destruction comes as an X event, or first as an error on a request to it.
    WatchHostingWindow(foreign_);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, window, &attributes) == 0 || HostingWindowGone()) {
        zarvo::Note("cannot draw into window 0x%llx: it is gone", static_cast<unsigned long long>(foreign_));
        return false;
    }
    // Its owner keeps its input: we hear only of its structure and exposure.
    XSelectInput(display_, window, StructureNotifyMask | ExposureMask);
    XFlush(display_);
    window_ = window;
    SetWindowSize(attributes.width, attributes.height);
    screen_ = LayerSizeOf(attributes.width, attributes.height);
    return true;
}

bool HostedHost::Translate(XEvent& e, Event& event) {
    if (e.type != DestroyNotify || e.xdestroywindow.window != static_cast<Window>(foreign_)) return false;
    event = {.kind = EventKind::Quit};
    return true;
}

}  // namespace zarvo::host::x11
