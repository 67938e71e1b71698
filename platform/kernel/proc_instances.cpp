// Procedure instances. The layer calls a procedure directly, so the instance of a procedure is
// the procedure's own address: a caller that calls the FARPROC it got back calls the right
// code. What makes it an instance is the record kept here: each procedure counts the instances
// made of it and not yet freed, so ProcOfInstance finds only live ones and leak tests can count
// them. Freeing an instance that is not live changes nothing.
#include <unordered_map>

#include "core/reset_steps.h"
#include "kernel/fault_plan.h"
#include "kernel/kernel.h"
#include "win/kernel.h"

namespace zarvo::kernel {
namespace {

std::unordered_map<uintptr_t, uint32_t>& LiveCounts() {
    static std::unordered_map<uintptr_t, uint32_t> counts;
    return counts;
}

uintptr_t KeyOf(FARPROC proc) { return reinterpret_cast<uintptr_t>(proc); }

}  // namespace

FARPROC ProcOfInstance(FARPROC procInstance) {
    if (procInstance == nullptr) return nullptr;
    return LiveCounts().contains(KeyOf(procInstance)) ? procInstance : nullptr;
}

uint32_t LiveProcInstances() {
    uint32_t live = 0;
    for (const auto& [proc, count] : LiveCounts()) live += count;
    return live;
}

void ResetProcInstances() { LiveCounts().clear(); }
const core::ResetStep kProcInstancesStep(core::ResetLayer::Kernel, ResetProcInstances);

}  // namespace zarvo::kernel

FARPROC MakeProcInstance(FARPROC proc, HINSTANCE instance) {
    (void)instance;
    if (zarvo::kernel::Injected(zarvo::kernel::FaultPoint::MakeProcInstance)) return nullptr;
    if (proc == nullptr) return nullptr;
    ++zarvo::kernel::LiveCounts()[zarvo::kernel::KeyOf(proc)];
    return proc;
}

void FreeProcInstance(FARPROC procInstance) {
    auto& counts = zarvo::kernel::LiveCounts();
    const auto found = counts.find(zarvo::kernel::KeyOf(procInstance));
    if (found == counts.end()) return;
    if (--found->second == 0) counts.erase(found);
}
