// The hosting options of this run, as RunProgram found them on the command line.
#include "host/host.h"

namespace zarvo::host {

namespace {
HostingOptions& Options() {
    static HostingOptions options;
    return options;
}
}  // namespace

const HostingOptions& Hosting() { return Options(); }

void SetHosting(const HostingOptions& options) { Options() = options; }

}  // namespace zarvo::host
