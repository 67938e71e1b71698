// Registers the control classes. The button and static classes have weak stand-ins here that
// register nothing until their own files land.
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
