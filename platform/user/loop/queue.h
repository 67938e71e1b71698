// The message queue's record: posted messages, queued input and the quit request.
#pragma once

#include <cstdint>
#include <deque>

#include "win/user.h"

namespace zarvo::user {

struct QueueState {
    std::deque<MSG> posted;
    std::deque<MSG> input;
    bool quitPosted = false;
    int16_t quitCode = 0;
};

QueueState& Queue();

// A message stamped with the current tick and cursor position.
MSG MakeMsg(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
// The window is gone: posted and input messages for it are dropped when they come up.
void ForgetWindowInput(HWND window);

// What the queue asks of input, the part above it (user/input/input.h, key_state.h): installed
// by user/program/wiring.cpp; until then the queue takes no host event.
struct InputSource {
    // Takes one host event into the queue; false when the host had none.
    bool (*pollHostEvent)();
    // The character a WM_KEYDOWN or WM_SYSKEYDOWN carries, 0 for none (TranslateMessage).
    char (*characterOfKey)(const MSG& msg);
    // An input message left the queue: the key state follows it.
    void (*inputTaken)(const MSG& msg);
};
void SetInputSource(const InputSource& source);

// Calls a procedure that was handed to the layer as a FARPROC, through its procedure instance
// when it is one.
FARPROC ResolveProc(FARPROC proc);

}  // namespace zarvo::user
