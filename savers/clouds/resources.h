// The Plasma saver's resources: its section name (string 1007), its exports and its entry.
#pragma once

#include "zarvo/platform.h"

extern const zarvo::ProgramResources cloudsProgram;
