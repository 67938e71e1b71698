// The per-user instance lock: flock on a file that stays open until the process ends, so the
// lock goes with the process however it ends.
#include "user/program/instance_lock.h"

#include "kernel/profile_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>

namespace zarvo::user {

namespace {

std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Creates every missing folder of path, private to the user.
void MakeFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        mkdir(path.substr(0, slash).c_str(), 0700);
        if (slash == std::string::npos) break;
    }
}

// Lock files this process holds, by path; their descriptors stay open until it ends.
std::map<std::string, int>& Held() {
    static std::map<std::string, int> held;
    return held;
}

}  // namespace

// The private-profile directory's rule holds here too: a relative base directory is ignored,
// as the base-directory convention says, so the lock never depends on the working directory.
std::string InstanceLockDirectory() {
    std::string runtime = FromEnvironment("XDG_RUNTIME_DIR");
    if (!runtime.empty() && runtime.front() == '/') return runtime;
    return kernel::profile::ProfileDirectory();
}

HINSTANCE TakeInstanceLock(const std::string& program, const std::string& window) {
    std::string directory = InstanceLockDirectory();
    if (directory.empty()) return 0;
    MakeFolders(directory);
    std::string path = directory + "/zarvo-" + program + (window.empty() ? "" : "-" + window) + ".lock";
    if (Held().count(path) != 0) return 0;

    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return 0;
    int result;
    do {
        result = flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        Held()[path] = fd;
        return 0;
    }
    bool heldElsewhere = errno == EWOULDBLOCK;
    close(fd);
    return heldElsewhere ? kPreviousInstance : 0;
}

}  // namespace zarvo::user
