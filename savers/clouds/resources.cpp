// The resources of the "clouds" program.
#include "resources.h"

#include "plasma.h"
#include "shell/shell.h"

namespace {

constexpr zarvo::StringResource kPlasmaStrings[] = {
    {1007, "Screen Saver.Plasma"},
};

const std::span<const zarvo::StringResource> kStringTables[] = {shellStrings, kPlasmaStrings};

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

const zarvo::ProgramResources cloudsProgram = {
    .programName = "clouds",
    .moduleDescription = "SCRNSAVE : Zarvo Plasma",
    .stringTables = kStringTables,
    .exports = kExports,
    .dialogs = {},
    .winMain = WinMain,
};
