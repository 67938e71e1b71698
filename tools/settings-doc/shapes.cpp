// The settings document of the Polygon saver.
#include "shapes.h"
#include "resources.h"
#include "settings_doc.h"

int main(int argc, char** argv) { return PrintSettingsDocument(argc, argv, kPolygonSettings, shapesProgram); }
