// X errors in every mode. Xlib's default handler prints the error and ends the program with 1;
// a runner that destroys its window while the saver draws into it (XScreenSaver does at every
// deactivation) would make every hosted saver end so.
#pragma once

#include <cstdint>

namespace zarvo::host::sdl {

// Puts our handler in place of Xlib's default. Errors that name the hosting window end the
// hosted program cleanly (HostingWindowGone); any other error is reported on standard error,
// once per kind, and the program goes on. Called before SDL starts, so that SDL's own handler
// passes errors on to this one.
void InstallXErrorHandler();

// The window a hosted program draws into; an error naming it means that it no longer exists.
void WatchHostingWindow(uint64_t window);
// True once an X error has named the hosting window.
bool HostingWindowGone();

}  // namespace zarvo::host::sdl
