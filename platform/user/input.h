// Host input as the queue sees it.
#pragma once

#include "win/user.h"

namespace zarvo::user {

// The character a WM_KEYDOWN or WM_SYSKEYDOWN carries: the host's character for a key that came
// from the host, else the unshifted character of a letter, digit, blank, Enter, Tab, Backspace
// or Esc key; 0 for keys without one.
char CharacterOfKey(const MSG& msg);

}  // namespace zarvo::user
