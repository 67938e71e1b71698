// Back to a fresh process, as far as the kernel is concerned.
#include "core/layer.h"
#include "kernel/kernel_state.h"

namespace zarvo::kernel {

void Reset() {
    ResetMemory();
    ResetProcInstances();
    ResetInstances();
    ResetRandom();
}

}  // namespace zarvo::kernel
