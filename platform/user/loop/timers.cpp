// SetTimer and KillTimer, and the timers' part of the queue.
//
// A timer never fires more often than the timer resolution (55 ms, or ZARVO_TIMER_MS read at
// start and at every reset). Its next due time counts from the moment its WM_TIMER was taken
// from the queue, and a WM_TIMER is made only when the queue asks for one, so at most one is
// pending per timer.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/reset_steps.h"
#include "kernel/fault_plan.h"
#include "user/loop/queue.h"
#include "user/loop/timers.h"
#include "user/window/window.h"
#include "win/kernel.h"
#include "zarvo/messages.h"

namespace zarvo::user {

TimerState& Timers() {
    static TimerState state = [] {
        TimerState fresh;
        fresh.timerResolutionMs = TimerResolutionFromEnvironment();
        return fresh;
    }();
    return state;
}

namespace {

constexpr uint32_t kDefaultResolutionMs = 55;

// Signed distance, so that comparisons survive the tick count's wrap-around.
int32_t Until(uint32_t due, uint32_t now) { return static_cast<int32_t>(due - now); }

bool HasTimerWithId(HWND window, UINT id) {
    return std::any_of(Timers().timers.begin(), Timers().timers.end(),
                       [&](const Timer& t) { return t.window == window && t.id == id; });
}

// What SetTimer returns for identifier 0 of window: the highest value that no other timer of
// the window uses as its identifier, so that KillTimer(window, value) finds this timer.
UINT StandInForIdZero(HWND window) {
    for (uint32_t value = 0xFFFF; value > 0; --value) {
        if (!HasTimerWithId(window, static_cast<UINT>(value))) return static_cast<UINT>(value);
    }
    return 0;
}

UINT NewThreadTimerId() {
    for (uint32_t value = 1; value <= 0xFFFF; ++value) {
        if (!HasTimerWithId(0, static_cast<UINT>(value))) return static_cast<UINT>(value);
    }
    return 0;
}

}  // namespace

uint32_t TimerResolutionFromEnvironment() {
    const char* text = std::getenv("ZARVO_TIMER_MS");
    if (text == nullptr || *text == '\0') return kDefaultResolutionMs;
    char* end = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(text, &end, 10);
    const bool digitsOnly = *text >= '0' && *text <= '9' && *end == '\0' && errno == 0;
    if (digitsOnly && value >= 1 && value <= 0xFFFF) return static_cast<uint32_t>(value);
    // Read at every reset: one warning for each text, not one per reset.
    static std::string warnedAbout;
    if (warnedAbout != text) {
        warnedAbout = text;
        zarvo::Note("ignoring ZARVO_TIMER_MS=%s (milliseconds from 1 to 65535; using %u)", text,
                    static_cast<unsigned>(kDefaultResolutionMs));
    }
    return kDefaultResolutionMs;
}

void ResetTimers() {
    TimerState& t = Timers();
    t.timers.clear();
    t.timerResolutionMs = TimerResolutionFromEnvironment();
}
const core::ResetStep kTimersStep(core::ResetLayer::User, ResetTimers);

void KillWindowTimers(HWND window) {
    std::erase_if(Timers().timers, [window](const Timer& t) { return t.window == window; });
}

uint32_t LiveTimers() { return static_cast<uint32_t>(Timers().timers.size()); }

bool TakeDueTimer(HWND window, MSG& msg) {
    uint32_t now = GetTickCount();
    Timer* chosen = nullptr;
    for (Timer& timer : Timers().timers) {
        if (window != 0 && timer.window != window) continue;
        if (Until(timer.due, now) > 0) continue;
        if (chosen == nullptr || Until(timer.due, chosen->due) < 0) chosen = &timer;
    }
    if (chosen == nullptr) return false;
    chosen->due = now + chosen->intervalMs;
    msg = MakeMsg(chosen->window, WM_TIMER, chosen->id, reinterpret_cast<LPARAM>(chosen->proc));
    return true;
}

bool IsTimerProc(HWND window, UINT id, TIMERPROC proc) {
    return std::any_of(Timers().timers.begin(), Timers().timers.end(), [&](const Timer& t) {
        return t.window == window && t.id == id && t.proc == proc && proc != nullptr;
    });
}

UINT SetLayerTimer(uint32_t intervalMs, TIMERPROC proc) {
    UINT id = NewThreadTimerId();
    if (id == 0) return 0;
    uint32_t interval = std::max<uint32_t>(intervalMs, Timers().timerResolutionMs);
    Timers().timers.push_back({0, id, id, interval, GetTickCount() + interval, proc});
    return id;
}

bool NextTimerDue(HWND window, uint32_t& due) {
    bool found = false;
    for (const Timer& timer : Timers().timers) {
        if (window != 0 && timer.window != window) continue;
        if (!found || Until(timer.due, due) < 0) due = timer.due;
        found = true;
    }
    return found;
}

}  // namespace zarvo::user

using namespace zarvo::user;

UINT SetTimer(HWND window, UINT id, UINT elapseMs, TIMERPROC proc) {
    if (zarvo::kernel::Injected(zarvo::kernel::FaultPoint::SetTimer)) return 0;
    if (window != 0 && Find(window, false) == nullptr) return 0;
    uint32_t interval = std::max<uint32_t>(elapseMs, Timers().timerResolutionMs);
    uint32_t due = GetTickCount() + interval;

    if (window == 0) return SetLayerTimer(interval, proc);
    auto existing = std::find_if(Timers().timers.begin(), Timers().timers.end(),
                                 [&](const Timer& t) { return t.window == window && t.id == id; });
    UINT result = id != 0 ? id : StandInForIdZero(window);
    if (result == 0) return 0;
    if (existing != Timers().timers.end()) {
        *existing = {window, id, result, interval, due, proc};
    } else {
        Timers().timers.push_back({window, id, result, interval, due, proc});
    }
    return result;
}

BOOL KillTimer(HWND window, UINT id) {
    auto byId = std::find_if(Timers().timers.begin(), Timers().timers.end(),
                             [&](const Timer& t) { return t.window == window && t.id == id; });
    if (byId == Timers().timers.end() && window != 0) {
        byId = std::find_if(Timers().timers.begin(), Timers().timers.end(),
                            [&](const Timer& t) { return t.window == window && t.id == 0 && t.result == id; });
    }
    if (byId == Timers().timers.end()) return FALSE;
    Timers().timers.erase(byId);
    return TRUE;
}
