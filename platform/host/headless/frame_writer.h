// The frame stream of ZARVO_FRAMES: the presented frames of the palette devices, each written
// whole, to a file or a FIFO. A reader that goes away (EPIPE) or any other write error stops
// the writing; the program goes on.
//
// ZARVO_FRAMES_KEEP chooses the frames, so that a reader is never sent what it would drop:
// "N" writes every Nth presented frame, the first one included; "N,last" the last of those,
// when the stream closes, and before that only one a virtual minute (the first one included),
// which tells a reader how far the run is. Without it every frame is written.
#pragma once

#include <string>
#include <vector>

#include "host/headless/frame.h"

namespace zarvo::host {

class FrameWriter {
public:
    // Opens path for writing (a FIFO blocks here until its reader opens it); Ok() tells whether
    // that worked.
    explicit FrameWriter(const std::string& path);
    ~FrameWriter();
    FrameWriter(const FrameWriter&) = delete;
    FrameWriter& operator=(const FrameWriter&) = delete;

    bool Ok() const { return fd_ >= 0; }
    // "ZFRM", u32 tick, u16 width, u16 height, 768 palette bytes, width x height indices.
    // Frames without indices (the true-colour device) are not written.
    void Write(const Frame& frame);

private:
    void WriteFully(const uint8_t* data, size_t size);

    int fd_ = -1;
    uint32_t every_ = 1;
    bool lastOnly_ = false;
    uint64_t presented_ = 0;
    bool holdsLast_ = false;  // buffer_ holds the last frame chosen, not yet written
    bool wroteAny_ = false;
    uint32_t lastWrittenTick_ = 0;
    std::vector<uint8_t> buffer_;
};

}  // namespace zarvo::host
