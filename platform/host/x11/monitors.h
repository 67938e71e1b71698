// The monitors of an X screen as RandR reports them: their union, how many, the density of the
// primary one (else the first) and the refresh of the fastest.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

namespace zarvo::host::x11 {

struct Monitors {
    int32_t x = 0;  // the union of all monitors, in root-window pixels
    int32_t y = 0;
    int32_t width = 640;
    int32_t height = 480;
    int32_t count = 1;
    double dpi = 0;               // of the primary monitor, from its physical size; 0 when unknown
    uint32_t framePeriodMs = 16;  // one display frame of the fastest monitor
};

// Asks the server; where RandR is missing or reports no monitor, the whole screen is one
// monitor of the density the server gives the screen, at 60 Hz.
Monitors AskMonitors(Display* display);

}  // namespace zarvo::host::x11
