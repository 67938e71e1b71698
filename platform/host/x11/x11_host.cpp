// The X11 host's choice: when a run mode takes it, and which mode it opens.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "host/host.h"
#include "host/x11/hosted_host.h"
#include "host/x11/hosting_window.h"
#include "host/x11/presenter_choice.h"
#include "host/process/quit_signals.h"
#include "host/x11/run_host.h"
#include "zarvo/messages.h"

namespace zarvo::host {

namespace {

bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

DeviceKind DeviceFromEnvironment() {
    const char* value = std::getenv("ZARVO_DEPTH");
    const std::string depth = value != nullptr ? value : "";
    if (depth == "24") return DeviceKind::TrueColour24;
    if (depth == "4") return DeviceKind::Vga4;
    if (!depth.empty() && depth != "8") zarvo::Note("ignoring ZARVO_DEPTH=%s", value);
    return DeviceKind::Palette8;
}

// The run modes this host shows: "/s", -root and -window-id (a window of our own, -window, is
// the SDL host's, as is setup mode).
bool RunMode(const HostingOptions& options) {
    return (options.runSwitch || options.root || options.hasWindowId) && !options.ownWindow && !options.layerBackground;
}

// Why the picture is not shown through GL, for the presenter's line; empty when the SDL host is
// to try GL (or the window surface) instead.
std::string WithoutGl() {
    switch (x11::PresentRequestFromEnvironment()) {
        case x11::PresentRequest::Xlib: return "ZARVO_PRESENT=xlib";
        case x11::PresentRequest::Automatic: {
            std::string reason;
            return x11::GpuDevicePresent(reason) ? "" : reason;
        }
        default: return "";
    }
}

}  // namespace

bool X11HostFits() {
    // The display SDL would open is an X11 one: its driver left to choose, or chosen, and an X
    // display named (SDL tries X11 first).
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && *driver != '\0' && std::strcmp(driver, "x11") != 0) return false;
    return Named("DISPLAY") && RunMode(Hosting()) && !WithoutGl().empty();
}

std::unique_ptr<Host> CreateX11Host() {
    process::KeepStandardStreamsOpen();
    if (!RunMode(Hosting())) {
        zarvo::Note("the X11 host shows only the run modes (/s, --root, --window-id); unset ZARVO_HOST");
        return nullptr;
    }
    if (!Named("DISPLAY")) {
        zarvo::Note("no display to draw on: DISPLAY is not set");
        return nullptr;
    }
    bool failed = false;
    const uint64_t hosting = x11::HostingWindow(Hosting(), failed);
    if (failed) return nullptr;
    std::string why = WithoutGl();
    if (why.empty()) why = "ZARVO_HOST=x11";
    std::unique_ptr<x11::ScreenHost> host;
    if (hosting != 0) host = std::make_unique<x11::HostedHost>(DeviceFromEnvironment(), hosting);
    else host = std::make_unique<x11::RunHost>(DeviceFromEnvironment());
    if (!host->Start(why)) return nullptr;
    return host;
}

}  // namespace zarvo::host
