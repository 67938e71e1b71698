#include "kernel/profile_file.h"

#include <cctype>
#include <chrono>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <thread>
#include <utility>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "zarvo/messages.h"

namespace zarvo::kernel::profile {
namespace {

// A file descriptor that closes itself.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Hands the descriptor over to the caller, who closes it.
    int Release() { return std::exchange(fd_, -1); }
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

// Text in UTF-16 (a byte-order mark of either order, or a NUL in the first character), which
// the line rules cannot read and a write must not append single bytes to.
bool IsUtf16(std::string_view text) {
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) return true;
    return text.size() >= 2 && (text[0] == '\0') != (text[1] == '\0');
}

// Reads the whole regular file at path, when it is no larger than a profile can be. O_NONBLOCK
// keeps a FIFO put in the file's place from blocking the open.
ReadResult ReadWhole(const std::string& path, std::string& text, struct stat& info) {
    text.clear();
    Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.valid()) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    if (fstat(file.get(), &info) != 0) return ReadResult::Failed;
    if (!S_ISREG(info.st_mode)) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return ReadResult::Failed;
    }
    if (static_cast<uint64_t>(info.st_size) > kMaxProfileSize) {
        errno = EFBIG;
        return ReadResult::Failed;
    }
    text.reserve(static_cast<size_t>(info.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t got = read(file.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        // A file that grows past the limit while it is read is refused as well.
        if (got < 0 || text.size() + static_cast<size_t>(got) > kMaxProfileSize) {
            if (got >= 0) errno = EFBIG;
            text.clear();
            return ReadResult::Failed;
        }
        if (got == 0) {
            if (!IsUtf16(text)) return ReadResult::Read;
            text.clear();
            errno = EILSEQ;
            return ReadResult::Failed;
        }
        text.append(chunk, static_cast<size_t>(got));
    }
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written == 0) errno = ENOSPC;
        if (written <= 0) return false;
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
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

bool IsDirectory(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The file that a write replaces: path itself, or the end of its chain of symbolic links, so
// that a link stays a link. A link whose target is missing names the file to create, when the
// target's folder exists; empty when it does not, or the chain does not end.
std::string WriteTarget(const std::string& path) {
    constexpr int32_t kMaxLinks = 40;
    std::string at = path;
    for (int32_t hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat info;
        if (lstat(at.c_str(), &info) != 0) {
            if (errno != ENOENT) return {};
            return at == path || IsDirectory(SplitPath(at).directory) ? at : std::string();
        }
        if (!S_ISLNK(info.st_mode)) return at;
        char link[PATH_MAX];
        const ssize_t length = readlink(at.c_str(), link, sizeof link - 1);
        if (length <= 0) return {};
        const std::string_view target(link, static_cast<size_t>(length));
        at = target.front() == '/' ? std::string(target) : SplitPath(at).directory + "/" + std::string(target);
    }
    return {};
}

// Names that ReplaceFile gives its temporary files: "." base "." and six letters or digits.
bool IsTemporaryName(std::string_view name, std::string_view base) {
    constexpr size_t kRandomLength = 6;
    if (name.size() != base.size() + 2 + kRandomLength || name.front() != '.' || name.substr(1, base.size()) != base ||
        name[base.size() + 1] != '.') {
        return false;
    }
    for (char c : name.substr(base.size() + 2)) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) return false;
    }
    return true;
}

// Removes the temporary files of base that a writer killed during a write left behind: ours,
// regular, and not locked, since a writer holds its temporary file locked until it is renamed.
void RemoveStaleTemporaries(const std::string& directory, const std::string& base) {
    DIR* folder = opendir(directory.c_str());
    if (folder == nullptr) return;
    while (const dirent* entry = readdir(folder)) {
        if (!IsTemporaryName(entry->d_name, base)) continue;
        const std::string path = directory + "/" + entry->d_name;
        Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        struct stat opened;
        struct stat named;
        if (!file.valid() || fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
            opened.st_uid != geteuid() || flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
            continue;
        }
        // Still the same file under that name, not one renamed away and replaced meanwhile.
        if (lstat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
            unlink(path.c_str());
        }
    }
    closedir(folder);
}

// Writes text to a new file beside target and renames it over target. The new file stays 0600
// and locked until it has replaced target; only then does it take the final mode, so that a
// writer killed at any moment leaves no copy that others can read (at worst the file itself
// stays 0600).
bool ReplaceFile(const std::string& directory, const std::string& base, const std::string& target,
                 std::string_view text, mode_t mode) {
    std::string temporary = directory + "/." + base + ".XXXXXX";
    Descriptor file(mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.valid()) return false;
    const bool written = flock(file.get(), LOCK_EX) == 0 && WriteAll(file.get(), text) && fsync(file.get()) == 0;
    if (!written || rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        errno = error;
        return false;
    }
    if (mode != 0600) fchmod(file.get(), mode);
    // The data is synced, so a failing close loses nothing; the rename is made durable too.
    file.Close();
    Descriptor folder(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid()) fsync(folder.get());
    return true;
}

// The identity of a file's contents as the file system tells it.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    explicit FileIdentity(const struct stat& info)
        : device(info.st_dev), inode(info.st_ino), size(info.st_size), modified(info.st_mtim), changed(info.st_ctim) {}
    bool operator==(const FileIdentity& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

// A file written twice within the file system's timestamp granularity can keep its identity,
// so a file modified this recently is parsed again at every read instead of trusted.
constexpr time_t kSettledSeconds = 2;

bool Settled(const FileIdentity& identity) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec - identity.modified.tv_sec > kSettledSeconds;
}

// The one file last parsed: a program reads one profile, key after key.
struct ParsedFile {
    std::string path;
    std::optional<FileIdentity> identity;
    std::shared_ptr<const ParsedProfile> parsed;
};

ParsedFile& LastParsed() {
    static ParsedFile last;
    return last;
}

uint32_t& Parses() {
    static uint32_t parses = 0;
    return parses;
}

ProfileWriteFailure& LastFailure() {
    static ProfileWriteFailure failure;
    return failure;
}

// How many times a link changed under a waiting writer is followed again before its write
// goes ahead on the last target seen.
constexpr int32_t kMaxRelinks = 8;

// Opens and locks the lock file at path, waiting at most kLockWait for a writer that holds it;
// -1 with errno set when it cannot be had (EWOULDBLOCK when the wait ran out).
int TakeLock(const std::string& path) {
    Descriptor lock(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!lock.valid()) return -1;
    constexpr auto kPoll = std::chrono::milliseconds(10);
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    while (flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) return -1;
        if (std::chrono::steady_clock::now() >= deadline) {
            errno = EWOULDBLOCK;
            return -1;
        }
        std::this_thread::sleep_for(kPoll);
    }
    return lock.Release();
}

// Says once per file that a UTF-16 profile reads as empty; it is read key after key.
void NoteUnreadable(const std::string& path) {
    static std::string noted;
    if (noted == path) return;
    noted = path;
    zarvo::Note("%s is UTF-16 text, which a profile cannot be: it reads as empty", path.c_str());
}

std::shared_ptr<const ParsedProfile> Empty() {
    static const auto empty = std::make_shared<const ParsedProfile>(std::string());
    return empty;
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

std::shared_ptr<const ParsedProfile> ReadProfile(const std::string& path) {
    if (path.empty()) return Empty();
    ParsedFile& last = LastParsed();
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return Empty();
    if (last.identity && last.path == path && *last.identity == FileIdentity(info)) return last.parsed;

    std::string text;
    if (ReadWhole(path, text, info) != ReadResult::Read) {
        if (errno == EILSEQ) NoteUnreadable(path);
        return Empty();
    }
    ++Parses();
    auto parsed = std::make_shared<const ParsedProfile>(std::move(text));
    const FileIdentity identity(info);
    last.path = path;
    last.identity = Settled(identity) ? std::optional<FileIdentity>(identity) : std::nullopt;
    last.parsed = parsed;
    return parsed;
}

uint32_t ProfileParseCount() { return Parses(); }

ProfileWriteFailure LastWriteFailure() { return LastFailure(); }

void RecordWriteFailure(const std::string& path, int error) { LastFailure() = {path, error}; }

bool UpdateProfileFile(const ProfilePath& where, FileMode mode,
                       const std::function<std::optional<std::string>(std::string_view)>& edit) {
    std::string target = where.path;
    // Records why the write failed, from errno as the failing call left it.
    const auto fail = [&target](int error) {
        LastFailure() = {target, error};
        return false;
    };
    if (where.path.empty()) return fail(ENOENT);
    if (where.inProfileDirectory) {
        if (!MakeDirectories(SplitPath(where.path).directory)) return fail(errno);
    }

    // The lock lives beside the file that is replaced, the end of any chain of links, so that
    // every name that reaches one file takes the one lock. A link changed while the lock was
    // awaited is followed again.
    Descriptor lock(-1);
    for (int32_t tries = 0;; ++tries) {
        target = WriteTarget(where.path);
        if (target.empty()) return fail(errno != 0 ? errno : ENOENT);
        struct stat info;
        if (stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            return fail(S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
        }
        const auto [directory, base] = SplitPath(target);
        if (base.empty()) return fail(EISDIR);
        Descriptor taken(TakeLock(directory + "/." + base + ".lock"));
        if (!taken.valid()) return fail(errno);
        if (WriteTarget(where.path) == target || tries == kMaxRelinks) {
            lock = std::move(taken);
            break;
        }
    }

    const auto [directory, base] = SplitPath(target);
    RemoveStaleTemporaries(directory, base);

    std::string text;
    struct stat info;
    const ReadResult read = ReadWhole(target, text, info);
    // A file that exists but cannot be read is never replaced: its contents would be lost.
    if (read == ReadResult::Failed) {
        const int error = errno;
        if (error == EILSEQ) {
            zarvo::Note("%s is UTF-16 text, which a profile cannot be: not written", target.c_str());
        }
        return fail(error);
    }
    if (read == ReadResult::Read && access(target.c_str(), W_OK) != 0) return fail(errno);

    const mode_t existing = read == ReadResult::Read ? (info.st_mode & 07777) : 0600;
    const mode_t wanted = mode == FileMode::Private ? 0600 : existing;
    const bool tightened = (existing & ~wanted & 07777) != 0;
    const std::optional<std::string> changed = edit(text);
    // A file past the read limit would read as empty: every key lost at once.
    if (changed && changed->size() > kMaxProfileSize) return fail(EFBIG);
    bool done = true;
    if (changed) {
        done = ReplaceFile(directory, base, target, *changed, wanted);
    } else if (tightened) {
        done = chmod(target.c_str(), wanted) == 0;
    }
    if (!done) return fail(errno);
    if (tightened) {
        zarvo::Note("%s holds a password: its mode %04o is now %04o", target.c_str(), static_cast<unsigned>(existing),
                    static_cast<unsigned>(wanted));
    }
    return true;
}

}  // namespace zarvo::kernel::profile
