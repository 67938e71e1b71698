// SDL's video driver: the framebuffer hint that suits the driver that runs, and keeping SDL
// from probing a Wayland compositor that cannot be there.
//
//     const bool x11Only = PrepareVideoDriver();
//     if (SDL_Init(SDL_INIT_VIDEO) != 0 || !SuitFramebufferToDriver()) ...;
#pragma once

namespace zarvo::host::sdl {

// Before SDL's start. SDL's own framebuffer acceleration is turned off: on X11 without a GPU it
// costs several times the plain window surface. And where no Wayland compositor can be reached
// ($WAYLAND_SOCKET unset, no $XDG_RUNTIME_DIR to find a socket in, $WAYLAND_DISPLAY not a path),
// SDL goes to X11 at once instead of probing Wayland, whose client library would print a line
// of its own about the missing folder. The user's own settings (SDL_VIDEODRIVER,
// SDL_FRAMEBUFFER_ACCELERATION) win over both. True when SDL is to try X11 alone, so that a
// failed start means the X display cannot be opened.
bool PrepareVideoDriver();

// After SDL's start, before any window. SDL reads the framebuffer hint as its video starts, and
// its Wayland driver has no window surface without acceleration: on any driver but X11 the
// video is started again, on the same driver, with SDL's default. False (SDL's error set) when
// it cannot be started again.
bool SuitFramebufferToDriver();

}  // namespace zarvo::host::sdl
