// The keys' state as GetKeyState and GetAsyncKeyState read it: one record as of the latest
// input message the program took from the queue, one as of the latest host event.
#pragma once

#include <array>
#include <cstdint>

#include "win/user.h"

namespace zarvo::user {

struct KeyStateRecord {
    static constexpr uint8_t kDown = 0x80;
    static constexpr uint8_t kToggled = 0x01;
    static constexpr uint8_t kPressedSinceAsked = 0x02;  // async only
    std::array<uint8_t, 256> queued{};
    std::array<uint8_t, 256> async{};
};

KeyStateRecord& KeyStates();

// The host reported a key or button going down or up.
void NoteKeyEvent(WORD vk, bool down);
// An input message left the queue: GetKeyState follows its key, its button and, for pointer
// messages, the buttons and modifiers that its wParam says were held.
void NoteInputTaken(const MSG& msg);
// The program lost the keyboard: every key counts as up (the toggles stay).
void ReleaseAllKeys();

}  // namespace zarvo::user
