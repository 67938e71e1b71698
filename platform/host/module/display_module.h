// The display module: the SDL and layer-shell hosts, built as a shared object of ours
// (zarvo-display.so) that a program loads only when it opens a display through one of them, so
// that a program that never does maps neither SDL2 nor the libraries SDL2 brings.
//
// The module exports one function, kDisplayModuleEntry, that hands back the table below. What
// the hosts call of the layer (its messages, the hosting options, the indexed conversion) the
// programs export to it (layer_exports.list); nothing else crosses.
#pragma once

#include <cstdint>
#include <memory>

#include "host/host.h"

namespace zarvo::host {

struct DisplayModule {
    // kDisplayModuleInterface of the build that made the module: a module of another build is
    // refused rather than called.
    uint32_t interface;
    std::unique_ptr<Host> (*createSdlHost)();
    std::unique_ptr<Host> (*createLayerShellHost)();
};

// Raised whenever DisplayModule, Host or what the programs export to the module changes.
inline constexpr uint32_t kDisplayModuleInterface = 1;
inline constexpr char kDisplayModuleEntry[] = "zarvo_display_module";
inline constexpr char kDisplayModuleFile[] = "zarvo-display.so";

}  // namespace zarvo::host
