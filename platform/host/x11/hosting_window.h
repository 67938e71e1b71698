// The window a hosted program draws into.
#pragma once

#include <cstdint>

#include "host/host.h"

namespace zarvo::host::x11 {

// The window the hosting options name: the -window-id number; else, with -root or a run-mode
// command line, the window $XSCREENSAVER_WINDOW names ("0x..." or decimal); else, with -root,
// the root window. 0 when the program is not hosted. A window that does not exist is reported
// on standard error and also gives 0 with failed set.
uint64_t HostingWindow(const HostingOptions& options, bool& failed);

}  // namespace zarvo::host::x11
