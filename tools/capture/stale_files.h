// What a killed capture leaves behind (its temporary output beside the output, its private
// folder in the temporary folder), found and removed by the next capture that uses the same
// place. A capture holds a lock on each of its own for as long as it runs, so only the leftovers
// of captures that are gone can be locked, and only those are removed:
//
//     int fd = mkostemp(...);                 // or a folder's lock file, made inside it
//     if (!HoldWhileRunning(fd, path)) ...    // someone removed it meanwhile: make another
//     RemoveStale(folder, ".out.gif.", StaleKind::File);
#pragma once

#include <string>

namespace zarvo::capture {

enum class StaleKind {
    File,    // a regular file, locked itself
    Folder,  // a folder, locked through the file kLockName inside it
};

constexpr const char* kLockName = "lock";

// Takes the lock of fd, the file just made at path, for as long as fd stays open. False when
// path no longer names that file: a capture cleaning up took it for a leftover before the lock
// was taken.
bool HoldWhileRunning(int fd, const std::string& path);

// Removes from folder the entries of this user named prefix and six more characters (what
// mkostemp and mkdtemp make) of the given kind whose lock nobody holds. A folder without its
// lock file is removed once it is a minute old: its capture died before it made one.
void RemoveStale(const std::string& folder, const std::string& prefix, StaleKind kind);

}  // namespace zarvo::capture
