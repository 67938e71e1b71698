// The window manager check (the EWMH supporting-window handshake) and the desktop's Xft.dpi.
#include "host/x11/x_desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace zarvo::host::x11 {

namespace {

// The WINDOW that window's property names, 0 when it names none.
Window WindowProperty(Display* display, Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    Window value = 0;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
            Success &&
        type == XA_WINDOW && format == 32 && count == 1) {
        value = *reinterpret_cast<Window*>(data);
    }
    if (data != nullptr) XFree(data);
    return value;
}

bool checkFailed = false;

int NoteCheckError(Display*, XErrorEvent*) {
    checkFailed = true;
    return 0;
}

// A window manager that follows the desktop conventions names a window of its own on the root,
// and that window names itself; a stale name left by one that died names nothing or another.
bool WindowManagerRuns(Display* display) {
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Window named = WindowProperty(display, DefaultRootWindow(display), check);
    if (named == 0) return false;
    checkFailed = false;
    XErrorHandler previous = XSetErrorHandler(NoteCheckError);
    Window self = WindowProperty(display, named, check);
    XSync(display, False);
    XSetErrorHandler(previous);
    return !checkFailed && self == named;
}

}  // namespace

XDesktop AskXDesktop(Display* display) {
    XDesktop desktop;
    desktop.windowManager = WindowManagerRuns(display);
    desktop.dpi = XftDpi(XResourceManagerString(display));
    return desktop;
}

XDesktop AskXDesktop() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return {};
    XDesktop desktop = AskXDesktop(display);
    XCloseDisplay(display);
    return desktop;
}

int32_t XftDpi(const char* resources) {
    if (resources == nullptr) return 0;
    constexpr const char kName[] = "Xft.dpi:";
    for (const char* line = resources; *line != '\0';) {
        const char* end = std::strchr(line, '\n');
        if (end == nullptr) end = line + std::strlen(line);
        if (std::strncmp(line, kName, sizeof kName - 1) == 0) {
            const char* value = line + sizeof kName - 1;
            char* parsed = nullptr;
            double dpi = std::strtod(value, &parsed);
            while (parsed != nullptr && parsed < end && (*parsed == ' ' || *parsed == '\t')) ++parsed;
            if (parsed == value || parsed != end || !(dpi > 0) || dpi > 10000) return 0;
            return static_cast<int32_t>(std::lround(dpi));
        }
        line = *end == '\0' ? end : end + 1;
    }
    return 0;
}

int32_t DensityScale(int32_t dpi) {
    constexpr int32_t kDpiPerScale = 96;
    constexpr int32_t kMaxScale = 4;
    return std::clamp(dpi / kDpiPerScale, 1, kMaxScale);
}

}  // namespace zarvo::host::x11
