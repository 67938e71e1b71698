// A window of another program for the hosting tests: creates and maps an ordinary 320x240
// window with a title and a cursor of its own, prints its id ("0x...") on standard output and
// keeps it until it is killed. It selects no events, so every event selected on the window is
// the hosted program's.
#include <X11/Xlib.h>
#include <X11/cursorfont.h>
#include <unistd.h>

#include <cstdio>

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 1;
    int screen = DefaultScreen(display);
    Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 40, 30, 320, 240, 0,
                                        BlackPixel(display, screen), BlackPixel(display, screen));
    XStoreName(display, window, "zarvo hosting window");
    XDefineCursor(display, window, XCreateFontCursor(display, XC_crosshair));
    XMapWindow(display, window);
    XSync(display, False);
    std::printf("0x%lx\n", window);
    std::fflush(stdout);
    for (;;) pause();
}
