// GetKeyState and GetAsyncKeyState.
//
// A key's state changes twice over: when the host reports it (GetAsyncKeyState), and when the
// message it made is taken from the queue (GetKeyState), so that a program handling a message
// sees the keys as they were when that message happened, whatever input is still queued behind it.
#include "user/input/key_state.h"
#include "core/reset_steps.h"

namespace zarvo::user {

KeyStateRecord& KeyStates() {
    static KeyStateRecord record;
    return record;
}

const core::ResetStep kKeyStatesReset(core::ResetLayer::User, [] { KeyStates() = {}; });

namespace {

// A press toggles the key; a repeated press of a key already down does not.
void Press(uint8_t& state, bool down) {
    if (down && (state & KeyStateRecord::kDown) == 0) state ^= KeyStateRecord::kToggled;
    state = static_cast<uint8_t>(down ? state | KeyStateRecord::kDown : state & ~KeyStateRecord::kDown);
}

void Hold(uint8_t& state, bool down) {
    state = static_cast<uint8_t>(down ? state | KeyStateRecord::kDown : state & ~KeyStateRecord::kDown);
}

}  // namespace

void NoteKeyEvent(WORD vk, bool down) {
    uint8_t& state = KeyStates().async[vk & 0xFF];
    Press(state, down);
    if (down) state |= KeyStateRecord::kPressedSinceAsked;
}

void NoteInputTaken(const MSG& msg) {
    auto& queued = KeyStates().queued;
    switch (msg.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: Press(queued[msg.wParam & 0xFF], true); return;
        case WM_KEYUP:
        case WM_SYSKEYUP: Press(queued[msg.wParam & 0xFF], false); return;
        default: break;
    }
    if (msg.message < WM_MOUSEMOVE || msg.message > WM_MBUTTONDBLCLK) return;
    const bool left = (msg.wParam & MK_LBUTTON) != 0, right = (msg.wParam & MK_RBUTTON) != 0;
    const bool middle = (msg.wParam & MK_MBUTTON) != 0;
    // Button messages also toggle their button, as a key press would.
    Press(queued[VK_LBUTTON], left);
    Press(queued[VK_RBUTTON], right);
    Press(queued[VK_MBUTTON], middle);
    Hold(queued[VK_SHIFT], (msg.wParam & MK_SHIFT) != 0);
    Hold(queued[VK_CONTROL], (msg.wParam & MK_CONTROL) != 0);
}

void ReleaseAllKeys() {
    for (auto* states : {&KeyStates().queued, &KeyStates().async}) {
        for (uint8_t& state : *states) state &= KeyStateRecord::kToggled;
    }
}

}  // namespace zarvo::user

using namespace zarvo::user;

int16_t GetKeyState(int16_t vk) {
    const uint8_t state = KeyStates().queued[static_cast<uint8_t>(vk)];
    return static_cast<int16_t>(((state & KeyStateRecord::kDown) != 0 ? 0x8000 : 0) |
                                ((state & KeyStateRecord::kToggled) != 0 ? 1 : 0));
}

int16_t GetAsyncKeyState(int16_t vk) {
    uint8_t& state = KeyStates().async[static_cast<uint8_t>(vk)];
    const bool pressed = (state & KeyStateRecord::kPressedSinceAsked) != 0;
    state &= static_cast<uint8_t>(~KeyStateRecord::kPressedSinceAsked);
    return static_cast<int16_t>(((state & KeyStateRecord::kDown) != 0 ? 0x8000 : 0) | (pressed ? 1 : 0));
}
