// What a setup-mode desktop window tells the X window manager about itself, and the keyboard
// focus where no window manager gives it.
//
//     SDL_Window* w = SDL_CreateWindow(..., SDL_WINDOW_HIDDEN);
//     MarkAsDialog(w, parts, ownerWindow);   // before it is mapped: the manager reads it then
//     SDL_ShowWindow(w);
#pragma once

#include <SDL.h>

#include <cstdint>

#include "host/desktop_windows.h"

namespace zarvo::host::sdl {

// The _MOTIF_WM_HINTS property (five 32-bit items): which of the functions and decorations the
// window manager offers, both given.
struct MotifHints {
    uint32_t flags = 0;
    uint32_t functions = 0;
    uint32_t decorations = 0;
    int32_t inputMode = 0;
    uint32_t status = 0;
    bool operator==(const MotifHints&) const = default;
};

namespace motif {
constexpr uint32_t kFunctionsGiven = 1u << 0, kDecorationsGiven = 1u << 1;
constexpr uint32_t kResize = 1u << 1, kMove = 1u << 2, kMinimize = 1u << 3, kMaximize = 1u << 4, kClose = 1u << 5;
constexpr uint32_t kBorder = 1u << 1, kResizeHandles = 1u << 2, kTitle = 1u << 3, kMenu = 1u << 4,
                   kMinimizeButton = 1u << 5, kMaximizeButton = 1u << 6;
}  // namespace motif

// Only what the frame's parts ask for: a window is always moved and has a border; a caption
// gives the title; the system menu gives the window menu and Close; minimize, maximize and
// resizing only when the style has them.
MotifHints MotifHintsOf(const FrameParts& parts);

// Marks an X11 window, before it is mapped, as a dialog (_NET_WM_WINDOW_TYPE_DIALOG) with the
// decorations and functions of its parts (_MOTIF_WM_HINTS), transient for owner when owner is
// not null (WM_TRANSIENT_FOR). Does nothing for a window of another video driver.
void MarkAsDialog(SDL_Window* window, const FrameParts& parts, SDL_Window* owner);

// Gives the keyboard focus to the window when it is viewable, as a window manager would on a
// click; where none runs, nothing else does. False when it could not (not viewable, or a
// window of another video driver).
bool GiveKeyboardFocus(SDL_Window* window);

}  // namespace zarvo::host::sdl
