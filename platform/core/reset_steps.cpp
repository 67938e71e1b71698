// The registered reset steps, in a list made on first use, so that steps registered during
// static initialisation find it whatever order the files are initialised in.
#include "core/reset_steps.h"

#include <vector>

namespace zarvo::core {

namespace {

struct Step {
    ResetLayer layer;
    void (*reset)();
};

std::vector<Step>& Steps() {
    static std::vector<Step> steps;
    return steps;
}

}  // namespace

ResetStep::ResetStep(ResetLayer layer, void (*reset)()) { Steps().push_back({layer, reset}); }

void RunResetSteps(ResetLayer layer) {
    for (const Step& step : Steps()) {
        if (step.layer == layer) step.reset();
    }
}

}  // namespace zarvo::core
