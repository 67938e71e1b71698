// The host that ZARVO_HOST names.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/headless/headless_host.h"
#include "host/host.h"
#include "zarvo/messages.h"

namespace zarvo::host {

// An unset ZARVO_HOST and an empty one count the same. Exit status 2 marks a set-up that cannot be
// used (an unknown name, a bad headless variable), 1 a display host that did not start.
std::unique_ptr<Host> CreateFromEnvironment() {
    const char* value = std::getenv("ZARVO_HOST");
    std::string name = value != nullptr ? value : "";
    if (name == "headless") {
        std::string error;
        std::unique_ptr<HeadlessHost> host = HeadlessHost::FromEnvironment(&error);
        if (host == nullptr) {
            zarvo::Note("%s", error.c_str());
            std::exit(2);
        }
        return host;
    }
    // Naming x11 skips the X11HostFits question; with no name, X11 is taken only if it fits and no
    // layer background is wanted.
    if (name == "x11" || (name.empty() && !Hosting().layerBackground && X11HostFits())) {
        std::unique_ptr<Host> host = CreateX11Host();
        if (host == nullptr) std::exit(1);
        return host;
    }
    // Has to come before the SDL test, which accepts the same two names and would otherwise take
    // them.
    if ((name.empty() || name == "sdl") && Hosting().layerBackground) {
        std::unique_ptr<Host> host = CreateLayerShellHost();
        if (host == nullptr) std::exit(1);
        return host;
    }
    if (name.empty() || name == "sdl") {
        // A display host that cannot start has said why on standard error already.
        std::unique_ptr<Host> host = CreateSdlHost();
        if (host == nullptr) std::exit(1);
        return host;
    }
    zarvo::Note("unknown host \"%s\" in ZARVO_HOST (sdl, x11 or headless)", name.c_str());
    std::exit(2);
}

}  // namespace zarvo::host
