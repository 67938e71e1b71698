// The platform run-time's random generator. rand and srand are defined here under the C
// library's own names, so that the layer's static library, linked before the C library,
// supplies them to every program: the pictures depend on this exact sequence.
#include <cstdint>
#include <cstdlib>

#include "core/reset_steps.h"

namespace {
uint32_t randomState = 1;
}

extern "C" int rand() noexcept {
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int>((randomState >> 16) & 0x7FFF);
}

extern "C" void srand(unsigned seed) noexcept { randomState = seed; }

namespace zarvo::kernel {

void ResetRandom() { randomState = 1; }
const core::ResetStep kRandomStep(core::ResetLayer::Kernel, ResetRandom);

}  // namespace zarvo::kernel
