// The message-filter hook chain.
#pragma once

#include <cstddef>
#include <vector>

#include "win/user.h"

namespace zarvo::user {

struct HookState {
    std::vector<FARPROC> msgFilterHooks;  // head first
    std::vector<size_t> runningHooks;     // chain positions of the hooks being called
};

HookState& Hooks();

}  // namespace zarvo::user
