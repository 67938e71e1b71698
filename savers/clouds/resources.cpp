// The resources of the "clouds" program.
#include "resources.h"

#include "plasma.h"
#include "shell/shell.h"

namespace {

constexpr zarvo::StringResource kPlasmaStrings[] = {
    {1007, "Screen Saver.Plasma"},
};

// The setup dialog, the password prompt, the incorrect-password notice and the change-password
// dialog.
const zarvo::DialogTemplate* const kDialogs[] = {
    &kPlasmaSetupDialog,
    &passwordPromptTemplate,
    &invalidPasswordTemplate,
    &changePasswordTemplate,
};

const std::span<const zarvo::StringResource> kStringTables[] = {shellStrings, kPlasmaStrings};

}  // namespace

const zarvo::ProgramResources cloudsProgram = {
    .programName = "clouds",
    .moduleDescription = "SCRNSAVE : Zarvo Plasma",
    .stringTables = kStringTables,
    .exports = shellExports,
    .dialogs = kDialogs,
    .winMain = WinMain,
    .options = &kPlasmaOptions,
};
