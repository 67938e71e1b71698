// The output file, written whole or not at all: the bytes go to a temporary file beside it,
// which Commit renames over the output; without Commit the temporary file is removed (and when
// the capture is killed, the next capture to the same output removes it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zarvo::capture {

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Makes the temporary file beside path; false, with the reason in error, when that folder
    // cannot be written to or path names a folder.
    bool Open(const std::string& path, std::string& error);
    // Buffered; a failure is remembered and reported by Commit.
    void Write(const void* data, size_t size);
    // False once a write has failed; Failure() says why.
    bool Ok() const { return writeErrno_ == 0; }
    std::string Failure() const;
    // Flushes, gives the file the permissions of a newly created one and renames it over the
    // output; false, with the reason in error, when any write or the rename failed.
    bool Commit(std::string& error);
    // The temporary file, for a program that writes the output itself (ffmpeg) before Commit.
    const std::string& TemporaryPath() const { return temporary_; }
    // Removes the temporary file now (also done by the destructor).
    void Discard();

private:
    void Flush();

    std::string path_;
    std::string temporary_;
    int fd_ = -1;
    int writeErrno_ = 0;
    std::vector<uint8_t> buffer_;
};

}  // namespace zarvo::capture
