// Registers the control classes.
#include "user/controls/controls.h"

namespace zarvo::user {

void RegisterControlClasses() {
    RegisterButtonClass();
    RegisterStaticClass();
    RegisterEditClass();
    RegisterScrollBarClass();
}

}  // namespace zarvo::user
