// What a screen-saver runner or a lock screen expects of the process, for the hosts that poll
// their display's connection themselves (X11, the Wayland layer shell): SIGTERM and SIGINT, read
// from a descriptor that the host's wait polls beside the connection, so a signal wakes the wait
// at once; the program then ends cleanly and the process dies of that signal. And closed
// standard streams that change nothing.
#pragma once

namespace zarvo::host::process {

// Blocks the two signals and returns a descriptor that becomes readable when one comes; -1 when
// it cannot be made. After the first one is read, a second one ends the process at once.
int OpenQuitSignals();
// Reads the signal that came on fd (0 when none) and gives the signals their default action back.
int TakeQuitSignal(int fd);
// When a quit signal came: the process dies of it. Returns only when none came.
void DieOfQuitSignal(int signal);

// Opens /dev/null on any of standard input, output and error that is closed, so that the
// display's connection never takes their numbers and receives the program's diagnostics.
void KeepStandardStreamsOpen();

}  // namespace zarvo::host::process
