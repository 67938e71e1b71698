// The control classes: system classes that the layer registers itself (instance 0), found by
// name without regard to case by CreateWindow(Ex) and by the dialog manager.
//
// Each control's file exports its registration function; RegisterControlClasses calls them all.
// The layer registers them on the first class look-up of a fresh process or after a reset.
#pragma once

namespace zarvo::user {

void RegisterButtonClass();     // "BUTTON"
void RegisterStaticClass();     // "STATIC"
void RegisterEditClass();       // "EDIT"
void RegisterScrollBarClass();  // "SCROLLBAR"

// Registers every control class above.
void RegisterControlClasses();

}  // namespace zarvo::user
