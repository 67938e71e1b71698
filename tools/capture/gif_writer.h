// The animated GIF of a capture, written as the frames arrive.
//
//     GifWriter gif(output);
//     for each kept frame: gif.Add(std::move(frame));
//     gif.Finish(endTick, error);
//
// Every frame is a full image with its own system palette as local colour table (palette
// animation changes every pixel's colour, so no frame can reuse its predecessor's). A frame's
// delay is the virtual time until the next kept frame (the end of the capture for the last
// one) in centiseconds, rounded on the running total so that the delays add up to the whole
// run; a delay beyond the 655.35 s that one frame can say is shared with frames that only wait
// (one transparent pixel). The file loops forever. Frames are encoded on a few threads, at most a bounded number in
// flight, and written in order: the bytes do not depend on the threads.
#pragma once

#include <cstdint>
#include <deque>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "frame_reader.h"
#include "output_file.h"

namespace zarvo::capture {

class GifWriter {
public:
    explicit GifWriter(OutputFile& output);
    ~GifWriter();
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    // Queues frame; false, with the reason in Error(), when it cannot be part of the file (its
    // size differs from the first frame's) or an earlier frame failed to encode.
    bool Add(CapturedFrame frame);
    // Writes the remaining frames, the last one lasting until endTick, and the trailer. False
    // when no frame was added or a frame failed to encode.
    bool Finish(uint32_t endTick);
    const std::string& Error() const { return error_; }

private:
    struct Pending {
        uint32_t tick;
        std::future<std::optional<std::vector<uint8_t>>> image;
    };
    void WriteHeader(int32_t width, int32_t height);
    // Writes the oldest pending frame, shown until nextTick.
    bool WriteOldest(uint32_t nextTick);

    OutputFile& output_;
    std::deque<Pending> pending_;
    size_t maxInFlight_ = 1;
    bool started_ = false;
    int32_t width_ = 0;
    int32_t height_ = 0;
    uint32_t firstTick_ = 0;
    uint64_t writtenCentiseconds_ = 0;
    std::string error_;
};

// The centiseconds that a frame lasts, when the run so far has written writtenCs and the frame
// ends elapsedMs after the first frame: the rounded total minus what is written.
uint64_t NextDelay(uint64_t writtenCs, uint64_t elapsedMs);

}  // namespace zarvo::capture
