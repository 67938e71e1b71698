// The hosting options of this run, as RunProgram found them on the command line.
#include "host/host.h"

#include <cerrno>
#include <cstdlib>

namespace zarvo::host {

namespace {
HostingOptions& Options() {
    static HostingOptions options;
    return options;
}
}  // namespace

const HostingOptions& Hosting() { return Options(); }

void SetHosting(const HostingOptions& options) { Options() = options; }

bool ParseWindowNumber(const char* text, uint64_t& value) {
    if (text == nullptr || *text == '\0' || *text == '-' || *text == '+') return false;
    bool hex = text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* digits = hex ? text + 2 : text;
    if (*digits == '\0') return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long parsed = std::strtoull(digits, &end, hex ? 16 : 10);
    if (errno != 0 || *end != '\0' || parsed == 0) return false;
    value = parsed;
    return true;
}

}  // namespace zarvo::host
