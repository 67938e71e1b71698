// The lines a program writes on standard error. Each opens with the name the program was
// started under (the last part of argv[0]: "zarvo-trails" installed, "trails" in the build
// tree), whichever part of the program writes it:
//     zarvo::SetProgramName(argv[0]);                      // once, at the start of main
//     zarvo::Note("ignoring ZARVO_DEPTH=%s", value);        // "trails: ignoring ZARVO_DEPTH=16"
#pragma once

namespace zarvo {

// Takes the last part of the path argv0 as the program's name; an empty or null one leaves it.
void SetProgramName(const char* argv0);
// The name that SetProgramName took, "zarvo" before it was called.
const char* ProgramName();
// Writes "NAME: ", the printf-formatted text and a newline on standard error, in one write.
void Note(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace zarvo
