// The tick count comes from the host's clock only, so the headless host's virtual clock governs
// every timer and deadline of the programs.
#include "host/host.h"
#include "win/kernel.h"

DWORD GetTickCount() { return zarvo::host::Current().Now(); }
