// Instances: each running program's resources under an instance handle, and what is read from
// them (string resources, exported procedures).
#include <cstring>
#include <memory>
#include <unordered_map>

#include "core/handles.h"
#include "core/reset_steps.h"
#include "kernel/kernel.h"
#include "win/kernel.h"

namespace zarvo::kernel {
namespace {

// Each instance is a heap copy of a program's resource description, owned by the map here and
// reachable through the shared handle table. NewInstance enters it in both, and ResetInstances
// takes it out of both. LoadString and GetProcAddress resolve their handle through
// InstanceResources, which yields null for a handle of another kind. The copy is shallow, so the
// tables and strings behind its spans and pointers must outlive the instance.
struct Instance {
    ProgramResources resources;
};

std::unordered_map<HINSTANCE, std::unique_ptr<Instance>>& Instances() {
    static std::unordered_map<HINSTANCE, std::unique_ptr<Instance>> instances;
    return instances;
}

}  // namespace

HINSTANCE NewInstance(const ProgramResources& program) {
    auto instance = std::make_unique<Instance>(Instance{program});
    const HINSTANCE handle = core::Handles().Add(core::HandleKind::Instance, instance.get());
    if (handle == 0) return 0;
    // Moving the unique_ptr leaves the Instance at the same address, so the pointer already in the
    // handle table stays good.
    Instances()[handle] = std::move(instance);
    return handle;
}

const ProgramResources* InstanceResources(HINSTANCE instance) {
    const auto* found = core::Handles().Get<Instance>(instance, core::HandleKind::Instance);
    return found == nullptr ? nullptr : &found->resources;
}

void ResetInstances() {
    // Handles go first, while their instances still exist, so that none is left pointing at freed
    // memory.
    for (auto& [handle, instance] : Instances()) core::Handles().Remove(handle);
    Instances().clear();
}
const core::ResetStep kInstancesStep(core::ResetLayer::Kernel, ResetInstances);

}  // namespace zarvo::kernel

int16_t LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int16_t size) {
    const zarvo::ProgramResources* resources = zarvo::kernel::InstanceResources(instance);
    if (resources == nullptr || buffer == nullptr || size <= 0) return 0;
    for (const auto& table : resources->stringTables) {
        for (const zarvo::StringResource& entry : table) {
            // An entry with null text does not end the search; a later one with the same id can
            // still match.
            if (entry.id != id || entry.text == nullptr) continue;
            const size_t length = std::strlen(entry.text);
            // One byte is kept for the zero: "Trails" with size 5 gives "Trai" and returns 4.
            const size_t copied = length < static_cast<size_t>(size - 1) ? length : static_cast<size_t>(size - 1);
            std::memcpy(buffer, entry.text, copied);
            buffer[copied] = '\0';
            return static_cast<int16_t>(copied);
        }
    }
    return 0;
}

// Modules are the programs' instances; exports are looked up by their exact names. An ordinal
// (a name whose high word is zero) names nothing here.
FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    const zarvo::ProgramResources* resources = zarvo::kernel::InstanceResources(module);
    // An ordinal is not a readable address, so it must be turned away before strcmp.
    if (resources == nullptr || name == nullptr || IS_INTRESOURCE(name)) return nullptr;
    for (const zarvo::ExportedProc& exported : resources->exports) {
        if (exported.name != nullptr && std::strcmp(exported.name, name) == 0) return exported.proc;
    }
    return nullptr;
}
