// The Windows 3.1 API of this layer, all of it: what a program of ours includes.
#pragma once

#include "win/types.h"
#include "win/kernel.h"
#include "win/user.h"
#include "win/gdi.h"
