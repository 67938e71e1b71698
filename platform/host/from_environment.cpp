// The host that ZARVO_HOST names.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/headless/headless_host.h"
#include "host/host.h"

namespace zarvo::host {

std::unique_ptr<Host> CreateFromEnvironment() {
    const char* value = std::getenv("ZARVO_HOST");
    std::string name = value != nullptr ? value : "";
    if (name == "headless") {
        std::string error;
        std::unique_ptr<HeadlessHost> host = HeadlessHost::FromEnvironment(&error);
        if (host == nullptr) {
            std::fprintf(stderr, "zarvo: %s\n", error.c_str());
            std::exit(2);
        }
        return host;
    }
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
    std::fprintf(stderr, "zarvo: unknown host \"%s\" in ZARVO_HOST (sdl or headless)\n", name.c_str());
    std::exit(2);
}

}  // namespace zarvo::host
