// Registers the control classes: each control's file exports its registration function.
#include "user/controls/controls.h"

namespace zarvo::user {

void RegisterControlClasses() {
    RegisterButtonClass();
    RegisterStaticClass();
    RegisterEditClass();
    RegisterScrollBarClass();
}

}  // namespace zarvo::user
