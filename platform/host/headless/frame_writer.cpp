/*
 * Turns presented palette frames into a byte stream on a file or FIFO, thinned out as
 * ZARVO_FRAMES_KEEP asks. The constructor settles which frames to keep and opens the descriptor;
 * Write counts and packs each frame, then sends it or leaves it in the buffer, and the destructor
 * sends a frame still held there. A descriptor of -1 is the one sign that the stream is closed,
 * whether opening or a later write failed, and from then on frames are dropped silently.
 */
#include "host/headless/frame_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "zarvo/messages.h"

namespace zarvo::host {

namespace {

// Lowest byte first: 0x0102 in two bytes goes out as 02 01.
void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// With "N,last", the virtual time between the frames written before the last one.
constexpr uint32_t kLastOnlyIntervalMs = 60000;

// "N" or "N,last" of ZARVO_FRAMES_KEEP, N from 1 to 2^32 - 1.
bool ParseKeep(std::string_view text, uint32_t& every, bool& lastOnly) {
    // "5,last" gives every = 5 and lastOnly = true; ",last" leaves no digits and fails. lastOnly
    // is set before the number is checked, which is why the constructor restores both defaults
    // after a failure.
    lastOnly = text.ends_with(",last");
    if (lastOnly) text.remove_suffix(5);
    // Ten digits are as many as 4294967295 has, so the 64-bit sum below cannot overflow before the
    // range check.
    if (text.empty() || text.size() > 10) return false;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value == 0 || value > UINT32_MAX) return false;
    every = static_cast<uint32_t>(value);
    return true;
}

}  // namespace

FrameWriter::FrameWriter(const std::string& path) {
    if (const char* keep = std::getenv("ZARVO_FRAMES_KEEP"); keep != nullptr && *keep != '\0') {
        if (!ParseKeep(keep, every_, lastOnly_)) {
            zarvo::Note("ignoring ZARVO_FRAMES_KEEP=%s", keep);
            every_ = 1;
            lastOnly_ = false;
        }
    }
    // A reader closing the FIFO must show up as EPIPE, not end the process.
    struct sigaction current = {};
    // The setting holds for the whole process, so only the default action is replaced; a handler
    // the program installed stays.
    if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) std::signal(SIGPIPE, SIG_IGN);
    do {
        fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    } while (fd_ < 0 && errno == EINTR);
}

FrameWriter::~FrameWriter() {
    if (holdsLast_) WriteFully(buffer_.data(), buffer_.size());
    if (fd_ >= 0) close(fd_);
}

void FrameWriter::Write(const Frame& frame) {
    if (fd_ < 0 || frame.pixels8.empty() || frame.width <= 0 || frame.height <= 0) return;
    // With every_ at 3 the first, fourth and seventh frames pass.
    if (presented_++ % every_ != 0) return;
    size_t width = static_cast<size_t>(frame.width);
    size_t height = static_cast<size_t>(frame.height);
    size_t stride = static_cast<size_t>(frame.stride);
    // The last row needs only its width, not a full stride: 10 pixels wide, stride 12 and 3 rows
    // need 12 * 2 + 10 = 34 bytes.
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
    // A held frame stays in buffer_ until the next chosen one replaces it or the destructor writes
    // it. After a frame written at tick 1000, those up to 60999 are held and one at 61000 is
    // written. The unsigned difference stays right when the tick count wraps past zero.
    holdsLast_ = lastOnly_ && wroteAny_ && frame.tick - lastWrittenTick_ < kLastOnlyIntervalMs;
    if (holdsLast_) return;
    WriteFully(buffer_.data(), buffer_.size());
    wroteAny_ = true;
    lastWrittenTick_ = frame.tick;
}

void FrameWriter::WriteFully(const uint8_t* data, size_t size) {
    while (size > 0 && fd_ >= 0) {
        // A FIFO may take only part of the data, so the loop goes on from where the last write
        // stopped.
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
