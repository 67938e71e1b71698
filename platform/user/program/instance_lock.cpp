// The per-user instance lock: flock on a file that stays open until the process ends, so the
// lock goes with the process however it ends. The file itself is removed at the program's
// normal end; one left by a killed program is removed by the next start that finds it unlocked.
#include "user/program/instance_lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "zarvo/messages.h"

namespace zarvo::user {

namespace {

constexpr const char kPrefix[] = "zarvo-";
constexpr const char kSuffix[] = ".lock";

std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Creates every missing folder of path, private to the user.
void MakeFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        mkdir(path.substr(0, slash).c_str(), 0700);
        if (slash == std::string::npos) break;
    }
}

// A folder of our own under the shared temporary folder must be one that nobody else can
// reach or replace: a real folder (no link), the user's, with no access for anyone else.
bool PrivateFolder(const std::string& path) {
    mkdir(path.c_str(), 0700);
    struct stat info;
    if (lstat(path.c_str(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

bool TakeFlock(int fd) {
    int result;
    do {
        result = flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

struct HeldLocks {
    std::map<std::string, int> files;  // path to its open descriptor
    pid_t owner = 0;                   // the process that took them (a forked child holds none)
};

HeldLocks& Held() {
    static HeldLocks held;
    return held;
}

// At the program's end: each file goes while its lock is still held, so no other program can
// take a lock on it in between and then find it gone.
void RemoveHeldLocks() {
    HeldLocks& held = Held();
    if (held.owner != getpid()) return;
    for (const auto& [path, fd] : held.files) {
        unlink(path.c_str());
        close(fd);
    }
    held.files.clear();
}

bool IsLockName(const char* name) {
    const size_t length = std::strlen(name), prefix = sizeof kPrefix - 1, suffix = sizeof kSuffix - 1;
    return length > prefix + suffix && std::strncmp(name, kPrefix, prefix) == 0 &&
           std::strcmp(name + length - suffix, kSuffix) == 0;
}

// Removes the lock files in directory that no live process holds (their programs were killed).
void RemoveStaleLocks(const std::string& directory) {
    DIR* folder = opendir(directory.c_str());
    if (folder == nullptr) return;
    while (const dirent* entry = readdir(folder)) {
        if (!IsLockName(entry->d_name)) continue;
        const std::string path = directory + "/" + entry->d_name;
        if (Held().files.count(path) != 0) continue;
        const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info;
        if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && TakeFlock(fd)) unlink(path.c_str());
        close(fd);
    }
    closedir(folder);
}

bool SameFile(int fd, const std::string& path) {
    struct stat opened, named;
    return fstat(fd, &opened) == 0 && stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// $XDG_RUNTIME_DIR names the lock folder only as an absolute path.
bool RuntimeFolderSet() {
    const std::string runtime = FromEnvironment("XDG_RUNTIME_DIR");
    return !runtime.empty() && runtime.front() == '/';
}

}  // namespace

// A relative base directory is ignored, as the base-directory convention says, so the lock never
// depends on the working directory.
std::string InstanceLockDirectory() {
    if (RuntimeFolderSet()) return FromEnvironment("XDG_RUNTIME_DIR");
    std::string temporary = FromEnvironment("TMPDIR");
    if (temporary.empty() || temporary.front() != '/') temporary = "/tmp";
    while (temporary.size() > 1 && temporary.back() == '/') temporary.pop_back();
    return temporary + "/zarvo-" + std::to_string(geteuid());
}

std::string DisplayLockPart(const char* x11Display, const char* waylandDisplay) {
    std::string display;
    if (x11Display != nullptr && *x11Display != '\0') {
        display = x11Display;
        // ":0" and ":0.0" are the same screen.
        const size_t colon = display.rfind(':');
        if (colon != std::string::npos && display.find('.', colon) == std::string::npos) display += ".0";
    } else if (waylandDisplay != nullptr) {
        display = waylandDisplay;
    }
    for (char& c : display) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '.' && c != ':' && c != '_' && c != '-') c = '_';
    }
    return display;
}

std::string InstanceLockName(const std::string& program, const std::string& window) {
    const std::string display = DisplayLockPart(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
    return kPrefix + program + (display.empty() ? "" : "-" + display) + (window.empty() ? "" : "-" + window) + kSuffix;
}

HINSTANCE TakeInstanceLock(const std::string& program, const std::string& window) {
    const std::string directory = InstanceLockDirectory();
    if (RuntimeFolderSet()) {
        MakeFolders(directory);
    } else if (!PrivateFolder(directory)) {
        zarvo::Note("keeping no instance lock: %s is not a private folder of this user", directory.c_str());
        return 0;
    }
    const std::string path = directory + "/" + InstanceLockName(program, window);
    HeldLocks& held = Held();
    if (held.owner == getpid() && held.files.count(path) != 0) return 0;
    RemoveStaleLocks(directory);

    // The file can go between its opening and its locking (its program ended, or a start took
    // it for stale): a lock on a file that no longer has the name is no lock, so try again.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return 0;
        if (!TakeFlock(fd)) {
            const bool heldElsewhere = errno == EWOULDBLOCK;
            close(fd);
            return heldElsewhere ? kPreviousInstance : 0;
        }
        if (!SameFile(fd, path)) {
            close(fd);
            continue;
        }
        if (held.owner != getpid()) {
            // A forked child forgets its parent's locks (their descriptors are the parent's).
            held.files.clear();
            if (held.owner == 0) std::atexit(RemoveHeldLocks);
            held.owner = getpid();
        }
        held.files[path] = fd;
        return 0;
    }
    return 0;
}

}  // namespace zarvo::user
