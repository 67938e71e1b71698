// The current host: installed once at program start (or by a test), then asked by every part
// of the layer.
#include "host/host.h"
#include "zarvo/messages.h"

#include <cstdio>
#include <cstdlib>

namespace zarvo::host {

namespace {
std::unique_ptr<Host>& Slot() {
    static std::unique_ptr<Host> host;
    return host;
}

uint32_t installs = 0;
}  // namespace

Host& Current() {
    std::unique_ptr<Host>& host = Slot();
    if (!host) {
        zarvo::Note("no host is installed");
        std::abort();
    }
    return *host;
}

void Install(std::unique_ptr<Host> host) {
    Slot() = std::move(host);
    ++installs;
}

uint32_t InstallCount() { return installs; }

bool Installed() { return Slot() != nullptr; }

}  // namespace zarvo::host
