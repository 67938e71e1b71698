// Private-profile files on disk: where they live, how they are read, and how a change is written
// so that nothing is ever lost.
//
// A name without a '/' lives in the private-profile directory ($ZARVO_WINDIR, else
// $XDG_CONFIG_HOME/zarvo, else ~/.config/zarvo), which the first write creates with mode 0700;
// a name with a '/' is used as given. A write holds an exclusive flock on a lock file beside the
// profile (".NAME.lock") from reading the file to replacing it, so that writers in two processes
// never lose each other's changes; readers need no lock, because the file is only ever replaced
// whole: the new text goes to a temporary file beside it, which is synced and renamed over it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zarvo::kernel::profile {

// The private-profile directory; empty when there is none (no variable and no home directory).
std::string ProfileDirectory();

struct ProfilePath {
    std::string path;                 // empty when the name gives no usable path
    bool inProfileDirectory = false;  // the name had no directory of its own
};
ProfilePath ResolveProfilePath(const char* fileName);

// The bytes of the file; empty when it is missing, unreadable or not a regular file.
std::string ReadProfileFile(const std::string& path);

// Reads the file under the lock, asks edit for the new text (nullopt: nothing changes) and
// writes it. False, with the file as it was, when the file or its directory cannot be read or
// written; an existing file keeps its permission bits, a new one gets 0600.
bool UpdateProfileFile(const ProfilePath& where,
                       const std::function<std::optional<std::string>(std::string_view)>& edit);

}  // namespace zarvo::kernel::profile
