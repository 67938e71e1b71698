// The WH_MSGFILTER hook chain: modal loops pass their messages through it with CallMsgFilter.
//
// SetWindowsHook returns the previous head of the chain, which the hook keeps and hands to
// DefHookProc. While a hook runs, DefHookProc calls the hook after it in the chain as the chain
// is now, so that a hook removed in the meantime is skipped rather than called.
#include <algorithm>

#include "user/loop/hooks.h"
#include "core/reset_steps.h"
#include "user/loop/queue.h"

namespace zarvo::user {

HookState& Hooks() {
    static HookState state;
    return state;
}

const core::ResetStep kHooksReset(core::ResetLayer::User, [] { Hooks() = {}; });

}  // namespace zarvo::user

using namespace zarvo::user;

namespace {

LRESULT CallHookAt(size_t position, int16_t code, WPARAM wParam, LPARAM lParam) {
    HookState& h = Hooks();
    if (position >= h.msgFilterHooks.size()) return 0;
    auto hook = FromFarProc<HOOKPROC>(ResolveProc(h.msgFilterHooks[position]));
    if (hook == nullptr) return 0;
    h.runningHooks.push_back(position);
    LRESULT result = hook(code, wParam, lParam);
    h.runningHooks.pop_back();
    return result;
}

}  // namespace

FARPROC SetWindowsHook(int16_t kind, FARPROC hook) {
    HookState& h = Hooks();
    if (kind != WH_MSGFILTER || hook == nullptr) return nullptr;
    std::vector<FARPROC>& chain = h.msgFilterHooks;
    FARPROC previous = chain.empty() ? nullptr : chain.front();
    chain.insert(chain.begin(), hook);
    for (size_t& position : h.runningHooks) ++position;
    return previous;
}

BOOL UnhookWindowsHook(int16_t kind, FARPROC hook) {
    HookState& h = Hooks();
    if (kind != WH_MSGFILTER) return FALSE;
    auto it = std::find(h.msgFilterHooks.begin(), h.msgFilterHooks.end(), hook);
    if (it == h.msgFilterHooks.end()) return FALSE;
    size_t removed = static_cast<size_t>(it - h.msgFilterHooks.begin());
    h.msgFilterHooks.erase(it);
    // A running hook below the removed one moves up; the removed one itself, when it is
    // running, goes on to the hook that now holds its place.
    for (size_t& position : h.runningHooks) {
        if (position > removed) --position;
        else if (position == removed) position = removed - 1;  // wraps for 0: "before the head"
    }
    return TRUE;
}

LRESULT DefHookProc(int16_t code, WPARAM wParam, LPARAM lParam, FARPROC* next) {
    HookState& h = Hooks();
    if (next == nullptr || *next == nullptr) return 0;
    if (!h.runningHooks.empty()) return CallHookAt(h.runningHooks.back() + 1, code, wParam, lParam);
    auto it = std::find(h.msgFilterHooks.begin(), h.msgFilterHooks.end(), *next);
    if (it == h.msgFilterHooks.end()) return 0;
    return CallHookAt(static_cast<size_t>(it - h.msgFilterHooks.begin()), code, wParam, lParam);
}

BOOL CallMsgFilter(LPMSG msg, int16_t code) {
    if (msg == nullptr || Hooks().msgFilterHooks.empty()) return FALSE;
    return CallHookAt(0, code, 0, reinterpret_cast<LPARAM>(msg)) != 0 ? TRUE : FALSE;
}
