// Programs built without the Wayland client libraries, and the tests: no layer shell to draw on.
#include <cstdio>

#include "host/host.h"

namespace zarvo::host {

std::unique_ptr<Host> CreateLayerShellHost() {
    std::fputs("zarvo: this build has no layer-shell host (built without libwayland-client)\n", stderr);
    return nullptr;
}

}  // namespace zarvo::host
