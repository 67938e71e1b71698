// Registers the control classes. A control whose file has not landed yet has a weak stand-in
// here that registers nothing. A control's own file must take its stand-in away: the linker
// takes a symbol from the first object of the library that defines it, so with the stand-in
// here the control's file would never be linked in.
#include "user/controls/controls.h"

namespace zarvo::user {

[[gnu::weak]] void RegisterEditClass() {}
[[gnu::weak]] void RegisterScrollBarClass() {}

void RegisterControlClasses() {
    RegisterButtonClass();
    RegisterStaticClass();
    RegisterEditClass();
    RegisterScrollBarClass();
}

}  // namespace zarvo::user
