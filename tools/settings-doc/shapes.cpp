// The settings document of the Polygon saver.
#include "shapes.h"
#include "resources.h"
#include "settings_doc.h"

namespace {

constexpr char kSummary[] =
    "A filled polygon with bouncing vertices, redrawn at every step without "
    "erasing, optionally mirrored and outlined.";

}  // namespace

int main(int argc, char** argv) { return PrintSettingsDocument(argc, argv, kPolygonSettings, shapesProgram, kSummary); }
