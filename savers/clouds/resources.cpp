// The resources of the "clouds" program.
#include "resources.h"

#include "plasma.h"
#include "shell/shell.h"

const char passwordCaption[] = "Zarvo Plasma";

namespace {

constexpr zarvo::StringResource kPlasmaStrings[] = {
    {1007, "Screen Saver.Plasma"},
};

const std::span<const zarvo::StringResource> kStringTables[] = {shellStrings, kPlasmaStrings};

const zarvo::ExportedProc kExports[] = {
    // Through void (*)(), the one function-pointer type that converts to any other without warning.
    {"SCREENSAVERPROC", reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(SCREENSAVERPROC))},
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
