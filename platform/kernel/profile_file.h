// Private-profile files on disk: where they live, how they are read, and how a change is written
// so that nothing is ever lost.
//
// A name without a '/' lives in the private-profile directory ($ZARVO_WINDIR, else an absolute
// $XDG_CONFIG_HOME/zarvo, else ~/.config/zarvo), which the first write creates with mode 0700;
// a name with a '/' is used as given. A write holds an exclusive flock on a lock file beside the
// file that is replaced (".NAME.lock", the end of any chain of symbolic links) from reading the
// file to replacing it, so that writers in two processes, through any names, never lose each
// other's changes; readers need no lock, because the file is only
// ever replaced whole: the new text goes to a temporary file (".NAME.XXXXXX", mode 0600 while
// it is written) beside the file, which is synced and renamed over it. A symbolic link is
// written through: its target is replaced (created when only its folder exists) and the link
// stays. Temporary files left by a writer that died are removed by the next write.
//
// A file is read whole, up to kMaxProfileSize bytes (a larger one reads as empty and is never
// replaced), and parsed once for as long as its identity (device, inode, size, times) stays.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kernel/profile_text.h"
#include "zarvo/profile.h"

namespace zarvo::kernel::profile {

// Far beyond any real profile: the savers' whole settings take a few hundred bytes. A write
// whose result would be larger is refused, so that a file never grows past what a read takes.
constexpr size_t kMaxProfileSize = 4u << 20;

// How long a write waits for another writer's lock before it fails.
constexpr std::chrono::milliseconds kLockWait{3000};

// The private-profile directory; empty when there is none (no variable and no home directory).
std::string ProfileDirectory();

struct ProfilePath {
    std::string path;                 // empty when the name gives no usable path
    bool inProfileDirectory = false;  // the name had no directory of its own
};
ProfilePath ResolveProfilePath(const char* fileName);

// The file parsed; empty when it is missing, unreadable, too large or not a regular file.
std::shared_ptr<const ParsedProfile> ReadProfile(const std::string& path);

// How many times ReadProfile has parsed a file, for the tests of its cache.
uint32_t ProfileParseCount();

enum class FileMode {
    Keep,     // an existing file keeps its permission bits, a new one gets 0600
    Private,  // the file ends with 0600 whatever it had (a note on standard error when tightened)
};

// Reads the file under the lock, asks edit for the new text (nullopt: nothing changes) and
// writes it. False, with the file as it was, when the file or its directory cannot be read or
// written, or another writer holds the lock longer than kLockWait; LastWriteFailure then says why.
bool UpdateProfileFile(const ProfilePath& where, FileMode mode,
                       const std::function<std::optional<std::string>(std::string_view)>& edit);

// The file and the system's error of the last write that failed.
ProfileWriteFailure LastWriteFailure();
// Records a write that failed before it reached the file system.
void RecordWriteFailure(const std::string& path, int error);

}  // namespace zarvo::kernel::profile
