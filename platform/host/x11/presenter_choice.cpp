// ZARVO_PRESENT, and the line that says which presenter runs.
#include "host/x11/presenter_choice.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "host/host.h"
#include "zarvo/messages.h"

namespace zarvo::host::x11 {

// Gathers what the choice of a presenter depends on: a request parsed from the environment, and a
// search for GPU device nodes that goes by their names without opening them. ReportPresenter asks
// ReportsPresenter before it writes. Nothing is kept between calls.
PresentRequest PresentRequestFromEnvironment() {
    const char* value = std::getenv("ZARVO_PRESENT");
    if (value == nullptr || *value == '\0') return PresentRequest::Automatic;
    if (std::strcmp(value, "gl") == 0) return PresentRequest::Gl;
    if (std::strcmp(value, "xlib") == 0) return PresentRequest::Xlib;
    if (std::strcmp(value, "surface") == 0) return PresentRequest::Surface;
    zarvo::Note("ignoring ZARVO_PRESENT=%s (gl, xlib or surface)", value);
    return PresentRequest::Automatic;
}

bool GpuDevicePresent(std::string& reason) {
    std::error_code error;
    // With the error code a missing directory gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        // rfind from position 0 is a prefix test: "renderD128" and "card0" match, "by-path" does
        // not.
        if (entry.path().filename().string().rfind("render", 0) == 0 ||
            entry.path().filename().string().rfind("card", 0) == 0) {
            return true;
        }
    }
    if (std::filesystem::exists("/dev/nvidiactl", error)) return true;
    reason = "no GPU device in /dev/dri or /dev/nvidiactl";
    return false;
}

bool ReportsPresenter() {
    const char* debug = std::getenv("ZARVO_DEBUG");
    return (debug != nullptr && *debug != '\0') || Hosting().fps;
}

void ReportPresenter(const char* name, const std::string& detail) {
    if (ReportsPresenter()) zarvo::Note("presenter: %s (%s)", name, detail.c_str());
}

}  // namespace zarvo::host::x11
