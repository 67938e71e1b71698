// The layer's own control classes. Each control's file registers its class, as a system class
// (instance 0) that every program finds by name without regard to case; RegisterControlClasses
// registers them all, and the class look-up calls it on its first use after a start or a reset.
#pragma once

namespace zarvo::user {

void RegisterButtonClass();
void RegisterStaticClass();
void RegisterControlClasses();

}  // namespace zarvo::user
