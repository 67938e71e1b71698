// The message queue: posted messages, then host input, then WM_PAINT for invalidated windows,
// then the screen is presented if a frame is due, then a WM_TIMER for a due timer; when nothing
// is there the loop sleeps on the host until input comes or the next timer is due.
#include <algorithm>

#include "core/reset_steps.h"
#include "gdi/gdi.h"
#include "host/host.h"
#include "kernel/kernel.h"
#include "user/loop/queue.h"
#include "user/loop/timers.h"
#include "user/paint/paint.h"
#include "user/window/window.h"
#include "win/kernel.h"

namespace zarvo::user {

QueueState& Queue() {
    static QueueState state;
    return state;
}

const core::ResetStep kQueueReset(core::ResetLayer::User, [] { Queue() = {}; });

InputSource& Source() {
    static InputSource source = {
        .pollHostEvent = [] { return false; },
        .characterOfKey = [](const MSG&) { return '\0'; },
        .inputTaken = [](const MSG&) {},
    };
    return source;
}

void SetInputSource(const InputSource& source) { Source() = source; }

void ForgetWindowInput(HWND handle) {
    QueueState& q = Queue();
    auto forWindow = [handle](const MSG& msg) { return msg.hwnd == handle; };
    std::erase_if(q.posted, forWindow);
    std::erase_if(q.input, forWindow);
}

FARPROC ResolveProc(FARPROC proc) {
    if (proc == nullptr) return nullptr;
    FARPROC target = kernel::ProcOfInstance(proc);
    return target != nullptr ? target : proc;
}

MSG MakeMsg(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    POINT pt;
    GetCursorPos(&pt);
    return {handle, message, wParam, lParam, GetTickCount(), pt};
}

}  // namespace zarvo::user

using namespace zarvo::user;

namespace {

struct Filter {
    HWND window;
    UINT first;
    UINT last;

    bool Matches(HWND handle, UINT message) const {
        if (window != 0 && handle != window) return false;
        return (first == 0 && last == 0) || (message >= first && message <= last);
    }
};

bool TakeFrom(std::deque<MSG>& queue, const Filter& filter, MSG& msg) {
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (it->hwnd != 0 && Find(it->hwnd) == nullptr) continue;
        if (!filter.Matches(it->hwnd, it->message)) continue;
        msg = *it;
        queue.erase(it);
        return true;
    }
    return false;
}

// The WM_PAINT of the next visible window whose update region is not empty, after the erase
// the region waits for. The window counts as validated from here on, so a program that takes
// WM_PAINT without painting is not sent it for ever; BeginPaint hands out the region that the
// WM_PAINT was for.
bool TakePaint(const Filter& filter, MSG& msg) {
    for (auto& window : Windows().windows) {
        if (window->update.empty() || window->isDesktop || !IsWindowVisible(window->handle)) continue;
        if (!filter.Matches(window->handle, WM_PAINT)) continue;
        HWND handle = window->handle;
        ErasePending(handle);
        if (!TakeUpdate(handle)) return false;
        msg = MakeMsg(handle, WM_PAINT, 0, 0);
        return true;
    }
    return false;
}

}  // namespace

BOOL PostMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    if (handle != 0 && Find(handle) == nullptr) return FALSE;
    Queue().posted.push_back(MakeMsg(handle, message, wParam, lParam));
    return TRUE;
}

LRESULT SendMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = Find(handle);
    if (window == nullptr || window->proc == nullptr) return 0;
    return window->proc(handle, message, wParam, lParam);
}

void PostQuitMessage(int16_t exitCode) {
    QueueState& q = Queue();
    q.quitPosted = true;
    q.quitCode = exitCode;
}

BOOL GetMessage(LPMSG msg, HWND window, UINT first, UINT last) {
    QueueState& q = Queue();
    if (msg == nullptr) return FALSE;
    Filter filter{window, first, last};
    for (;;) {
        if (TakeFrom(q.posted, filter, *msg)) return msg->message != WM_QUIT;
        if (q.quitPosted) {
            q.quitPosted = false;
            *msg = MakeMsg(0, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0);
            return FALSE;
        }
        if (TakeFrom(q.input, filter, *msg)) {
            Source().inputTaken(*msg);
            return TRUE;
        }
        if (Source().pollHostEvent()) continue;
        if (TakePaint(filter, *msg)) return TRUE;
        // A due frame goes out before the next due timer is taken: a tick slower than the timer
        // always finds the next one due, and would otherwise never let a frame out.
        zarvo::gdi::PresentIfDirty();
        bool timersWanted = (first == 0 && last == 0) || (WM_TIMER >= first && WM_TIMER <= last);
        if (timersWanted && TakeDueTimer(window, *msg)) return TRUE;

        uint32_t deadline = 0;
        bool hasDeadline = timersWanted && NextTimerDue(window, deadline);
        zarvo::host::Current().Wait(hasDeadline, deadline);
    }
}

BOOL TranslateMessage(const MSG* msg) {
    if (msg == nullptr || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    char ch = Source().characterOfKey(*msg);
    if (ch == 0) return FALSE;
    UINT charMessage = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    return PostMessage(msg->hwnd, charMessage, static_cast<uint8_t>(ch), msg->lParam);
}

LRESULT DispatchMessage(const MSG* msg) {
    if (msg == nullptr) return 0;
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        // Only the procedure of a live timer is called: lParam of a posted WM_TIMER may be anything.
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        if (!IsTimerProc(msg->hwnd, msg->wParam, proc)) return 0;
        FromFarProc<TIMERPROC>(ResolveProc(ToFarProc(proc)))(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    if (msg->hwnd == 0) return 0;
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT CallWindowProc(FARPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto target = FromFarProc<WNDPROC>(ResolveProc(proc));
    return target != nullptr ? target(window, message, wParam, lParam) : 0;
}
