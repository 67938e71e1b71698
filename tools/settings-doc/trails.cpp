// The settings document of the Cyclics saver.
#include "trails.h"
#include "resources.h"
#include "settings_doc.h"

int main(int argc, char** argv) { return PrintSettingsDocument(argc, argv, kCyclicSettings, trailsProgram); }
