// The Pattern saver's resources: its section name (string 1007) beside the shell's strings,
// its module description and its exported procedures.
#pragma once

#include "zarvo/platform.h"

extern const zarvo::ProgramResources moireProgram;
