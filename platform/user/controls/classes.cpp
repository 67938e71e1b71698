// Registers the control classes. Each control's file defines its registration function, with
// no weak stand-in here: the linker would take the stand-in from the library and never link the
// control's own file in.
#include "user/controls/controls.h"

namespace zarvo::user {

void RegisterControlClasses() {
    RegisterButtonClass();
    RegisterStaticClass();
    RegisterEditClass();
    RegisterScrollBarClass();
}

}  // namespace zarvo::user
