// What the kernel's files share among themselves: the pieces of zarvo::kernel::Reset.
#pragma once

namespace zarvo::kernel {

void ResetMemory();
void ResetProcInstances();
void ResetInstances();
void ResetRandom();

}  // namespace zarvo::kernel
