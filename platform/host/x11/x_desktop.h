// What the X server tells of the desktop before we make a window: whether a window manager runs
// (full screen is then its to grant), and the density the desktop's resources give (Xft.dpi);
// and the integer scale a density asks for.
#pragma once

#include <cstdint>

struct _XDisplay;

namespace zarvo::host::x11 {

struct XDesktop {
    bool windowManager = true;  // assumed when the server cannot be asked
    int32_t dpi = 0;            // Xft.dpi, 0 when the resources do not set it
};

// Asks the X server that $DISPLAY names, on a connection of its own.
XDesktop AskXDesktop();
// Asks it on the connection display.
XDesktop AskXDesktop(_XDisplay* display);

// The Xft.dpi value of a resource-manager string ("Xft.dpi:\t192\n..."), rounded to whole dots
// per inch; 0 when it is missing, malformed or not positive.
int32_t XftDpi(const char* resources);

// The integer factor by which a display of that many dots per inch shows the layer's pixels:
// one per 96 dpi, rounded down, from 1 (no density known) to 4 (beyond that, the figure is a
// display's error rather than its density).
int32_t DensityScale(int32_t dpi);

}  // namespace zarvo::host::x11
