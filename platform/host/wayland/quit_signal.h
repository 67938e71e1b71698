// SIGTERM and SIGINT as the layer-shell host sees them: read from a descriptor that its wait
// polls beside the compositor's connection, so a signal wakes the wait at once.
#pragma once

namespace zarvo::host::wayland {

// Blocks the two signals and returns a descriptor that becomes readable when one comes; -1 when
// it cannot be made. After the first one is read, a second one ends the process at once.
int OpenQuitSignals();
// Reads the signal that came on fd (0 when none) and gives the signals their default action back.
int TakeQuitSignal(int fd);
// When a quit signal came: the process dies of it. Returns only when none came.
void DieOfQuitSignal(int signal);

}  // namespace zarvo::host::wayland
