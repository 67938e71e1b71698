// The resources of the "clouds" program.
#include "resources.h"

#include "plasma.h"
#include "shell/shell.h"

namespace {

constexpr zarvo::StringResource kPlasmaStrings[] = {
    {1007, "Screen Saver.Plasma"},
};

const std::span<const zarvo::StringResource> kStringTables[] = {shellStrings, kPlasmaStrings};

}  // namespace

const zarvo::ProgramResources cloudsProgram = {
    .programName = "clouds",
    .moduleDescription = "SCRNSAVE : Zarvo Plasma",
    .stringTables = kStringTables,
    .exports = shellExports,
    .dialogs = {},
    .winMain = WinMain,
};
