// Registers the layer's control classes.
#include "user/controls/controls.h"

namespace zarvo::user {

void RegisterControlClasses() {
    RegisterButtonClass();
    RegisterStaticClass();
}

}  // namespace zarvo::user
