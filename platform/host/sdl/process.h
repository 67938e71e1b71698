// What a screen-saver runner expects of the process: SIGTERM and SIGINT end the program
// cleanly and the process then dies of that signal; closed standard streams change nothing.
#pragma once

namespace zarvo::host::sdl {

// Catches SIGTERM and SIGINT: the first one is only noted (the host turns it into a quit
// request), a second one ends the process at once. The first one also wakes SDL's event wait,
// through an event a helper thread pushes, so the host may wait without a timeout.
void CatchQuitSignals();
// The signal that asked the program to end, 0 when none came.
int QuitSignal();
// When a quit signal came: restores its default action and raises it again, so that the
// process dies of it. Returns only when none came.
void DieOfQuitSignal();

// Where no session bus can be found (no $DBUS_SESSION_BUS_ADDRESS, no $XDG_RUNTIME_DIR/bus),
// makes SDL's start find none either, instead of having libdbus fork dbus-launch, which starts a
// bus daemon that outlives the saver where it is installed. Called before SDL starts.
void KeepFromLaunchingSessionBus();

// Opens /dev/null on any of standard input, output and error that is closed, so that no file
// or connection opened later takes their numbers and receives the program's diagnostics.
void KeepStandardStreamsOpen();

}  // namespace zarvo::host::sdl
