// X keys as the layer's virtual-key codes and characters.
#pragma once

#include <cstdint>

namespace zarvo::host::x11 {

// The virtual-key code of a key from its symbol in the current group without modifiers and its
// X keycode (the key's place: the kernel's key number plus 8): letters as their upper-case
// ASCII codes by the symbol (they follow the layout), the keys the symbol names (Enter, Esc,
// the digits, the function keys, the arrows, the modifiers) by it, and the rest (punctuation,
// the keypad, letters of layouts without Latin letters) by their place on a PC keyboard; 0 for
// a key that has none.
uint16_t VirtualKey(unsigned long symbol, unsigned keycode);

// The character of a key press: the one Latin-1 character text holds (what the key types with
// its modifiers, length bytes), when it is a printable one and Ctrl is not held; else Enter,
// Tab, Backspace and Esc their control codes, Ctrl with a letter the letter's control code,
// Alt with a letter or digit that letter or digit (for mnemonics); 0 for every other key.
// state is the X modifier state of the event.
char KeyCharacter(uint16_t vk, unsigned state, const char* text, int length);

}  // namespace zarvo::host::x11
