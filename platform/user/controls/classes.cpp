// Registers the layer's control classes.
#include "user/controls/controls.h"

namespace zarvo::user {

// Until the button and static controls land.
[[gnu::weak]] void RegisterButtonClass() {}
[[gnu::weak]] void RegisterStaticClass() {}

void RegisterControlClasses() {
    RegisterButtonClass();
    RegisterStaticClass();
    RegisterEditClass();
    RegisterScrollBarClass();
}

}  // namespace zarvo::user
