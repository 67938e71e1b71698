// X errors in every mode. Xlib's default handler prints the error and ends the program with 1;
// a runner that destroys its window while the saver draws into it (XScreenSaver does at every
// deactivation) would make every hosted saver end so.
#pragma once

#include <cstdint>

namespace zarvo::host::x11 {

// The exit status of a program whose display went away (the X server ended or the connection
// broke).
constexpr int kDisplayGoneExitCode = 3;

// Puts our handlers in place of Xlib's defaults. A broken connection to the X server ends the
// program at once, with one line on standard error and kDisplayGoneExitCode: nothing runs at
// exit, since every X or SDL call on the dead connection would fail or wait for ever.
//
// Puts our handler in place of Xlib's default. In a hosted program a BadWindow or BadDrawable
// error means that the hosting window is gone, which ends the program cleanly
// (HostingWindowGone); any other error is reported on standard error, once per kind, and the
// program goes on. Called before SDL starts, so that SDL's own handler
// passes errors on to this one.
void InstallXErrorHandler();
// Puts the handler of a lost connection back in place over one that SDL's start installed.
void InstallXIOErrorHandler();

// The window a hosted program draws into, watched from here on.
void WatchHostingWindow(uint64_t window);
// True once an X error has shown that the hosting window no longer exists.
bool HostingWindowGone();

}  // namespace zarvo::host::x11
