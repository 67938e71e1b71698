// Timers as the queue sees them: the due one becomes a WM_TIMER, the earliest deadline bounds
// the wait.
#pragma once

#include <cstdint>

#include "win/user.h"

namespace zarvo::user {

// The WM_TIMER of the most overdue timer (of window, or of any when window is 0); its next
// due time counts from now, so a program that falls behind gets fewer timer messages, never a
// burst of them.
bool TakeDueTimer(HWND window, MSG& msg);
// The earliest due time of the timers (of window, or all when window is 0); false when there
// are none.
bool NextTimerDue(HWND window, uint32_t& due);

// True when window's timer id is live and calls proc.
bool IsTimerProc(HWND window, UINT id, TIMERPROC proc);

}  // namespace zarvo::user
