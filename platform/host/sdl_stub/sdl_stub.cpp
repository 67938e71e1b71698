// Programs built without the SDL host, and the tests: there is no real display to open.
#include <cstdio>

#include "host/host.h"

namespace zarvo::host {

std::unique_ptr<Host> CreateSdlHost() {
    std::fputs("zarvo: no display host in this build; set ZARVO_HOST=headless\n", stderr);
    return nullptr;
}

}  // namespace zarvo::host
