// The procedures that every program exports by name, as the layer calls them back: the saver
// window's procedure (each saver's own), the setup dialog, the password dialogs and the help hook.
#include "shell/shell.h"

namespace {

const zarvo::ExportedProc kShellExports[] = {
    {"SCREENSAVERPROC", ToFarProc(SCREENSAVERPROC)},
    {"SCREENSAVERCONFIGUREDIALOG", ToFarProc(SCREENSAVERCONFIGUREDIALOG)},
    {"DLGGETPASSWORD", ToFarProc(DLGGETPASSWORD)},
    {"DLGINVALIDPASSWORD", ToFarProc(DLGINVALIDPASSWORD)},
    {"DLGCHANGEPASSWORD", ToFarProc(DLGCHANGEPASSWORD)},
    {"HELPMESSAGEFILTERHOOKFUNCTION", ToFarProc(HELPMESSAGEFILTERHOOKFUNCTION)},
};

}  // namespace

const std::span<const zarvo::ExportedProc> shellExports = kShellExports;
