// The Cyclics program's resources: string 1007 (its section of "control.ini") beside the shell's
// strings, the caption of its password prompt, its module description and its exports.
#include "resources.h"

#include "trails.h"
#include "shell/shell.h"

const char passwordCaption[] = "Generate Cyclics";

namespace {

constexpr zarvo::StringResource kCyclicStrings[] = {
    {1007, "Screen Saver.Cyclic"},
};

// The setup dialog, the password prompt, the incorrect-password notice and the change-password
// dialog.
const zarvo::DialogTemplate* const kDialogs[] = {
    &kCyclicSetupDialog,
    &passwordPromptTemplate,
    &invalidPasswordTemplate,
    &changePasswordTemplate,
};

const std::span<const zarvo::StringResource> kStringTables[] = {shellStrings, kCyclicStrings};

}  // namespace

const zarvo::ProgramResources trailsProgram = {
    .programName = "trails",
    .moduleDescription = "SCRNSAVE : Zarvo Cyclics",
    .stringTables = kStringTables,
    .exports = shellExports,
    .dialogs = kDialogs,
    .winMain = WinMain,
    .options = &kCyclicOptions,
};
