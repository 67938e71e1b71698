// ZARVO_PRESENT, and the line that says which presenter runs.
#include "host/sdl/presenter_choice.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/host.h"

namespace zarvo::host::sdl {

PresentRequest PresentRequestFromEnvironment() {
    const char* value = std::getenv("ZARVO_PRESENT");
    if (value == nullptr || *value == '\0') return PresentRequest::Automatic;
    if (std::strcmp(value, "gl") == 0) return PresentRequest::Gl;
    if (std::strcmp(value, "surface") == 0) return PresentRequest::Surface;
    // An unknown value is reported but doesn't stop the program. The comparison is exact, so "GL"
    // in capitals ends up here too.
    std::fprintf(stderr, "zarvo: ignoring ZARVO_PRESENT=%s (gl or surface)\n", value);
    return PresentRequest::Automatic;
}

bool ReportsPresenter() {
    const char* debug = std::getenv("ZARVO_DEBUG");
    // Only emptiness is tested, so ZARVO_DEBUG=0 also turns the report on; the fps setting does so
    // without the variable.
    return (debug != nullptr && *debug != '\0') || Hosting().fps;
}

void ReportPresenter(const char* name, const std::string& detail) {
    if (ReportsPresenter()) std::fprintf(stderr, "zarvo: presenter: %s (%s)\n", name, detail.c_str());
}

}  // namespace zarvo::host::sdl
