#include "kernel/profile_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zarvo::kernel::profile {
namespace {

// A file descriptor that closes itself.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and reports whether the close succeeded.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || close(fd) == 0;
    }

private:
    int fd_;
};

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

std::string HomeDirectory() {
    std::string home = Variable("HOME");
    if (!home.empty()) return home;
    const passwd* user = getpwuid(getuid());
    return user != nullptr && user->pw_dir != nullptr ? std::string(user->pw_dir) : std::string();
}

// Creates directory and its missing parents with mode 0700.
bool MakeDirectories(const std::string& directory) {
    for (size_t slash = directory.find('/', 1);; slash = directory.find('/', slash + 1)) {
        const std::string part = directory.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    struct stat info;
    return stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

enum class ReadResult { Read, Missing, Failed };

// Reads the whole regular file at path. O_NONBLOCK keeps a FIFO put in the file's place from
// blocking the open.
ReadResult ReadWhole(const std::string& path, std::string& text, struct stat& info) {
    text.clear();
    Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.valid()) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    if (fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return ReadResult::Failed;
    text.reserve(static_cast<size_t>(info.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t got = read(file.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            text.clear();
            return ReadResult::Failed;
        }
        if (got == 0) return ReadResult::Read;
        text.append(chunk, static_cast<size_t>(got));
    }
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// The file that a write replaces: a symbolic link's target, so that the link stays a link.
std::string WriteTarget(const std::string& path) {
    struct stat info;
    if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(path.c_str(), resolved) != nullptr) return resolved;
    }
    return path;
}

struct SplitName {
    std::string directory;
    std::string base;
};

SplitName SplitPath(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {std::string("."), path};
    return {slash == 0 ? std::string("/") : path.substr(0, slash), path.substr(slash + 1)};
}

// Writes text to a new file beside target and renames it over target.
bool ReplaceFile(const std::string& directory, const std::string& base, const std::string& target,
                 std::string_view text, mode_t mode) {
    std::string temporary = directory + "/." + base + ".XXXXXX";
    Descriptor file(mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.valid()) return false;
    const bool written = fchmod(file.get(), mode) == 0 && WriteAll(file.get(), text) && fsync(file.get()) == 0;
    if (!file.Close() || !written || rename(temporary.c_str(), target.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    // The rename itself is made durable too; a failure here loses nothing already written.
    Descriptor folder(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid()) fsync(folder.get());
    return true;
}

}  // namespace

std::string ProfileDirectory() {
    std::string directory = Variable("ZARVO_WINDIR");
    if (!directory.empty()) return directory;
    directory = Variable("XDG_CONFIG_HOME");
    if (!directory.empty() && directory.front() == '/') return directory + "/zarvo";
    const std::string home = HomeDirectory();
    return home.empty() ? std::string() : home + "/.config/zarvo";
}

ProfilePath ResolveProfilePath(const char* fileName) {
    if (fileName == nullptr || *fileName == '\0') return {};
    if (std::strchr(fileName, '/') != nullptr) return {fileName, false};
    const std::string directory = ProfileDirectory();
    if (directory.empty()) return {};
    return {directory + "/" + fileName, true};
}

std::string ReadProfileFile(const std::string& path) {
    std::string text;
    struct stat info;
    if (path.empty() || ReadWhole(path, text, info) != ReadResult::Read) return {};
    return text;
}

bool UpdateProfileFile(const ProfilePath& where,
                       const std::function<std::optional<std::string>(std::string_view)>& edit) {
    if (where.path.empty()) return false;
    if (where.inProfileDirectory) {
        if (!MakeDirectories(SplitPath(where.path).directory)) return false;
    }

    const std::string target = WriteTarget(where.path);
    const auto [directory, base] = SplitPath(target);
    if (base.empty()) return false;

    const std::string lockPath = directory + "/." + base + ".lock";
    Descriptor lock(open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!lock.valid()) return false;
    while (flock(lock.get(), LOCK_EX) != 0) {
        if (errno != EINTR) return false;
    }

    std::string text;
    struct stat info;
    const ReadResult read = ReadWhole(target, text, info);
    // A file that exists but cannot be read is never replaced: its contents would be lost.
    if (read == ReadResult::Failed) return false;
    if (read == ReadResult::Read && access(target.c_str(), W_OK) != 0) return false;

    const std::optional<std::string> changed = edit(text);
    if (!changed) return true;
    const mode_t mode = read == ReadResult::Read ? (info.st_mode & 07777) : 0600;
    return ReplaceFile(directory, base, target, *changed, mode);
}

}  // namespace zarvo::kernel::profile
