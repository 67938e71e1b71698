// "Another instance of this program is running": a per-user lock file of the program, held
// for the whole life of the process.
#pragma once

#include <string>

#include "win/types.h"

namespace zarvo::user {

// The value WinMain receives as hPrevInstance when another instance holds the lock. It is
// no live handle, so a program that passes it to a call sees the call fail.
constexpr HINSTANCE kPreviousInstance = 0xFFFF;

// Takes the lock "zarvo-<program>.lock" ("zarvo-<program>-<window>.lock" for a program hosted
// in a window) in $XDG_RUNTIME_DIR, else in the private-profile directory (created when
// missing). Returns 0 when this process holds it (also when asked again), kPreviousInstance
// when another live process does. A lock that cannot be made at all counts as free.
HINSTANCE TakeInstanceLock(const std::string& program, const std::string& window);

// Where the lock files live.
std::string InstanceLockDirectory();

}  // namespace zarvo::user
