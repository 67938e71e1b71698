// "Another instance of this program is running": a per-user lock file of the program on one
// display and screen (or in one hosting window), held for the whole life of the process.
//
//     HINSTANCE previous = TakeInstanceLock("trails", "");   // 0, or kPreviousInstance
//
// The file is removed when the program ends; one left behind by a program that was killed is
// removed by the next program that takes a lock in the same folder.
#pragma once

#include <string>

#include "win/types.h"

namespace zarvo::user {

// The value WinMain receives as hPrevInstance when another instance holds the lock. It is
// no live handle, so a program that passes it to a call sees the call fail.
constexpr HINSTANCE kPreviousInstance = 0xFFFF;

// Takes the lock InstanceLockName(program, window) in InstanceLockDirectory() (created when
// missing). Returns 0 when this process holds it (also when asked again), kPreviousInstance
// when another live process does. A lock that cannot be made at all counts as free.
HINSTANCE TakeInstanceLock(const std::string& program, const std::string& window);

// Where the lock files live: $XDG_RUNTIME_DIR when it is an absolute path, else the folder
// "zarvo-UID" under $TMPDIR (when absolute) or /tmp. Never the settings folder.
std::string InstanceLockDirectory();

// The file name of a lock: "zarvo-PROGRAM-DISPLAY.lock", with "-WINDOW" before ".lock" for a
// program hosted in a window. DISPLAY is the X display and screen ($DISPLAY, with ".0" added when
// it names no screen), else $WAYLAND_DISPLAY, with every character but letters, digits, '.', '-',
// ':' and '_' replaced by '_'; without either the part and its dash are left out.
std::string InstanceLockName(const std::string& program, const std::string& window);

// The display part of a lock's name, as InstanceLockName describes it ("" for none).
std::string DisplayLockPart(const char* x11Display, const char* waylandDisplay);

}  // namespace zarvo::user
