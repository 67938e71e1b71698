// Timers as the queue sees them: the due one becomes a WM_TIMER, the earliest deadline bounds
// the wait.
#pragma once

#include <cstdint>
#include <vector>

#include "win/user.h"

namespace zarvo::user {

struct Timer {
    HWND window;
    UINT id;
    UINT result;  // what SetTimer returned (the id, or the stand-in of identifier 0)
    uint32_t intervalMs;
    uint32_t due;
    TIMERPROC proc;
};

struct TimerState {
    std::vector<Timer> timers;
    uint32_t timerResolutionMs = 55;
};

// The timers, with the resolution read from the environment on first use.
TimerState& Timers();
uint32_t LiveTimers();

// ZARVO_TIMER_MS when it is a number from 1 to 65535, else 55.
uint32_t TimerResolutionFromEnvironment();
// Timers of window end with it.
void KillWindowTimers(HWND window);

// The WM_TIMER of the most overdue timer (of window, or of any when window is 0); its next
// due time counts from now, so a program that falls behind gets fewer timer messages, never a
// burst of them.
bool TakeDueTimer(HWND window, MSG& msg);
// The earliest due time of the timers (of window, or all when window is 0); false when there
// are none.
bool NextTimerDue(HWND window, uint32_t& due);

// A thread timer of the layer's own (the caret's blink) calling proc every intervalMs: as
// SetTimer(NULL, 0, intervalMs, proc), except that fault injection never fails it. Returns its
// identifier, 0 when none is free.
UINT SetLayerTimer(uint32_t intervalMs, TIMERPROC proc);

// True when window's timer id is live and calls proc.
bool IsTimerProc(HWND window, UINT id, TIMERPROC proc);

}  // namespace zarvo::user
