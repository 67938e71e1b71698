// The arrow and the I-beam as SDL's system cursors; the I-beam is made on first use and kept.
#include "host/sdl/cursor_shape.h"

#include <SDL.h>

namespace zarvo::host::sdl {

void ApplyCursorShape(PointerShape shape) {
    static SDL_Cursor* ibeam = nullptr;
    if (shape == PointerShape::IBeam) {
        if (ibeam == nullptr) ibeam = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM);
        // Where the display has no such cursor, the pointer keeps its shape.
        if (ibeam != nullptr) SDL_SetCursor(ibeam);
        return;
    }
    if (SDL_Cursor* arrow = SDL_GetDefaultCursor()) SDL_SetCursor(arrow);
}

}  // namespace zarvo::host::sdl
