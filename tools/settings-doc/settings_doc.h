// A saver's control.ini keys as documentation, printed from the very table that its loader and
// its setup dialog read, so that the README and the manual pages cannot drift from the program.
//
// Each saver's generator is one call:
//     int main(int argc, char** argv) { return PrintSettingsDocument(argc, argv, kCyclicSettings, trailsProgram); }
// and is run as `zarvo-settings-doc-trails markdown` (a README table) or `... man` (the body of
// the manual page's SETTINGS section).
#pragma once

#include "common/settings.h"
#include "zarvo/platform.h"

// Prints the document named by argv[1] to standard output and returns 0; returns 2 with a usage
// line for a bad argument, and 1 when the table has a key this generator cannot describe.
int PrintSettingsDocument(int argc, char** argv, const SaverSettingsTable& table,
                          const zarvo::ProgramResources& program);
