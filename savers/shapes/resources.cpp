#include "resources.h"

#include "shell/shell.h"

const char passwordCaption[] = "Zarvo Polygons";

namespace {

constexpr zarvo::StringResource kPolygonStrings[] = {
    {1007, "Screen Saver.Polygon"},
};

const std::span<const zarvo::StringResource> kStringTables[] = {shellStrings, kPolygonStrings};

}  // namespace

const zarvo::ProgramResources shapesProgram = {
    .programName = "shapes",
    .moduleDescription = "SCRNSAVE : Zarvo Polygons",
    .stringTables = kStringTables,
    .exports = shellExports,
    .dialogs = {},
    .winMain = WinMain,
};
