// Programs built without the SDL host, and the tests: there is no real display to open.
#include <cstdio>

#include "host/host.h"
#include "zarvo/messages.h"

namespace zarvo::host {

std::unique_ptr<Host> CreateSdlHost() {
    zarvo::Note("this build has no display host (SDL2 was not found); set ZARVO_HOST=headless");
    return nullptr;
}

}  // namespace zarvo::host
