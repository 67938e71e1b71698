// Host input as the queue sees it.
#pragma once

#include <vector>

#include "win/user.h"

namespace zarvo::user {

struct KeyCharacter {
    WPARAM vk;
    LPARAM lParam;
    DWORD time;
    char ch;
};

struct LastClick {
    bool valid = false;
    uint8_t button = 0;
    HWND window = 0;
    DWORD time = 0;
    POINT pt = {};
};

// What input remembers between events: the keys' characters, the last click, the buttons and
// modifiers held.
struct InputState {
    std::vector<KeyCharacter> recentKeys;  // characters of the latest key presses, for TranslateMessage
    LastClick lastClick;
    WPARAM buttonsDown = 0;  // MK_LBUTTON, MK_RBUTTON, MK_MBUTTON
    bool shiftDown = false;
    bool controlDown = false;
};

InputState& Input();

// Takes one event from the host and turns it into queued input messages (or sends the
// activation messages); false when the host had no event.
bool PollHostEvent();

// The character a WM_KEYDOWN or WM_SYSKEYDOWN carries: the host's character for a key that came
// from the host, else the unshifted character of a letter, digit, blank, Enter, Tab, Backspace
// or Esc key; 0 for keys without one.
char CharacterOfKey(const MSG& msg);

}  // namespace zarvo::user
