// MessageBeep: the layer has no sound, but it keeps every alert it was asked for, so that a
// test can tell that a wrong key or a message box beeped.
#include "core/layer.h"

namespace zarvo::user {

std::vector<UINT>& MessageBeeps() {
    static std::vector<UINT> beeps;
    return beeps;
}

}  // namespace zarvo::user

void MessageBeep(UINT type) { zarvo::user::MessageBeeps().push_back(type); }
