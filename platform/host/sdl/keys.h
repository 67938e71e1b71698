// SDL keys as the layer's virtual-key codes and characters.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace zarvo::host::sdl {

// The virtual-key code of a key: letters and digits as their upper-case ASCII codes, F1..F12
// from 0x70, the arrows, Esc, Enter, Tab, Space, Backspace, the modifiers (either Shift is
// VK_SHIFT) and the rest of a PC keyboard; 0 for a key that has none.
uint16_t VirtualKey(const SDL_Keysym& key);

// The character a key gives without a text event: Enter, Tab, Backspace and Esc their control
// codes, Ctrl with a letter the letter's control code, Alt with a letter or digit that letter
// or digit (for mnemonics); 0 for every other key.
char KeyCharacter(const SDL_Keysym& key);

// The one byte (Latin-1) of a text event's UTF-8 text; 0 when it is more than one character
// or beyond Latin-1.
char TextCharacter(const char* utf8);

}  // namespace zarvo::host::sdl
