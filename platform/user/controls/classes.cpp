// Registers the control classes. Each control's file defines its registration function; none
// may have a weak stand-in here, since the linker would then take the stand-in from the library
// and never the control's own file.
#include "user/controls/controls.h"

namespace zarvo::user {

void RegisterControlClasses() {
    RegisterButtonClass();
    RegisterStaticClass();
}

}  // namespace zarvo::user
