// The key tables: X key symbols and places to virtual-key codes, and the characters of keys.
#include "host/x11/keys.h"

#include <X11/X.h>
#include <X11/keysym.h>

#include <array>
#include <utility>

#include "host/key_character.h"
#include "win/user.h"

namespace zarvo::host::x11 {

namespace {

// Virtual-key codes beyond those the programs name in win/user.h.
constexpr uint16_t kPause = 0x13, kSnapshot = 0x2C, kLeftWin = 0x5B, kRightWin = 0x5C, kApps = 0x5D, kNumpad0 = 0x60,
                   kMultiply = 0x6A, kAdd = 0x6B, kSubtract = 0x6D, kDecimal = 0x6E, kDivide = 0x6F, kSemicolon = 0xBA,
                   kEquals = 0xBB, kComma = 0xBC, kMinus = 0xBD, kPeriod = 0xBE, kSlash = 0xBF, kGrave = 0xC0,
                   kLeftBracket = 0xDB, kBackslash = 0xDC, kRightBracket = 0xDD, kQuote = 0xDE;

// The keys whose symbol names them, wherever a layout or a virtual keyboard puts them.
constexpr std::array<std::pair<unsigned long, uint16_t>, 37> kNamed = {{
    {XK_Return, VK_RETURN},    {XK_KP_Enter, VK_RETURN},   {XK_Escape, VK_ESCAPE},
    {XK_BackSpace, VK_BACK},   {XK_Tab, VK_TAB},           {XK_ISO_Left_Tab, VK_TAB},
    {XK_space, VK_SPACE},      {XK_Delete, VK_DELETE},     {XK_Shift_L, VK_SHIFT},
    {XK_Shift_R, VK_SHIFT},    {XK_Control_L, VK_CONTROL}, {XK_Control_R, VK_CONTROL},
    {XK_Alt_L, VK_MENU},       {XK_Alt_R, VK_MENU},        {XK_Meta_L, VK_MENU},
    {XK_Meta_R, VK_MENU},      {XK_Left, VK_LEFT},         {XK_Up, VK_UP},
    {XK_Right, VK_RIGHT},      {XK_Down, VK_DOWN},         {XK_Prior, VK_PRIOR},
    {XK_Next, VK_NEXT},        {XK_Home, VK_HOME},         {XK_End, VK_END},
    {XK_Insert, VK_INSERT},    {XK_Pause, kPause},         {XK_Caps_Lock, VK_CAPITAL},
    {XK_Print, kSnapshot},     {XK_Super_L, kLeftWin},     {XK_Super_R, kRightWin},
    {XK_Menu, kApps},          {XK_Num_Lock, VK_NUMLOCK},  {XK_Scroll_Lock, VK_SCROLL},
    {XK_F11, VK_F1 + 10},      {XK_F12, VK_F1 + 11},       {XK_ISO_Level3_Shift, VK_MENU},
    {XK_Mode_switch, VK_MENU},
}};

// The other keys by their place: the kernel's key numbers of a PC keyboard.
constexpr std::array<std::pair<unsigned, uint16_t>, 81> kPlaces = {{
    {1, VK_ESCAPE},     {2, '1'},           {3, '2'},
    {4, '3'},           {5, '4'},           {6, '5'},
    {7, '6'},           {8, '7'},           {9, '8'},
    {10, '9'},          {11, '0'},          {12, kMinus},
    {13, kEquals},      {14, VK_BACK},      {15, VK_TAB},
    {16, 'Q'},          {17, 'W'},          {18, 'E'},
    {19, 'R'},          {20, 'T'},          {21, 'Y'},
    {22, 'U'},          {23, 'I'},          {24, 'O'},
    {25, 'P'},          {26, kLeftBracket}, {27, kRightBracket},
    {28, VK_RETURN},    {29, VK_CONTROL},   {30, 'A'},
    {31, 'S'},          {32, 'D'},          {33, 'F'},
    {34, 'G'},          {35, 'H'},          {36, 'J'},
    {37, 'K'},          {38, 'L'},          {39, kSemicolon},
    {40, kQuote},       {41, kGrave},       {42, VK_SHIFT},
    {43, kBackslash},   {44, 'Z'},          {45, 'X'},
    {46, 'C'},          {47, 'V'},          {48, 'B'},
    {49, 'N'},          {50, 'M'},          {51, kComma},
    {52, kPeriod},      {53, kSlash},       {54, VK_SHIFT},
    {55, kMultiply},    {56, VK_MENU},      {57, VK_SPACE},
    {58, VK_CAPITAL},   {69, VK_NUMLOCK},   {70, VK_SCROLL},
    {71, kNumpad0 + 7}, {72, kNumpad0 + 8}, {73, kNumpad0 + 9},
    {74, kSubtract},    {75, kNumpad0 + 4}, {76, kNumpad0 + 5},
    {77, kNumpad0 + 6}, {78, kAdd},         {79, kNumpad0 + 1},
    {80, kNumpad0 + 2}, {81, kNumpad0 + 3}, {82, kNumpad0},
    {83, kDecimal},     {86, kBackslash},   {96, VK_RETURN},
    {97, VK_CONTROL},   {98, kDivide},      {100, VK_MENU},
    {117, kEquals},     {125, kLeftWin},    {126, kRightWin},
}};

// X keycodes are the kernel's key numbers plus this.
constexpr unsigned kKeycodeOffset = 8;

}  // namespace

uint16_t VirtualKey(unsigned long symbol, unsigned keycode) {
    // Both cases of a letter fold to one code, since a letter's virtual-key code is its upper-case
    // ASCII value: XK_q is 16 past XK_a and gives 'A' + 16 = 'Q'. The symbol is tried before the
    // place, so the key at place 16 gives 'A' on a French layout although kPlaces has 'Q' there.
    if (symbol >= XK_a && symbol <= XK_z) return static_cast<uint16_t>('A' + (symbol - XK_a));
    if (symbol >= XK_A && symbol <= XK_Z) return static_cast<uint16_t>('A' + (symbol - XK_A));
    // On a layout that types digits only with Shift the key has another symbol, such as the
    // ampersand on the French 1 key. It misses this range and kNamed, and gets '1' by its place 2.
    if (symbol >= XK_0 && symbol <= XK_9) return static_cast<uint16_t>('0' + (symbol - XK_0));
    if (symbol >= XK_F1 && symbol <= XK_F10) return static_cast<uint16_t>(VK_F1 + (symbol - XK_F1));
    // Several symbols share one code, so left and right Shift, or Enter and keypad Enter, cannot
    // be told apart by the result.
    for (const auto& [named, vk] : kNamed) {
        if (named == symbol) return vk;
    }
    // Both numbers are unsigned: without this test a keycode below 8 would wrap to a huge place.
    if (keycode < kKeycodeOffset) return 0;
    const unsigned place = keycode - kKeycodeOffset;
    // Function keys by place too: F1..F10 and F11, F12.
    if (place >= 59 && place <= 68) return static_cast<uint16_t>(VK_F1 + (place - 59));
    // These two stand apart from F1 to F10, because places 69 and 70 are Num Lock and Scroll Lock.
    // Place 88 gives VK_F1 + 11, which is F12.
    if (place == 87 || place == 88) return static_cast<uint16_t>(VK_F1 + 10 + (place - 87));
    // Keypad digits end up here, as Enter is the one keypad symbol in kNamed: keycode 79 is place
    // 71 and gives kNumpad0 + 7, whatever Num Lock says.
    for (const auto& [at, vk] : kPlaces) {
        if (at == place) return vk;
    }
    return 0;
}

char KeyCharacter(uint16_t vk, unsigned state, const char* text, int length) {
    const bool ctrl = (state & ControlMask) != 0;
    const bool alt = (state & Mod1Mask) != 0;
    // Goes through uint8_t because char may be signed: 0xE9 would turn negative and fail the test
    // against 0x20. Empty or longer text counts as 0 and leaves the choice to KeyCharacterOf.
    const auto typed = length == 1 ? static_cast<uint8_t>(text[0]) : 0;
    // 0x7F, which Delete types, is a control code and is kept out like those below 0x20. Alt is
    // not tested, so a character typed with Alt held is returned as typed, in its own case.
    if (!ctrl && typed >= 0x20 && typed != 0x7F) return static_cast<char>(typed);
    return KeyCharacterOf(vk, ctrl, alt, (state & ShiftMask) != 0);
}

}  // namespace zarvo::host::x11
