// The key table: SDL scancodes to virtual-key codes, and the characters of keys.
#include "host/sdl/keys.h"

#include <array>
#include <utility>

#include "host/key_character.h"
#include "win/user.h"

namespace zarvo::host::sdl {

namespace {

// Virtual-key codes beyond those the programs name in win/user.h.
constexpr uint16_t kPause = 0x13, kCapital = 0x14, kSnapshot = 0x2C, kLeftWin = 0x5B, kRightWin = 0x5C, kApps = 0x5D,
                   kNumpad0 = 0x60, kMultiply = 0x6A, kAdd = 0x6B, kSubtract = 0x6D, kDecimal = 0x6E, kDivide = 0x6F,
                   kNumLock = 0x90, kScroll = 0x91, kSemicolon = 0xBA, kEquals = 0xBB, kComma = 0xBC, kMinus = 0xBD,
                   kPeriod = 0xBE, kSlash = 0xBF, kGrave = 0xC0, kLeftBracket = 0xDB, kBackslash = 0xDC,
                   kRightBracket = 0xDD, kQuote = 0xDE;

constexpr std::array<std::pair<SDL_Scancode, uint16_t>, 50> kKeys = {{
    {SDL_SCANCODE_RETURN, VK_RETURN},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_BACKSPACE, VK_BACK},
    {SDL_SCANCODE_TAB, VK_TAB},
    {SDL_SCANCODE_SPACE, VK_SPACE},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT},
    {SDL_SCANCODE_RSHIFT, VK_SHIFT},
    {SDL_SCANCODE_LCTRL, VK_CONTROL},
    {SDL_SCANCODE_RCTRL, VK_CONTROL},
    {SDL_SCANCODE_LALT, VK_MENU},
    {SDL_SCANCODE_RALT, VK_MENU},
    {SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_RIGHT, VK_RIGHT},
    {SDL_SCANCODE_UP, VK_UP},
    {SDL_SCANCODE_DOWN, VK_DOWN},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
    {SDL_SCANCODE_HOME, VK_HOME},
    {SDL_SCANCODE_END, VK_END},
    {SDL_SCANCODE_INSERT, VK_INSERT},
    {SDL_SCANCODE_DELETE, VK_DELETE},
    {SDL_SCANCODE_PAUSE, kPause},
    {SDL_SCANCODE_CAPSLOCK, kCapital},
    {SDL_SCANCODE_PRINTSCREEN, kSnapshot},
    {SDL_SCANCODE_LGUI, kLeftWin},
    {SDL_SCANCODE_RGUI, kRightWin},
    {SDL_SCANCODE_APPLICATION, kApps},
    {SDL_SCANCODE_NUMLOCKCLEAR, kNumLock},
    {SDL_SCANCODE_SCROLLLOCK, kScroll},
    {SDL_SCANCODE_KP_MULTIPLY, kMultiply},
    {SDL_SCANCODE_KP_PLUS, kAdd},
    {SDL_SCANCODE_KP_MINUS, kSubtract},
    {SDL_SCANCODE_KP_PERIOD, kDecimal},
    {SDL_SCANCODE_KP_DIVIDE, kDivide},
    {SDL_SCANCODE_SEMICOLON, kSemicolon},
    {SDL_SCANCODE_EQUALS, kEquals},
    {SDL_SCANCODE_COMMA, kComma},
    {SDL_SCANCODE_MINUS, kMinus},
    {SDL_SCANCODE_PERIOD, kPeriod},
    {SDL_SCANCODE_SLASH, kSlash},
    {SDL_SCANCODE_GRAVE, kGrave},
    {SDL_SCANCODE_LEFTBRACKET, kLeftBracket},
    {SDL_SCANCODE_BACKSLASH, kBackslash},
    {SDL_SCANCODE_RIGHTBRACKET, kRightBracket},
    {SDL_SCANCODE_APOSTROPHE, kQuote},
    {SDL_SCANCODE_F11, VK_F1 + 10},
    {SDL_SCANCODE_F12, VK_F1 + 11},
    {SDL_SCANCODE_NONUSBACKSLASH, kBackslash},
    {SDL_SCANCODE_KP_EQUALS, kEquals},
}};

// The place on the keyboard that the key's symbol stands for, where the symbol names a key rather
// than a character of the layout: a virtual or remapped keyboard (a Wayland client that uploads
// its own keymap, a remapping tool) sends Enter, Esc or F5 from whatever place it likes, and only
// the symbol tells. The key's own place otherwise (punctuation, which moves with the layout).
SDL_Scancode PlaceOf(const SDL_Keysym& key) {
    if ((key.sym & SDLK_SCANCODE_MASK) != 0) {
        auto code = static_cast<SDL_Scancode>(key.sym & ~SDLK_SCANCODE_MASK);
        if (code > SDL_SCANCODE_UNKNOWN && code < SDL_NUM_SCANCODES) return code;
    }
    switch (key.sym) {
        case SDLK_RETURN: return key.scancode == SDL_SCANCODE_KP_ENTER ? SDL_SCANCODE_KP_ENTER : SDL_SCANCODE_RETURN;
        case SDLK_ESCAPE: return SDL_SCANCODE_ESCAPE;
        case SDLK_BACKSPACE: return SDL_SCANCODE_BACKSPACE;
        case SDLK_TAB: return SDL_SCANCODE_TAB;
        case SDLK_SPACE: return SDL_SCANCODE_SPACE;
        case SDLK_DELETE: return SDL_SCANCODE_DELETE;
        case SDLK_0: return SDL_SCANCODE_0;
        default: break;
    }
    if (key.sym >= SDLK_1 && key.sym <= SDLK_9) return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (key.sym - SDLK_1));
    return key.scancode;
}

}  // namespace

uint16_t VirtualKey(const SDL_Keysym& key) {
    // Letters follow the keyboard layout, as the key's own symbol says; keys that the symbol
    // names go by it, and the rest (letters of layouts without Latin letters, punctuation) by
    // their place on the keyboard.
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) return static_cast<uint16_t>('A' + (key.sym - SDLK_a));
    SDL_Scancode code = PlaceOf(key);
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return static_cast<uint16_t>('A' + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return static_cast<uint16_t>('1' + (code - SDL_SCANCODE_1));
    if (code == SDL_SCANCODE_0) return '0';
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F10)
        return static_cast<uint16_t>(VK_F1 + (code - SDL_SCANCODE_F1));
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9)
        return static_cast<uint16_t>(kNumpad0 + 1 + (code - SDL_SCANCODE_KP_1));
    if (code == SDL_SCANCODE_KP_0) return kNumpad0;
    for (const auto& [scancode, vk] : kKeys) {
        if (scancode == code) return vk;
    }
    return 0;
}

char KeyCharacter(const SDL_Keysym& key) {
    // With Alt a display server may send no text: the letter or digit itself still makes the
    // dialog's mnemonic.
    return KeyCharacterOf(VirtualKey(key), (key.mod & KMOD_CTRL) != 0, (key.mod & KMOD_ALT) != 0,
                          (key.mod & KMOD_SHIFT) != 0);
}

// Turns text holding exactly one character up to U+00FF into that single byte; empty, longer or
// other text gives 0. The text must end in a zero byte.
char TextCharacter(const char* utf8) {
    // Where char is signed, bytes from 0x80 up would be negative and fail the comparisons below,
    // hence the cast.
    auto byte = [&](size_t i) { return static_cast<uint8_t>(utf8[i]); };
    if (byte(0) == 0) return 0;
    if (byte(0) < 0x80) return byte(1) == 0 ? static_cast<char>(byte(0)) : 0;
    // Two-byte sequences up to U+00FF: 0xC2 or 0xC3 and one continuation byte.
    if ((byte(0) == 0xC2 || byte(0) == 0xC3) && (byte(1) & 0xC0) == 0x80 && byte(2) == 0) {
        // For é, the bytes 0xC3 0xA9 give (3 << 6) | 0x29 = 0xE9. Where char is signed the result
        // is negative, so a caller widening it must go through uint8_t.
        return static_cast<char>(((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F));
    }
    return 0;
}

}  // namespace zarvo::host::sdl
