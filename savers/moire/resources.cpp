#include "resources.h"

#include "shell/shell.h"

namespace {

constexpr zarvo::StringResource kPatternStrings[] = {
    {1007, "Screen Saver.Pattern"},
};

const std::span<const zarvo::StringResource> kStringTables[] = {shellStrings, kPatternStrings};

}  // namespace

const zarvo::ProgramResources moireProgram = {
    .programName = "moire",
    .moduleDescription = "SCRNSAVE : Zarvo Patterns",
    .stringTables = kStringTables,
    .exports = shellExports,
    .dialogs = {},
    .winMain = WinMain,
};
