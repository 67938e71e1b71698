/*
 * Collects bytes in memory, passes them in large writes to a hidden temporary file in the
 * destination's folder, and moves that file to the final name at the end. Open comes first, then
 * any number of Write calls, then Commit. The first errno of a failed write stays in writeErrno_
 * and stops further writing, so a caller may check once at the end.
 */
#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "stale_files.h"

namespace zarvo::capture {

namespace {

constexpr size_t kBufferSize = 1 << 20;

}  // namespace

OutputFile::~OutputFile() { Discard(); }

bool OutputFile::Open(const std::string& path, std::string& error) {
    struct stat info;
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        error = "cannot write " + path + ": it is a folder";
        return false;
    }
    // "out/a.gif" gives folder "out" and prefix ".a.gif."; a bare "a.gif" gives folder ".";
    // "/a.gif" gives "/". Sharing the output's folder matters because rename cannot cross file
    // systems.
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string prefix = "." + base + ".";
    RemoveStale(folder, prefix, StaleKind::File);
    // A capture cleaning up at the same moment may take a file just made for a leftover.
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 3 && fd < 0; ++attempt) {
        temporary = folder + "/" + prefix + "XXXXXX";
        // mkostemp replaces the X's in place, so each attempt needs a fresh template.
        fd = mkostemp(temporary.data(), O_CLOEXEC);
        if (fd < 0) break;
        if (!HoldWhileRunning(fd, temporary)) {
            close(fd);
            fd = -1;
            // Set after close, which may change errno: this is the reason printed when all three
            // attempts lose their file.
            errno = EEXIST;
        }
    }
    if (fd < 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    path_ = path;
    temporary_ = temporary;
    fd_ = fd;
    writeErrno_ = 0;
    buffer_.clear();
    buffer_.reserve(kBufferSize);
    return true;
}

void OutputFile::Write(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (buffer_.size() + size > kBufferSize) Flush();
    // Whatever was buffered has been flushed by now, so assign loses nothing and the order of the
    // bytes is kept.
    if (size >= kBufferSize) {
        buffer_.assign(bytes, bytes + size);
        Flush();
        return;
    }
    buffer_.insert(buffer_.end(), bytes, bytes + size);
}

void OutputFile::Flush() {
    const uint8_t* data = buffer_.data();
    size_t size = buffer_.size();
    while (size > 0 && fd_ >= 0 && writeErrno_ == 0) {
        // write may take only part of the data; the loop goes on with the rest.
        const ssize_t written = write(fd_, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            writeErrno_ = written < 0 ? errno : EIO;
            break;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    buffer_.clear();
}

std::string OutputFile::Failure() const {
    return writeErrno_ == 0 ? std::string() : "cannot write " + path_ + ": " + std::strerror(writeErrno_);
}

bool OutputFile::Commit(std::string& error) {
    if (fd_ < 0) {
        error = "no output file is open";
        return false;
    }
    Flush();
    // mkostemp made the file 0600; the output gets what any new file of the user would get.
    const mode_t mask = umask(0);
    // The mask can only be read by setting it, so it is put back at once. With 022 the file gets
    // 0666 & ~022 = 0644.
    umask(mask);
    if (writeErrno_ == 0 && fchmod(fd_, 0666 & ~mask) != 0) writeErrno_ = errno;
    if (close(fd_) != 0 && writeErrno_ == 0) writeErrno_ = errno;
    fd_ = -1;
    if (writeErrno_ == 0 && rename(temporary_.c_str(), path_.c_str()) != 0) writeErrno_ = errno;
    if (writeErrno_ != 0) {
        error = Failure();
        Discard();
        return false;
    }
    // With no name left, the destructor's Discard has nothing to unlink.
    temporary_.clear();
    return true;
}

void OutputFile::Discard() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) unlink(temporary_.c_str());
    temporary_.clear();
}

}  // namespace zarvo::capture
