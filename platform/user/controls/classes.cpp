// Registers the layer's control classes.
#include "user/controls/controls.h"

namespace zarvo::user {

void RegisterControlClasses() {
    RegisterEditClass();
    RegisterScrollBarClass();
}

}  // namespace zarvo::user
