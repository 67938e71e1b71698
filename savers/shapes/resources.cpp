#include "resources.h"

#include "shell/shell.h"

const char passwordCaption[] = "Zarvo Polygons";

namespace {

constexpr zarvo::StringResource kPolygonStrings[] = {
    {1007, "Screen Saver.Polygon"},
};

const std::span<const zarvo::StringResource> kStringTables[] = {shellStrings, kPolygonStrings};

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

const zarvo::ProgramResources shapesProgram = {
    .programName = "shapes",
    .moduleDescription = "SCRNSAVE : Zarvo Polygons",
    .stringTables = kStringTables,
    .exports = kExports,
    .dialogs = {},
    .winMain = WinMain,
};
