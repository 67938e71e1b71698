// CreateSdlHost and CreateLayerShellHost of the programs: both hosts live in the display module,
// loaded at the first call and kept for the life of the process.
//
// The module is looked for where the program's install put it: the module folder relative to
// the program's own folder (an install under any prefix, a package), then the one this build was
// configured for; then beside the program (a copy of the program made to run elsewhere). A
// program of the build tree loads the module of its own build and no other.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "host/module/display_module.h"
#include "zarvo/messages.h"

#ifndef ZARVO_MODULE_DIR
#define ZARVO_MODULE_DIR ""
#endif
#ifndef ZARVO_MODULE_FROM_PROGRAM
#define ZARVO_MODULE_FROM_PROGRAM ""
#endif
#ifndef ZARVO_BUILD_DIR
#define ZARVO_BUILD_DIR ""
#endif
#ifndef ZARVO_BUILD_MODULE
#define ZARVO_BUILD_MODULE ""
#endif

namespace zarvo::host {

namespace {

// The program's own path, resolved; empty when it cannot be read.
std::string ProgramPath() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

std::vector<std::string> ModuleCandidates() {
    const std::string program = ProgramPath();
    const std::string_view buildDir = ZARVO_BUILD_DIR;
    if (!buildDir.empty() && program.starts_with(std::string(buildDir) + "/")) return {ZARVO_BUILD_MODULE};
    const size_t slash = program.rfind('/');
    const std::string folder = slash != std::string::npos ? program.substr(0, slash) : std::string();
    const std::string_view fromProgram = ZARVO_MODULE_FROM_PROGRAM;
    std::vector<std::string> candidates;
    if (!folder.empty() && !fromProgram.empty())
        candidates.push_back(folder + "/" + std::string(fromProgram) + "/" + kDisplayModuleFile);
    candidates.push_back(std::string(ZARVO_MODULE_DIR) + "/" + kDisplayModuleFile);
    if (!folder.empty()) candidates.push_back(folder + "/" + kDisplayModuleFile);
    return candidates;
}

// The first candidate that exists, loaded (the first one named when none does); nullptr after
// one line that names the module and says why it could not be had.
const DisplayModule* LoadModule() {
    const std::vector<std::string> candidates = ModuleCandidates();
    std::string path = candidates.front();
    for (const std::string& candidate : candidates) {
        if (access(candidate.c_str(), F_OK) == 0) {
            path = candidate;
            break;
        }
    }
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        // dlerror names the file it could not load, as a rule.
        const std::string error = dlerror();
        if (error.starts_with(path)) zarvo::Note("cannot load the display module: %s", error.c_str());
        else zarvo::Note("cannot load the display module %s: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    using Entry = const DisplayModule* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(handle, kDisplayModuleEntry));
    const DisplayModule* module = entry != nullptr ? entry() : nullptr;
    if (module == nullptr || module->interface != kDisplayModuleInterface) {
        zarvo::Note("cannot load the display module %s: it was built for another version of zarvo", path.c_str());
        return nullptr;
    }
    return module;
}

const DisplayModule* Module() {
    static const DisplayModule* const module = LoadModule();
    return module;
}

}  // namespace

std::unique_ptr<Host> CreateSdlHost() {
    const DisplayModule* module = Module();
    return module != nullptr ? module->createSdlHost() : nullptr;
}

std::unique_ptr<Host> CreateLayerShellHost() {
    const DisplayModule* module = Module();
    return module != nullptr ? module->createLayerShellHost() : nullptr;
}

}  // namespace zarvo::host
