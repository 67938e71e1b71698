/*
 * Describes the shapes saver in one constant, shapesProgram, built from its own string and dialog
 * tables together with the shell's shared strings, prompts and exports.
 */
#include "resources.h"

#include "shapes.h"
#include "shell/shell.h"

const char passwordCaption[] = "Zarvo Polygons";

namespace {

constexpr zarvo::StringResource kPolygonStrings[] = {
    {1007, "Screen Saver.Polygon"},
};

// The setup dialog, the password prompt, the incorrect-password notice and the change-password
// dialog.
const zarvo::DialogTemplate* const kDialogs[] = {
    &kPolygonSetupDialog,
    &passwordPromptTemplate,
    &invalidPasswordTemplate,
    &changePasswordTemplate,
};

const std::span<const zarvo::StringResource> kStringTables[] = {shellStrings, kPolygonStrings};

}  // namespace

// The dialogs and options are referred to by address only, so building these tables never reads
// objects that settings.cpp defines.
const zarvo::ProgramResources shapesProgram = {
    .programName = "shapes",
    .moduleDescription = "SCRNSAVE : Zarvo Polygons",
    .stringTables = kStringTables,
    .exports = shellExports,
    .dialogs = kDialogs,
    .winMain = WinMain,
    .options = &kPolygonOptions,
};
