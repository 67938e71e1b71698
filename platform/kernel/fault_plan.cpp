// The fault plan: per point, whether every call fails, which single calls are still to fail
// (as call counts), and how many calls were made.
#include "kernel/fault_plan.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/reset_steps.h"

namespace zarvo::kernel {
namespace {

// A point's enumerator value indexes both the name table and the array of plans, so names must
// stay in enumerator order. FailEvery and FailNth arm a point, and Injected counts each call and
// decides from that point's plan whether it fails. ClearFaults disarms every point.
constexpr std::array<std::string_view, kFaultPointCount> kNames = {
    "GlobalAlloc", "LocalAlloc", "MakeProcInstance", "SetTimer", "RegisterWindowMessage", "CreatePalette", "DialogBox",
};
static_assert(static_cast<size_t>(FaultPoint::DialogBox) + 1 == kFaultPointCount, "a name for every point");

struct PointPlan {
    bool always = false;
    // Absolute counts, not distances: after 5 calls, FailNth(point, 2) stores 7, and the second
    // call from then on raises calls to 7 and fails.
    std::vector<uint32_t> failingCalls;  // the values of calls at which a single call fails
    uint32_t calls = 0;
};

std::array<PointPlan, kFaultPointCount>& Plan() {
    // Built on first use, so it is ready even if called during static initialisation.
    static std::array<PointPlan, kFaultPointCount> plan;
    return plan;
}

PointPlan& Of(FaultPoint point) { return Plan()[static_cast<size_t>(point)]; }

const core::ResetStep kFaultPlanStep(core::ResetLayer::Kernel, ResetFaultPlan);

}  // namespace

bool Injected(FaultPoint point) {
    PointPlan& plan = Of(point);
    // Counting comes before either decision, so FaultCalls includes the calls that were made to
    // fail.
    const uint32_t call = ++plan.calls;
    if (plan.always) return true;
    auto due = std::find(plan.failingCalls.begin(), plan.failingCalls.end(), call);
    if (due == plan.failingCalls.end()) return false;
    plan.failingCalls.erase(due);
    return true;
}

void FailEvery(FaultPoint point) { Of(point).always = true; }

void FailNth(FaultPoint point, uint32_t nth) {
    PointPlan& plan = Of(point);
    if (nth > 0) plan.failingCalls.push_back(plan.calls + nth);
}

void ClearFaults() {
    // calls must survive, since FailNth computes its target from it and FaultCalls still reports
    // it.
    for (PointPlan& plan : Plan()) plan = {.always = false, .failingCalls = {}, .calls = plan.calls};
}

uint32_t FaultCalls(FaultPoint point) { return Of(point).calls; }

void ResetFaultPlan() { Plan() = {}; }

std::string_view FaultName(FaultPoint point) { return kNames[static_cast<size_t>(point)]; }

std::optional<FaultPoint> FaultNamed(std::string_view name) {
    auto found = std::find(kNames.begin(), kNames.end(), name);
    if (found == kNames.end()) return std::nullopt;
    return static_cast<FaultPoint>(found - kNames.begin());
}

std::string FaultNames() {
    std::string names;
    for (std::string_view name : kNames) names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
}

}  // namespace zarvo::kernel
