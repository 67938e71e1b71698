// X keys as virtual-key codes and characters.
#include "host/x11/keys.h"

#include <gtest/gtest.h>

#include <cstring>

// After GoogleTest, whose names X's macros (None) would change.
#include <X11/X.h>
#include <X11/keysym.h>

namespace {

using zarvo::host::x11::KeyCharacter;
using zarvo::host::x11::VirtualKey;

// X keycodes of a PC keyboard: the kernel's key numbers plus 8.
constexpr unsigned kA = 38, kF = 41, kQ = 24, k1 = 10, kEsc = 9, kSemicolon = 47, kKeypad7 = 79, kKeypadEnter = 104,
                   kF5 = 71, kF11 = 95, kMute = 121, kRightAlt = 108;

// Checks the two steps that turn an X key press into input: VirtualKey picks a virtual-key code
// from a key symbol and a keycode, and KeyCharacter picks a character from such a code, the
// modifier state and the keymap's text. The second table starts from codes written out as
// literals, so its results don't depend on VirtualKey. Both functions take plain values, so no X
// server is needed.
struct KeyCase {
    const char* name;
    // The symbol wins where it names a key itself: XK_Escape on kA gives 0x1B, not 'A'. For
    // XK_Cyrillic_a, XK_ampersand or NoSymbol the keycode decides instead.
    unsigned long symbol;
    unsigned keycode;
    // Letters are expected in upper case whatever the symbol's case, and left Alt and AltGr share
    // 0x12. The value 0 stands for no virtual key.
    uint16_t vk;
};

TEST(Keys, EveryKindOfKeyHasItsVirtualKeyCode) {
    const KeyCase cases[] = {
        {"a letter", XK_a, kA, 'A'},
        {"a letter where the layout moves it", XK_q, kA, 'Q'},
        {"an upper-case letter symbol", XK_Q, kQ, 'Q'},
        {"a letter of a layout without Latin letters goes by its place", XK_Cyrillic_a, kF, 'F'},
        {"digit 1", XK_1, k1, '1'},
        {"a digit of a layout whose unshifted key is no digit goes by its place", XK_ampersand, k1, '1'},
        {"F1", XK_F1, 67, 0x70},
        {"F10", XK_F10, 76, 0x79},
        {"F11", XK_F11, kF11, 0x7A},
        {"F12", XK_F12, 96, 0x7B},
        {"left", XK_Left, 113, 0x25},
        {"down", XK_Down, 116, 0x28},
        {"Esc", XK_Escape, kEsc, 0x1B},
        {"Enter", XK_Return, 36, 0x0D},
        {"keypad Enter", XK_KP_Enter, kKeypadEnter, 0x0D},
        {"Tab", XK_Tab, 23, 0x09},
        {"Shift+Tab", XK_ISO_Left_Tab, 23, 0x09},
        {"Space", XK_space, 65, 0x20},
        {"Backspace", XK_BackSpace, 22, 0x08},
        {"left Shift", XK_Shift_L, 50, 0x10},
        {"right Ctrl", XK_Control_R, 105, 0x11},
        {"left Alt", XK_Alt_L, 64, 0x12},
        {"AltGr", XK_ISO_Level3_Shift, kRightAlt, 0x12},
        {"Delete", XK_Delete, 119, 0x2E},
        {"keypad 7 with Num Lock off goes by its place", XK_KP_Home, kKeypad7, 0x67},
        {"keypad 0", XK_KP_Insert, 90, 0x60},
        {"a key a PC keyboard lacks", 0x1008FF12, kMute, 0},
        // A virtual keyboard sends keys from places that mean other keys on a PC keyboard; the
        // symbol says what they are.
        {"Enter from another place", XK_Return, kEsc, 0x0D},
        {"Esc from another place", XK_Escape, kA, 0x1B},
        {"F5 from another place", XK_F5, k1, 0x74},
        {"an arrow from another place", XK_Down, kF, 0x28},
        {"a digit from another place", XK_7, kQ, '7'},
        {"punctuation goes by its place (a German layout's o umlaut)", XK_odiaeresis, kSemicolon, 0xBA},
        {"F5 by its place where the symbol is unknown", NoSymbol, kF5, 0x74},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(VirtualKey(c.symbol, c.keycode), c.vk) << c.name;
}

struct CharacterCase {
    const char* name;
    uint16_t vk;
    unsigned state;
    // A single character is normally the result as it stands. Empty text falls back to the key
    // when Ctrl or Alt is held: 'C' with ControlMask gives 0x03, the letter's place in the
    // alphabet, and 'B' with Mod1Mask gives 'b', or 'B' once ShiftMask is added.
    const char* text;  // what the key types, as the X server's keymap gives it
    // 0 means that no character is typed: for Delete although its text is "\x7F", for function
    // keys, and for text of two characters, which is dropped whole rather than cut to its first.
    char ch;
};

TEST(Keys, EachKeyPressGivesItsCharacter) {
    const CharacterCase cases[] = {
        {"a letter", 'A', 0, "a", 'a'},
        {"a shifted letter", 'A', ShiftMask, "A", 'A'},
        {"space", 0x20, 0, " ", ' '},
        {"a Latin-1 letter", 0xBA, 0, "\xF6", '\xF6'},
        {"Enter", 0x0D, 0, "\r", '\r'},
        {"Tab", 0x09, 0, "\t", '\t'},
        {"Backspace", 0x08, 0, "\b", '\b'},
        {"Esc", 0x1B, 0, "\x1B", 0x1B},
        {"Delete types nothing", 0x2E, 0, "\x7F", 0},
        {"Ctrl with a letter", 'C', ControlMask, "\x03", 0x03},
        {"Ctrl with a letter the keymap gives no text", 'C', ControlMask, "", 0x03},
        {"Alt with a letter", 'B', Mod1Mask, "b", 'b'},
        {"Alt with a letter without text", 'B', Mod1Mask, "", 'b'},
        {"Alt+Shift with a letter without text", 'B', Mod1Mask | ShiftMask, "", 'B'},
        {"Alt with a digit without text", '2', Mod1Mask, "", '2'},
        {"Alt with F4", 0x73, Mod1Mask, "", 0},
        {"F1", 0x70, 0, "", 0},
        {"more than one character", 'A', 0, "ab", 0},
    };
    for (const CharacterCase& c : cases) {
        // The length comes from strlen, so the empty text is passed as length 0, not as a null
        // pointer.
        EXPECT_EQ(KeyCharacter(c.vk, c.state, c.text, static_cast<int>(std::strlen(c.text))), c.ch) << c.name;
    }
}

}  // namespace
