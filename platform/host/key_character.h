// The character a key press makes from its virtual key and modifiers, for the display hosts when
// the display sends no text of its own: Ctrl+letter the control character, Alt+letter or digit
// the letter or digit itself (the dialog's mnemonic, WM_SYSCHAR), and the keys that type a
// control character of their own; 0 for every other key.
#pragma once

#include <cstdint>

#include "win/user.h"

namespace zarvo::host {

constexpr char KeyCharacterOf(uint16_t vk, bool ctrl, bool alt, bool shift) {
    const bool letter = vk >= 'A' && vk <= 'Z';
    if (ctrl && letter) return static_cast<char>(vk - 'A' + 1);
    if (alt && letter) return static_cast<char>(shift ? vk : vk - 'A' + 'a');
    if (alt && vk >= '0' && vk <= '9') return static_cast<char>(vk);
    switch (vk) {
        case VK_RETURN: return '\r';
        case VK_TAB: return '\t';
        case VK_BACK: return '\b';
        case VK_ESCAPE: return 0x1B;
        default: return 0;
    }
}

}  // namespace zarvo::host
