// The settings document of the Pattern saver.
#include "moire.h"
#include "resources.h"
#include "settings_doc.h"

int main(int argc, char** argv) { return PrintSettingsDocument(argc, argv, kPatternSettings, moireProgram); }
