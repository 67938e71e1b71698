// The pointer's shape over the program's windows, as SDL's system cursors.
#pragma once

#include "host/host.h"

namespace zarvo::host::sdl {

// Shows the arrow (SDL's default cursor) or the I-beam over every window of ours. SDL frees the
// cursors it made when it quits.
void ApplyCursorShape(PointerShape shape);

}  // namespace zarvo::host::sdl
