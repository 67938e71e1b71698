// The settings document of the Plasma saver.
#include "plasma.h"
#include "resources.h"
#include "settings_doc.h"

int main(int argc, char** argv) { return PrintSettingsDocument(argc, argv, plasmaSettings, cloudsProgram); }
