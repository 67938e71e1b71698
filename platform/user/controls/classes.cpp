// Registers the control classes. A control whose file has not landed yet has a weak stand-in
// here that registers nothing; each control's own file replaces its line.
#include "user/controls/controls.h"

namespace zarvo::user {

[[gnu::weak]] void RegisterButtonClass() {}
[[gnu::weak]] void RegisterStaticClass() {}

void RegisterControlClasses() {
    RegisterButtonClass();
    RegisterStaticClass();
    RegisterEditClass();
    RegisterScrollBarClass();
}

}  // namespace zarvo::user
