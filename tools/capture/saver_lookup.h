// Which program a SAVER argument names, and where a program is on PATH.
#pragma once

#include <optional>
#include <string>

namespace zarvo::capture {

// The program to run for saver: a name with a '/' is a path, used as given; otherwise one of the
// four saver names, looked for as zarvo-NAME beside this executable (an installed bin folder),
// as NAME in the savers folder of the build tree this executable belongs to, then as zarvo-NAME
// on PATH. Empty, with the reason in
// error, when there is no such executable file.
std::optional<std::string> FindSaver(const std::string& saver, std::string& error);

// The first executable file called name in the folders of PATH; empty when there is none.
std::optional<std::string> FindOnPath(const std::string& name);

}  // namespace zarvo::capture
