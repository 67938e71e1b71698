// USER back to the state of a fresh process. Windows are freed without messages: their
// procedures belong to tests that have ended.
#include "core/layer.h"
#include "user/user_state.h"

namespace zarvo::user {

void Reset() {
    State& s = S();
    for (auto& window : s.windows) core::Handles().Remove(window->handle);
    if (s.arrowCursor != 0) core::Handles().Remove(s.arrowCursor);
    for (HICON icon : s.stockIcons) core::Handles().Remove(icon);
    uint32_t resolution = TimerResolutionFromEnvironment();
    s = State{};
    s.timerResolutionMs = resolution;
    ResetCursor();
}

}  // namespace zarvo::user
