/*
 * Collects the strings, dialogs, exports, entry point and options that describe the moire saver
 * into the single constant moireProgram.
 */
#include "resources.h"

#include "moire.h"
#include "shell/shell.h"

namespace {

constexpr zarvo::StringResource kPatternStrings[] = {
    {1007, "Screen Saver.Pattern"},
};

// The setup dialog, the password prompt, the incorrect-password notice and the change-password
// dialog.
const zarvo::DialogTemplate* const kDialogs[] = {
    &kPatternSetupDialog,
    &passwordPromptTemplate,
    &invalidPasswordTemplate,
    &changePasswordTemplate,
};

const std::span<const zarvo::StringResource> kStringTables[] = {shellStrings, kPatternStrings};

}  // namespace

// The extern declaration in resources.h gives this const external linkage; without that include it
// would be local to this file.
const zarvo::ProgramResources moireProgram = {
    .programName = "moire",
    .moduleDescription = "SCRNSAVE : Zarvo Patterns",
    .stringTables = kStringTables,
    .exports = shellExports,
    .dialogs = kDialogs,
    .winMain = WinMain,
    .options = &kPatternOptions,
};
