// SDL keys as virtual-key codes and characters.
#include "host/sdl/keys.h"

#include <gtest/gtest.h>

namespace {

using zarvo::host::sdl::KeyCharacter;
using zarvo::host::sdl::TextCharacter;
using zarvo::host::sdl::VirtualKey;

// Checks the three conversions that turn SDL keyboard input into virtual-key codes and characters.
// Key builds the SDL key record a test needs; leaving out the symbol stands for a key known just
// by its place, and leaving out the modifiers means that none is held. VirtualKey is checked
// against a table in which place and symbol sometimes disagree, which fixes which of them wins.
// KeyCharacter and TextCharacter share the work of producing characters, so a plain letter gives 0
// from the key and comes from its text instead.
SDL_Keysym Key(SDL_Scancode scancode, SDL_Keycode sym = SDLK_UNKNOWN, uint16_t mod = KMOD_NONE) {
    return {scancode, sym, mod, 0};
}

struct KeyCase {
    const char* name;
    SDL_Keysym key;
    // 0 means that the key has no virtual-key code.
    uint16_t vk;
};

TEST(Keys, EveryKindOfKeyHasItsVirtualKeyCode) {
    // A recognised symbol generally wins over the place: q on the A key gives 'Q'. Without one the
    // place decides, as with symbol 0x430 on the F key, which gives 'F'. Keypad Enter keeps its
    // code either way.
    const KeyCase cases[] = {
        {"a letter", Key(SDL_SCANCODE_A, SDLK_a), 'A'},
        {"a letter where the layout moves it", Key(SDL_SCANCODE_A, SDLK_q), 'Q'},
        {"a letter of a layout without Latin letters", Key(SDL_SCANCODE_F, 0x430), 'F'},
        {"digit 1", Key(SDL_SCANCODE_1, SDLK_1), '1'},
        {"digit 9", Key(SDL_SCANCODE_9, SDLK_9), '9'},
        {"digit 0", Key(SDL_SCANCODE_0, SDLK_0), '0'},
        {"F1", Key(SDL_SCANCODE_F1), 0x70},
        {"F10", Key(SDL_SCANCODE_F10), 0x79},
        {"F11", Key(SDL_SCANCODE_F11), 0x7A},
        {"F12", Key(SDL_SCANCODE_F12), 0x7B},
        {"left", Key(SDL_SCANCODE_LEFT), 0x25},
        {"up", Key(SDL_SCANCODE_UP), 0x26},
        {"right", Key(SDL_SCANCODE_RIGHT), 0x27},
        {"down", Key(SDL_SCANCODE_DOWN), 0x28},
        {"Esc", Key(SDL_SCANCODE_ESCAPE), 0x1B},
        {"Enter", Key(SDL_SCANCODE_RETURN), 0x0D},
        {"keypad Enter", Key(SDL_SCANCODE_KP_ENTER), 0x0D},
        {"Tab", Key(SDL_SCANCODE_TAB), 0x09},
        {"Space", Key(SDL_SCANCODE_SPACE, SDLK_SPACE), 0x20},
        {"Backspace", Key(SDL_SCANCODE_BACKSPACE), 0x08},
        {"left Shift", Key(SDL_SCANCODE_LSHIFT), 0x10},
        {"right Shift", Key(SDL_SCANCODE_RSHIFT), 0x10},
        {"right Ctrl", Key(SDL_SCANCODE_RCTRL), 0x11},
        {"left Alt", Key(SDL_SCANCODE_LALT), 0x12},
        {"keypad 0", Key(SDL_SCANCODE_KP_0), 0x60},
        {"keypad 5", Key(SDL_SCANCODE_KP_5), 0x65},
        {"Delete", Key(SDL_SCANCODE_DELETE), 0x2E},
        {"a key a PC keyboard lacks", Key(SDL_SCANCODE_MUTE), 0},
        // A virtual keyboard with a keymap of its own sends keys from places that mean other
        // keys on a PC keyboard; the symbol says what they are.
        {"Enter from another place", Key(SDL_SCANCODE_ESCAPE, SDLK_RETURN), 0x0D},
        {"keypad Enter keeps its place", Key(SDL_SCANCODE_KP_ENTER, SDLK_RETURN), 0x0D},
        {"Esc from another place", Key(SDL_SCANCODE_A, SDLK_ESCAPE), 0x1B},
        {"Backspace from another place", Key(SDL_SCANCODE_B, SDLK_BACKSPACE), 0x08},
        {"Tab from another place", Key(SDL_SCANCODE_C, SDLK_TAB), 0x09},
        {"Space from another place", Key(SDL_SCANCODE_D, SDLK_SPACE), 0x20},
        {"a digit from another place", Key(SDL_SCANCODE_E, SDLK_7), '7'},
        {"F5 from another place", Key(SDL_SCANCODE_1, SDLK_F5), 0x74},
        {"an arrow from another place", Key(SDL_SCANCODE_F, SDLK_DOWN), 0x28},
        {"a keypad digit with Num Lock off is its movement key", Key(SDL_SCANCODE_KP_7, SDLK_HOME), 0x24},
        {"punctuation goes by its place (a German layout's o umlaut)", Key(SDL_SCANCODE_SEMICOLON, 0xF6), 0xBA},
    };
    // EXPECT lets the remaining cases run after a failure, and the name tells which one failed.
    for (const KeyCase& c : cases) EXPECT_EQ(VirtualKey(c.key), c.vk) << c.name;
}

TEST(Keys, KeysWithoutTextGiveTheirControlCharacters) {
    EXPECT_EQ(KeyCharacter(Key(SDL_SCANCODE_RETURN)), '\r');
    EXPECT_EQ(KeyCharacter(Key(SDL_SCANCODE_TAB)), '\t');
    EXPECT_EQ(KeyCharacter(Key(SDL_SCANCODE_BACKSPACE)), '\b');
    EXPECT_EQ(KeyCharacter(Key(SDL_SCANCODE_ESCAPE)), 0x1B);
    // Ctrl with a letter keeps the letter's low five bits: 'c' is 0x63, which leaves 0x03.
    EXPECT_EQ(KeyCharacter(Key(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL)), 0x03);
    EXPECT_EQ(KeyCharacter(Key(SDL_SCANCODE_C, SDLK_c)), 0);  // its text event brings "c"
    EXPECT_EQ(KeyCharacter(Key(SDL_SCANCODE_F1)), 0);
    EXPECT_EQ(KeyCharacter(Key(SDL_SCANCODE_B, SDLK_b, KMOD_LALT)), 'b');  // Alt+B without its text
    // Shift held along with Alt selects the upper-case letter.
    EXPECT_EQ(KeyCharacter(Key(SDL_SCANCODE_B, SDLK_b, KMOD_LALT | KMOD_LSHIFT)), 'B');
    EXPECT_EQ(KeyCharacter(Key(SDL_SCANCODE_2, SDLK_2, KMOD_RALT)), '2');
    // Alt brings out a character only where the symbol is one; a function key still gives 0.
    EXPECT_EQ(KeyCharacter(Key(SDL_SCANCODE_F4, SDLK_F4, KMOD_LALT)), 0);
}

TEST(Keys, TextBecomesOneLatin1CharacterOrNone) {
    EXPECT_EQ(TextCharacter("a"), 'a');
    EXPECT_EQ(TextCharacter(" "), ' ');
    // The two UTF-8 bytes carry 3 and 0x29, and 3 * 64 + 0x29 = 0xE9. The cast is needed because
    // char may be signed, which would make the result negative.
    EXPECT_EQ(static_cast<uint8_t>(TextCharacter("\xC3\xA9")), 0xE9);  // e acute
    EXPECT_EQ(static_cast<uint8_t>(TextCharacter("\xC2\xA0")), 0xA0);  // no-break space
    // Text of more than one character is refused as a whole, not cut to its first.
    EXPECT_EQ(TextCharacter("ab"), 0);
    EXPECT_EQ(TextCharacter("\xE2\x82\xAC"), 0);  // the euro sign is beyond Latin-1
    EXPECT_EQ(TextCharacter(""), 0);
}

}  // namespace
