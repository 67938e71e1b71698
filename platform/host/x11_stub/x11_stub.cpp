// Programs built without the X11 host, and the tests: no run mode takes it.
#include <cstdio>

#include "host/host.h"
#include "zarvo/messages.h"

namespace zarvo::host {

std::unique_ptr<Host> CreateX11Host() {
    zarvo::Note("this build has no X11 host; unset ZARVO_HOST");
    return nullptr;
}

bool X11HostFits() { return false; }

}  // namespace zarvo::host
