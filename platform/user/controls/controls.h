// The control classes that the layer registers itself (instance 0), found by CreateWindow(Ex) and
// the dialog manager by name without regard to case. Each control's file registers its class;
// RegisterControlClasses registers them all, once after every reset: FindClass calls it before
// its first look-up of a layer class.
#pragma once

namespace zarvo::user {

void RegisterEditClass();
void RegisterScrollBarClass();

void RegisterControlClasses();

}  // namespace zarvo::user
