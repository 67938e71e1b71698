// The little Xlib that SDL does not do on a window another program owns.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "host/host.h"

namespace zarvo::host::sdl {

// Replaces the events SDL selected on the foreign window with structure and exposure events
// only, so that the window's owner keeps its input; false when the window is not an X11 one.
bool SelectOnlyStructureAndExposure(SDL_Window* window);

// The X11 window of an SDL window, 0 when it is none.
uint64_t X11WindowOf(SDL_Window* window);

// Setup mode destroys windows while the program runs: SDL may still have a request on the way
// to one (its wake-up message goes through a second connection), which the X server then
// refuses with BadWindow, and Xlib's default handler would end the program. From this call on,
// BadWindow errors about windows passed to NoteDestroyedWindow are ignored; all other errors
// go to the handler there was before. Called before SDL starts, so that SDL's handler, which
// it puts back when it closes its connections, passes errors on to this one.
void ForgiveErrorsOnDestroyedWindows();
void NoteDestroyedWindow(uint64_t window);

// True when the event is the X server's news that window was destroyed.
bool IsDestroyOf(const SDL_Event& event, uint64_t window);

}  // namespace zarvo::host::sdl
