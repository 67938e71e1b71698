// A saver's control.ini keys as documentation, printed from the very table that its loader, its
// setup dialog and its command-line options read, so that the README, the manual pages and the
// XScreenSaver description cannot drift from the program.
//
// Each saver's generator is one call:
//     int main(int argc, char** argv) {
//         return PrintSettingsDocument(argc, argv, kCyclicSettings, trailsProgram, kSummary);
//     }
// and is run as `zarvo-settings-doc-trails markdown` (a README table), `... man` (the body of the
// manual page's SETTINGS section) or `... xml` (the saver's zarvo-trails.xml, whole).
#pragma once

#include "common/settings.h"
#include "zarvo/platform.h"

// Prints the document named by argv[1] to standard output and returns 0; returns 2 with a usage
// line for a bad argument, and 1 when the program has no name or section. summary is the sentence
// that says what the saver draws, for the XScreenSaver description.
int PrintSettingsDocument(int argc, char** argv, const SaverSettingsTable& table,
                          const zarvo::ProgramResources& program, const char* summary);
