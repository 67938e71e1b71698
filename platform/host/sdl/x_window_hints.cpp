// The dialog's hints to the window manager, and the keyboard focus without one, through Xlib on
// SDL's own connection.
#include "host/sdl/x_window_hints.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace zarvo::host::sdl {

namespace {

// Fetches the Xlib display and window id that SDL keeps for a window. The outputs mean something
// only after a true result: a null window, a window of another video driver or an empty handle
// gives false, and both callers below then do nothing.
bool X11Of(SDL_Window* window, Display*& display, Window& x11) {
    if (window == nullptr) return false;
    SDL_SysWMinfo info;
    // SDL checks this version to learn which layout of the structure the caller was built with, so
    // it must be set before the query.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    x11 = info.info.x11.window;
    return display != nullptr && x11 != 0;
}

}  // namespace

MotifHints MotifHintsOf(const FrameParts& parts) {
    using namespace motif;
    MotifHints hints;
    // Without these two bits a window manager ignores the fields that follow. As an example, a
    // frame with only a caption and a system menu ends with functions 4 | 32 = 36 and decorations
    // 2 | 8 | 16 = 26.
    hints.flags = kFunctionsGiven | kDecorationsGiven;
    hints.functions = kMove;
    hints.decorations = kBorder;
    if (parts.caption) hints.decorations |= kTitle;
    if (parts.systemMenu) {
        hints.functions |= kClose;
        hints.decorations |= kMenu;
    }
    if (parts.minimize) {
        hints.functions |= kMinimize;
        hints.decorations |= kMinimizeButton;
    }
    if (parts.maximize) {
        hints.functions |= kMaximize;
        hints.decorations |= kMaximizeButton;
    }
    if (parts.sizing) {
        hints.functions |= kResize;
        hints.decorations |= kResizeHandles;
    }
    return hints;
}

void MarkAsDialog(SDL_Window* window, const FrameParts& parts, SDL_Window* owner) {
    Display* display = nullptr;
    Window x11 = 0;
    if (!X11Of(window, display, x11)) return;

    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    // An Atom is already a long in Xlib, so its address can be passed as the one 32-bit item.
    XChangeProperty(display, x11, type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&dialog),
                    1);

    // Xlib hands 32-bit items over as longs.
    const MotifHints hints = MotifHintsOf(parts);
    const long items[5] = {static_cast<long>(hints.flags), static_cast<long>(hints.functions),
                           static_cast<long>(hints.decorations), hints.inputMode, static_cast<long>(hints.status)};
    const Atom motifHints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    // The property's type is the same atom as its name, unlike the window type above, which is of
    // type ATOM.
    XChangeProperty(display, x11, motifHints, motifHints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(items), 5);

    Display* ownerDisplay = nullptr;
    Window ownerX11 = 0;
    // A window id holds only on its own X server, so an owner on another connection is passed
    // over. A null owner fails in X11Of and leaves the hint unset.
    if (X11Of(owner, ownerDisplay, ownerX11) && ownerDisplay == display) XSetTransientForHint(display, x11, ownerX11);
    XFlush(display);
}

// True means that the request was sent, not that the focus has arrived.
bool GiveKeyboardFocus(SDL_Window* window) {
    Display* display = nullptr;
    Window x11 = 0;
    if (!X11Of(window, display, x11)) return false;
    XWindowAttributes attributes;
    // The server answers a focus request for a window that is not viewable with a BadMatch error,
    // so the map state is asked first.
    if (XGetWindowAttributes(display, x11, &attributes) == 0 || attributes.map_state != IsViewable) return false;
    // Should the window go, the focus goes to the root, where the next window given it takes it.
    XSetInputFocus(display, x11, RevertToParent, CurrentTime);
    XFlush(display);
    return true;
}

}  // namespace zarvo::host::sdl
