/*
 * Builds a temporary folder holding a lock file, a profile folder with control.ini, and a runtime
 * folder, and deletes it all in the destructor. Make reads the ini before creating anything, so an
 * unreadable one leaves nothing behind. Once MakeRoot has set root_, a later failure in Make needs
 * no cleanup of its own, because the destructor does it.
 */
#include "private_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "stale_files.h"
#include "win/windows.h"

namespace zarvo::capture {

namespace {

// The bytes of a regular file; O_NONBLOCK keeps a FIFO given as --ini from blocking the open.
bool ReadRegularFile(const std::string& path, std::string& text, std::string& error) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = "cannot read --ini " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat info;
    // Checks the open descriptor, not the path, so the file tested is the file read.
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (!ok) error = "cannot read --ini " + path + ": not a regular file";
    char chunk[65536];
    while (ok) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = "cannot read --ini " + path + ": " + std::strerror(errno);
            ok = false;
        }
        // Zero is the end of the file; an empty file succeeds with empty text.
        if (got <= 0) break;
        text.append(chunk, static_cast<size_t>(got));
    }
    close(fd);
    return ok;
}

bool WriteNewFile(const std::string& path, const std::string& text) {
    // O_EXCL makes this fail if the name already exists, so nothing is overwritten.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) break;
        done += static_cast<size_t>(written);
    }
    // close stands first so that it runs even after a short write; its own failure counts too.
    return close(fd) == 0 && done == text.size();
}

}  // namespace

PrivateFolder::~PrivateFolder() {
    if (root_.empty()) return;
    std::error_code ignored;
    // The error_code form reports a failure without throwing, which would end the program in a
    // destructor. The lock's descriptor stays open until the folder is gone.
    std::filesystem::remove_all(root_, ignored);
    if (lockFd_ >= 0) close(lockFd_);
}

bool PrivateFolder::MakeRoot(std::string& error) {
    std::error_code ignored;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(ignored);
    RemoveStale(temporary.empty() ? "." : temporary.string(), "zarvo-capture-", StaleKind::Folder);
    // A capture cleaning up at the same moment may take a folder just made for a leftover.
    int why = EEXIST;
    // Only a folder that was lost after mkdtemp made it, or whose lock failed, is worth another
    // try; when mkdtemp itself fails, the loop ends.
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::string root = (temporary / "zarvo-capture-XXXXXX").string();
        if (mkdtemp(root.data()) == nullptr) {
            why = errno;
            break;
        }
        const std::string lock = root + "/" + kLockName;
        const int fd = open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 && HoldWhileRunning(fd, lock)) {
            // The members are set only once the lock is held, so the destructor acts on a finished
            // root alone; failed attempts are removed below.
            root_ = root;
            lockFd_ = fd;
            return true;
        }
        // Saved at once, because remove_all may change errno. When the file opened but could not
        // be held, why keeps its earlier value, at first EEXIST.
        if (fd < 0) why = errno;
        else close(fd);
        std::filesystem::remove_all(root, ignored);
    }
    error = std::string("cannot make a private folder for the saver: ") + std::strerror(why);
    return false;
}

bool PrivateFolder::Make(const std::optional<std::string>& ini, const std::vector<ProfileSetting>& settings,
                         std::string& error) {
    std::string iniText;
    if (ini && !ReadRegularFile(*ini, iniText, error)) return false;
    if (!MakeRoot(error)) return false;
    profileFolder_ = root_ + "/profile";
    runtimeFolder_ = root_ + "/runtime";
    // The second mkdir is skipped when the first fails, so errno belongs to the one that failed.
    if (mkdir(profileFolder_.c_str(), 0700) != 0 || mkdir(runtimeFolder_.c_str(), 0700) != 0) {
        error = std::string("cannot make a private folder for the saver: ") + std::strerror(errno);
        return false;
    }

    const std::string controlIni = profileFolder_ + "/control.ini";
    if (ini && !WriteNewFile(controlIni, iniText)) {
        error = "cannot copy --ini " + *ini + " into the saver's private folder";
        return false;
    }
    // These come after the copy, which must create control.ini itself: WriteNewFile would refuse a
    // file that a setting had already made.
    for (const ProfileSetting& setting : settings) {
        if (!WritePrivateProfileString(setting.section.c_str(), setting.key.c_str(), setting.value.c_str(),
                                       controlIni.c_str())) {
            error = "--set " + setting.section + ":" + setting.key + "=" + setting.value +
                    ": cannot be written into control.ini";
            return false;
        }
    }
    return true;
}

}  // namespace zarvo::capture
