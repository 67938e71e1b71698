#include "resources.h"

#include "shell/shell.h"

namespace {

constexpr zarvo::StringResource kPatternStrings[] = {
    {1007, "Screen Saver.Pattern"},
};

const std::span<const zarvo::StringResource> kStringTables[] = {shellStrings, kPatternStrings};

// The procedures that the layer calls back by name: the window procedure, the setup dialog, the
// password dialogs and the help hook.
const zarvo::ExportedProc kExports[] = {
    {"SCREENSAVERPROC", ToFarProc(SCREENSAVERPROC)},
    {"SCREENSAVERCONFIGUREDIALOG", ToFarProc(SCREENSAVERCONFIGUREDIALOG)},
    {"DLGGETPASSWORD", ToFarProc(DLGGETPASSWORD)},
    {"DLGINVALIDPASSWORD", ToFarProc(DLGINVALIDPASSWORD)},
    {"DLGCHANGEPASSWORD", ToFarProc(DLGCHANGEPASSWORD)},
    {"HELPMESSAGEFILTERHOOKFUNCTION", ToFarProc(HELPMESSAGEFILTERHOOKFUNCTION)},
};

}  // namespace

const zarvo::ProgramResources moireProgram = {
    .programName = "moire",
    .moduleDescription = "SCRNSAVE : Zarvo Patterns",
    .stringTables = kStringTables,
    .exports = kExports,
    .dialogs = {},
    .winMain = WinMain,
};
