// USER back to the state of a fresh process: every record of USER clears itself through the step
// it registers beside its definition (core/reset_steps.h); then the host's pointer is put back.
#include "core/reset_steps.h"
#include "gdi/gdi.h"
#include "user/input/cursor.h"
#include "user/program/reset.h"

namespace zarvo::user {

void Reset() {
    core::RunResetSteps(core::ResetLayer::User);
    ResetCursor();
    gdi::WindowsChanged();
}

}  // namespace zarvo::user
