#include "resources.h"

#include "shell/shell.h"

const char passwordCaption[] = "Zarvo Polygons";

namespace {

constexpr zarvo::StringResource kPolygonStrings[] = {
    {1007, "Screen Saver.Polygon"},
};

const std::span<const zarvo::StringResource> kStringTables[] = {shellStrings, kPolygonStrings};

// Through void (*)(): the one function-pointer type that converts to FARPROC without a warning.
template <typename Proc>
FARPROC Exported(Proc proc) {
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(proc));
}

const zarvo::ExportedProc kExports[] = {
    {"SCREENSAVERPROC", Exported(SCREENSAVERPROC)},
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
