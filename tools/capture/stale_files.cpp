#include "stale_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <vector>

namespace zarvo::capture {

namespace {

// The characters that mkostemp and mkdtemp put in place of "XXXXXX".
constexpr size_t kUniqueLength = 6;
// A folder without its lock file younger than this may be one that is being made.
constexpr time_t kUnlockedFolderAge = 60;

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Takes the lock of path when nobody holds it: an open descriptor, to be closed once the
// leftover is removed; -1 when the lock is held or cannot be taken.
int LockIfFree(const std::string& path, const struct stat& expected) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat info;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || fstat(fd, &info) != 0 || !SameFile(info, expected)) {
        close(fd);
        return -1;
    }
    return fd;
}

void RemoveStaleFile(const std::string& path, const struct stat& info) {
    if (!S_ISREG(info.st_mode)) return;
    const int lock = LockIfFree(path, info);
    if (lock < 0) return;
    unlink(path.c_str());
    close(lock);
}

void RemoveStaleFolder(const std::string& path, const struct stat& info) {
    if (!S_ISDIR(info.st_mode)) return;
    const std::string lockPath = path + "/" + kLockName;
    struct stat lockInfo;
    std::error_code ignored;
    if (lstat(lockPath.c_str(), &lockInfo) != 0) {
        if (errno == ENOENT && time(nullptr) - info.st_mtime > kUnlockedFolderAge) {
            std::filesystem::remove_all(path, ignored);
        }
        return;
    }
    const int lock = LockIfFree(lockPath, lockInfo);
    if (lock < 0) return;
    std::filesystem::remove_all(path, ignored);
    close(lock);
}

}  // namespace

bool HoldWhileRunning(int fd, const std::string& path) {
    while (flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) return false;
    }
    struct stat held, named;
    return fstat(fd, &held) == 0 && lstat(path.c_str(), &named) == 0 && SameFile(held, named);
}

void RemoveStale(const std::string& folder, const std::string& prefix, StaleKind kind) {
    DIR* listing = opendir(folder.c_str());
    if (listing == nullptr) return;
    std::vector<std::string> candidates;
    while (const dirent* entry = readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name.size() == prefix.size() + kUniqueLength && name.starts_with(prefix)) candidates.emplace_back(name);
    }
    closedir(listing);
    const uid_t user = getuid();
    for (const std::string& name : candidates) {
        const std::string path = folder + "/" + name;
        struct stat info;
        if (lstat(path.c_str(), &info) != 0 || info.st_uid != user) continue;
        if (kind == StaleKind::File) RemoveStaleFile(path, info);
        else RemoveStaleFolder(path, info);
    }
}

}  // namespace zarvo::capture
