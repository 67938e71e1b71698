// MessageBeep: the layer has no sound, but it keeps every alert it was asked for, so that a
// test can tell that a wrong key or a message box beeped.
#include "core/reset_steps.h"
#include "user/dialog/dialog.h"

namespace zarvo::user {

std::vector<UINT>& MessageBeeps() {
    static std::vector<UINT> beeps;
    return beeps;
}

const core::ResetStep kBeepsReset(core::ResetLayer::User, [] { MessageBeeps().clear(); });

}  // namespace zarvo::user

void MessageBeep(UINT type) { zarvo::user::MessageBeeps().push_back(type); }
