// What a program prints for --help and --version, before any display is opened.
#pragma once

#include <cstdio>

#include "zarvo/platform.h"

namespace zarvo::user {

// The usage: the run modes, the hosting options, where the settings live and the environment,
// under the name the program was started by (argv[0] without its folder).
void PrintUsage(std::FILE* out, const char* invokedAs, const ProgramResources& program);
// One line: the program's name and the version of zarvo it belongs to.
void PrintVersion(std::FILE* out, const char* invokedAs);

}  // namespace zarvo::user
