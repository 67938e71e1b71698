/*
 * Reads frames from a file descriptor, blocking until each is whole. Next reads and checks the
 * header, sizes the pixel storage from it, then reads palette and pixels. Each read goes through
 * ReadFully, whose Fill result Next turns into a ReadOutcome.
 */
#include "frame_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zarvo::capture {

namespace {

constexpr size_t kHeaderSize = 12;

// Goes from the last byte down, so the first ends up lowest: 0x40 0x01 with count 2 gives 0x01,
// then 0x0140, which is 320.
uint32_t LittleEndian(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

}  // namespace

FrameReader::Fill FrameReader::ReadFully(uint8_t* data, size_t size, bool (*keepGoing)()) {
    size_t done = 0;
    while (done < size) {
        const ssize_t got = read(fd_, data + done, size - done);
        if (got < 0 && errno == EINTR) {
            // Stopping here drops the bytes already read; going on keeps done, so the next read
            // continues behind them.
            if (!keepGoing()) return Fill::Interrupted;
            continue;
        }
        if (got < 0) {
            error_ = std::string("cannot read the frame stream: ") + std::strerror(errno);
            return Fill::Failed;
        }
        // End means that not one byte came; Next takes it as a clean end only where a header
        // should start.
        if (got == 0) return done == 0 ? Fill::End : Fill::Short;
        done += static_cast<size_t>(got);
    }
    return Fill::Full;
}

ReadOutcome FrameReader::Next(CapturedFrame& frame, bool (*keepGoing)()) {
    if (!keepGoing()) return ReadOutcome::Interrupted;
    uint8_t header[kHeaderSize];
    switch (ReadFully(header, sizeof header, keepGoing)) {
        case Fill::Full: break;
        case Fill::End: return ReadOutcome::End;
        case Fill::Interrupted: return ReadOutcome::Interrupted;
        case Fill::Short: error_ = "the frame stream ends inside a frame"; return ReadOutcome::Broken;
        case Fill::Failed: return ReadOutcome::Broken;
    }
    if (std::memcmp(header, "ZFRM", 4) != 0) {
        error_ = "the frame stream is not in the headless host's format";
        return ReadOutcome::Broken;
    }
    frame.tick = LittleEndian(header + 4, 4);
    frame.width = static_cast<int32_t>(LittleEndian(header + 8, 2));
    frame.height = static_cast<int32_t>(LittleEndian(header + 10, 2));
    // Widened before multiplying: 65535 x 65535 is 4294836225, too large for int32_t.
    frame.pixels.resize(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height));

    Fill palette = ReadFully(frame.palette.data(), frame.palette.size(), keepGoing);
    // A palette read that falls short skips the pixels and passes its own result to the switch.
    Fill pixels = palette == Fill::Full ? ReadFully(frame.pixels.data(), frame.pixels.size(), keepGoing) : palette;
    switch (pixels) {
        case Fill::Full: return ReadOutcome::Frame;
        case Fill::Interrupted: return ReadOutcome::Interrupted;
        case Fill::Failed: return ReadOutcome::Broken;
        case Fill::End:
        case Fill::Short: error_ = "the frame stream ends inside a frame"; return ReadOutcome::Broken;
    }
    return ReadOutcome::Broken;
}

}  // namespace zarvo::capture
