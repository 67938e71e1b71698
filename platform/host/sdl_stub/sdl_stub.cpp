// Programs built without the SDL host, and the tests: there is no real display to open.
#include "host/host.h"

namespace zarvo::host {

std::unique_ptr<Host> CreateSdlHost() { return nullptr; }

}  // namespace zarvo::host
