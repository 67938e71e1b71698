// The monitors through RandR.
#include "host/x11/monitors.h"

#include <X11/extensions/Xrandr.h>

#include <algorithm>

namespace zarvo::host::x11 {

namespace {

// Measures the X screen in two passes: the size and density the core protocol gives come first,
// and RandR's monitor list replaces them where the server has one. The refresh is worked out
// separately from the timings of the active modes and becomes a frame period in milliseconds.
// Nothing is kept between calls, so the result is a snapshot of that moment.
constexpr int32_t kDefaultRefreshHz = 60;
constexpr double kMillimetresPerInch = 25.4;

// The refresh of the fastest active mode, in Hz; 0 when none is known.
int32_t FastestRefresh(Display* display, Window root) {
    // The "Current" call returns what the server already knows; the plain one may probe the
    // outputs, which can be slow.
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
    if (resources == nullptr) return 0;
    double fastest = 0;
    for (int c = 0; c < resources->ncrtc; ++c) {
        XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, resources->crtcs[c]);
        if (crtc == nullptr) continue;
        // A CRTC that is switched off has no mode, so its loop does not run.
        for (int m = 0; crtc->mode != None && m < resources->nmode; ++m) {
            const XRRModeInfo& mode = resources->modes[m];
            if (mode.id != crtc->mode || mode.hTotal == 0 || mode.vTotal == 0) continue;
            // Pixels per second over pixels per frame, blanking included: 148500000 / (2200 *
            // 1125) = 60.
            fastest = std::max(fastest,
                               static_cast<double>(mode.dotClock) / (static_cast<double>(mode.hTotal) * mode.vTotal));
        }
        XRRFreeCrtcInfo(crtc);
    }
    XRRFreeScreenResources(resources);
    // Rounds to the nearest, so 59.94 gives 60; 0 stays 0 and the caller puts in its default.
    return static_cast<int32_t>(fastest + 0.5);
}

}  // namespace

Monitors AskMonitors(Display* display) {
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    Monitors monitors;
    monitors.width = DisplayWidth(display, screen);
    monitors.height = DisplayHeight(display, screen);
    if (DisplayWidthMM(display, screen) > 0) {
        monitors.dpi = monitors.width * kMillimetresPerInch / DisplayWidthMM(display, screen);
    }
    int32_t refresh = 0;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    // The monitor requests came with RandR 1.5; an older server would answer them with an error.
    if (XRRQueryExtension(display, &eventBase, &errorBase) && XRRQueryVersion(display, &major, &minor) &&
        (major > 1 || (major == 1 && minor >= 5))) {
        int count = 0;
        XRRMonitorInfo* list = XRRGetMonitors(display, root, True, &count);
        if (list != nullptr && count > 0) {
            int32_t left = list[0].x, top = list[0].y, right = left + list[0].width, bottom = top + list[0].height;
            for (int i = 1; i < count; ++i) {
                left = std::min(left, list[i].x);
                top = std::min(top, list[i].y);
                right = std::max(right, list[i].x + list[i].width);
                bottom = std::max(bottom, list[i].y + list[i].height);
            }
            monitors.x = left;
            monitors.y = top;
            monitors.width = std::max(right - left, 1);
            monitors.height = std::max(bottom - top, 1);
            monitors.count = count;
            // The density of the primary monitor, else of the first.
            const XRRMonitorInfo* first = &list[0];
            // Without a primary monitor the first one stays chosen.
            for (int i = 0; i < count; ++i) {
                if (list[i].primary) first = &list[i];
            }
            // A monitor that gives no physical width leaves the whole screen's density in place.
            if (first->mwidth > 0) monitors.dpi = first->width * kMillimetresPerInch / first->mwidth;
        }
        if (list != nullptr) XRRFreeMonitors(list);
        refresh = FastestRefresh(display, root);
    }
    if (refresh <= 0) refresh = kDefaultRefreshHz;
    // Rounds up, so the period is not shorter than a frame: 60 Hz gives 1059 / 60 = 17, 144 Hz
    // gives 1143 / 144 = 7.
    monitors.framePeriodMs = static_cast<uint32_t>((1000 + refresh - 1) / refresh);
    return monitors;
}

}  // namespace zarvo::host::x11
