// What the other parts of the layer ask of the kernel: its reset, its live counts, and the
// instances and procedure instances it keeps.
#pragma once

#include <cstdint>

#include "win/types.h"
#include "zarvo/platform.h"

namespace zarvo::kernel {

// Back to a fresh process: frees every memory block, procedure instance, instance and
// registered message; the generator's state returns to seed 1.
void Reset();
uint32_t LiveGlobalBlocks();
uint32_t LiveLocalBlocks();
uint32_t LiveProcInstances();
// The resources an instance was created with; nullptr for a handle that is no instance.
const ProgramResources* InstanceResources(HINSTANCE instance);
// The instance of program's resources (RunProgram and CreateInstance use it).
HINSTANCE NewInstance(const ProgramResources& program);
// The procedure a procedure instance calls; nullptr for one that is not live.
FARPROC ProcOfInstance(FARPROC procInstance);

}  // namespace zarvo::kernel
