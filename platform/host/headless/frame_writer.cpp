#include "host/headless/frame_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace zarvo::host {

namespace {

void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

FrameWriter::FrameWriter(const std::string& path) {
    // A reader closing the FIFO must show up as EPIPE, not end the process.
    struct sigaction current = {};
    if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) std::signal(SIGPIPE, SIG_IGN);
    do {
        fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    } while (fd_ < 0 && errno == EINTR);
}

FrameWriter::~FrameWriter() {
    if (fd_ >= 0) close(fd_);
}

void FrameWriter::Write(const Frame& frame) {
    if (fd_ < 0 || frame.pixels8.empty() || frame.width <= 0 || frame.height <= 0) return;
    size_t width = static_cast<size_t>(frame.width);
    size_t height = static_cast<size_t>(frame.height);
    size_t stride = static_cast<size_t>(frame.stride);
    if (stride < width || frame.pixels8.size() < stride * (height - 1) + width) return;

    buffer_.clear();
    buffer_.reserve(12 + 768 + width * height);
    for (char c : {'Z', 'F', 'R', 'M'}) buffer_.push_back(static_cast<uint8_t>(c));
    PutLittleEndian(buffer_, frame.tick, 4);
    PutLittleEndian(buffer_, static_cast<uint32_t>(width), 2);
    PutLittleEndian(buffer_, static_cast<uint32_t>(height), 2);
    buffer_.insert(buffer_.end(), frame.palette.begin(), frame.palette.end());
    for (size_t row = 0; row < height; ++row) {
        const uint8_t* start = frame.pixels8.data() + row * stride;
        buffer_.insert(buffer_.end(), start, start + width);
    }
    WriteFully(buffer_.data(), buffer_.size());
}

void FrameWriter::WriteFully(const uint8_t* data, size_t size) {
    while (size > 0 && fd_ >= 0) {
        ssize_t written = write(fd_, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            close(fd_);  // EPIPE or any other failure: no more frames
            fd_ = -1;
            return;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
}

}  // namespace zarvo::host
