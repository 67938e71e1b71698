// Reading the headless host's frame stream (ZARVO_FRAMES) as it arrives: per frame "ZFRM",
// u32 tick, u16 width, u16 height (little-endian), 768 bytes of system palette (R, G, B per
// entry), then width x height palette indices, top row first.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zarvo::capture {

struct CapturedFrame {
    uint32_t tick = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::array<uint8_t, 768> palette{};
    std::vector<uint8_t> pixels;  // width x height system-palette indices, no padding
};

enum class ReadOutcome { Frame, End, Broken, Interrupted };

class FrameReader {
public:
    explicit FrameReader(int fd) : fd_(fd) {}

    // Reads the next frame into frame (reusing its storage). End at a clean end of the stream;
    // Broken, with the reason in Error(), for a stream cut inside a frame or not in the format;
    // Interrupted when a signal arrived and keepGoing() said to stop.
    ReadOutcome Next(CapturedFrame& frame, bool (*keepGoing)());
    const std::string& Error() const { return error_; }

private:
    enum class Fill { Full, End, Short, Failed, Interrupted };
    Fill ReadFully(uint8_t* data, size_t size, bool (*keepGoing)());

    int fd_;
    std::string error_;
};

}  // namespace zarvo::capture
