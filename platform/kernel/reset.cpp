// Back to a fresh process, as far as the kernel is concerned: every record of the kernel clears
// itself through the step it registers beside its definition (core/reset_steps.h).
#include "core/reset_steps.h"
#include "kernel/kernel.h"

namespace zarvo::kernel {

void Reset() { core::RunResetSteps(core::ResetLayer::Kernel); }

}  // namespace zarvo::kernel
