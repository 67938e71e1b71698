// How the layer's records go back to a fresh process's state. Each record registers the step
// that clears it beside its own definition, so that a new record cannot be left out of its
// layer's Reset:
//     const core::ResetStep kFocusReset(core::ResetLayer::User, [] { Focus() = {}; });
#pragma once

#include <cstdint>

namespace zarvo::core {

// The part whose Reset runs a step. The steps of one part run in no set order, so none may
// depend on another record's state.
enum class ResetLayer : uint8_t { User, Gdi, Kernel };

class ResetStep {
public:
    ResetStep(ResetLayer layer, void (*reset)());
};

// Runs every registered step of layer.
void RunResetSteps(ResetLayer layer);

}  // namespace zarvo::core
