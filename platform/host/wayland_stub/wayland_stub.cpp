// Programs built without the Wayland client libraries, and the tests: no layer shell to draw on.
#include <cstdio>

#include "host/host.h"
#include "zarvo/messages.h"

namespace zarvo::host {

std::unique_ptr<Host> CreateLayerShellHost() {
    zarvo::Note("this build has no layer-shell host (built without libwayland-client)");
    return nullptr;
}

}  // namespace zarvo::host
