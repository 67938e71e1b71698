// Registers the control classes. A control whose file has not landed yet has a weak stand-in
// here that registers nothing; each control's own file replaces its line.
#include "user/controls/controls.h"

#include "win/user.h"

namespace zarvo::user {

[[gnu::weak]] void RegisterButtonClass() {}
[[gnu::weak]] void RegisterStaticClass() {}
[[gnu::weak]] void RegisterEditClass() {}
[[gnu::weak]] void RegisterScrollBarClass() {}

}  // namespace zarvo::user

// The scroll bar's calls, until the scroll bar control lands: no bar, no position.
[[gnu::weak]] int16_t SetScrollPos(HWND, int16_t, int16_t, BOOL) { return 0; }
[[gnu::weak]] int16_t GetScrollPos(HWND, int16_t) { return 0; }
[[gnu::weak]] void SetScrollRange(HWND, int16_t, int16_t, int16_t, BOOL) {}
[[gnu::weak]] void GetScrollRange(HWND, int16_t, int16_t* minimum, int16_t* maximum) {
    if (minimum != nullptr) *minimum = 0;
    if (maximum != nullptr) *maximum = 0;
}

namespace zarvo::user {

void RegisterControlClasses() {
    RegisterButtonClass();
    RegisterStaticClass();
    RegisterEditClass();
    RegisterScrollBarClass();
}

}  // namespace zarvo::user
