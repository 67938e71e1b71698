// The Cyclics program's resources: its section name, its exports and its entry point.
#pragma once

#include "zarvo/platform.h"

extern const zarvo::ProgramResources trailsProgram;
