// The Cyclics program's resources: string 1007 (its section of "control.ini") beside the shell's
// strings, the caption of its password prompt, its module description and its exports.
#include "resources.h"

#include "shell/shell.h"

const char passwordCaption[] = "Generate Cyclics";

namespace {

constexpr zarvo::StringResource kCyclicStrings[] = {
    {1007, "Screen Saver.Cyclic"},
};

const std::span<const zarvo::StringResource> kStringTables[] = {shellStrings, kCyclicStrings};

}  // namespace

const zarvo::ProgramResources trailsProgram = {
    .programName = "trails",
    .moduleDescription = "SCRNSAVE : Zarvo Cyclics",
    .stringTables = kStringTables,
    .exports = shellExports,
    .dialogs = {},
    .winMain = WinMain,
};
