// The display module's one exported function (its other symbols are hidden).
#include "host/module/display_module.h"

extern "C" __attribute__((visibility("default"))) const zarvo::host::DisplayModule* zarvo_display_module() {
    static constexpr zarvo::host::DisplayModule module = {
        zarvo::host::kDisplayModuleInterface,
        &zarvo::host::CreateSdlHost,
        &zarvo::host::CreateLayerShellHost,
    };
    return &module;
}
