// What the X server tells of the desktop before we make a window: whether a window manager runs
// (full screen is then its to grant), and the density the desktop's resources give (Xft.dpi).
#pragma once

#include <cstdint>

namespace zarvo::host::sdl {

struct XDesktop {
    bool windowManager = true;  // assumed when the server cannot be asked
    int32_t dpi = 0;            // Xft.dpi, 0 when the resources do not set it
};

// Asks the X server that $DISPLAY names, on a connection of its own.
XDesktop AskXDesktop();

// The Xft.dpi value of a resource-manager string ("Xft.dpi:\t192\n..."), rounded to whole dots
// per inch; 0 when it is missing, malformed or not positive.
int32_t XftDpi(const char* resources);

}  // namespace zarvo::host::sdl
