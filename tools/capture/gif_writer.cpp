#include "gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <thread>

#include "gif_image.h"

namespace zarvo::capture {

namespace {

// Frames waiting to be encoded or written hold at most about this many bytes of indices.
constexpr size_t kInFlightBytes = size_t{128} << 20;

// The longest delay that one GIF frame can say, in centiseconds.
constexpr uint64_t kMaxDelayCs = 0xFFFF;

void PutWord(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

// The graphic control extension before each image: leave the picture in place afterwards, and
// with transparent, pixel index 0 draws nothing.
void WriteControl(OutputFile& output, uint16_t delayCs, bool transparent) {
    const uint8_t control[] = {0x21,
                               GRAPHICS_EXT_FUNC_CODE,
                               0x04,
                               static_cast<uint8_t>(transparent ? 0x05 : 0x04),
                               static_cast<uint8_t>(delayCs & 0xFF),
                               static_cast<uint8_t>(delayCs >> 8),
                               0x00,
                               0x00};
    output.Write(control, sizeof control);
}

// A frame that only waits: one transparent pixel at the top-left, with a two-entry colour table
// and the LZW codes (clear, 0, end) of that one pixel.
void WriteHold(OutputFile& output, uint16_t delayCs) {
    WriteControl(output, delayCs, true);
    const uint8_t image[] = {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 0, 0x02, 0x02, 0x44, 0x01, 0x00};
    output.Write(image, sizeof image);
}

}  // namespace

uint64_t NextDelay(uint64_t writtenCs, uint64_t elapsedMs) {
    const uint64_t totalCs = (elapsedMs + 5) / 10;
    return totalCs > writtenCs ? totalCs - writtenCs : 0;
}

GifWriter::GifWriter(OutputFile& output) : output_(output) {}

GifWriter::~GifWriter() {
    // The futures' destructors wait for their encodings; nothing more is written.
    pending_.clear();
}

void GifWriter::WriteHeader(int32_t width, int32_t height) {
    std::vector<uint8_t> header = {'G', 'I', 'F', '8', '9', 'a'};
    // Logical screen: no global colour table, 8 bits of colour resolution, background 0.
    PutWord(header, static_cast<uint32_t>(width));
    PutWord(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {0x70, 0x00, 0x00});
    // The application extension that makes viewers loop: "NETSCAPE2.0", loop count 0 (forever).
    header.insert(header.end(), {0x21, APPLICATION_EXT_FUNC_CODE, 0x0B});
    for (char c : std::string_view("NETSCAPE2.0")) header.push_back(static_cast<uint8_t>(c));
    header.insert(header.end(), {0x03, 0x01, 0x00, 0x00, 0x00});
    output_.Write(header.data(), header.size());
}

bool GifWriter::Add(CapturedFrame frame) {
    if (!error_.empty()) return false;
    if (!started_) {
        started_ = true;
        width_ = frame.width;
        height_ = frame.height;
        firstTick_ = frame.tick;
        const size_t frameBytes = std::max<size_t>(frame.pixels.size(), 1);
        const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
        maxInFlight_ = std::clamp<size_t>(kInFlightBytes / frameBytes, 1, 2 * threads);
        WriteHeader(width_, height_);
    } else if (frame.width != width_ || frame.height != height_) {
        error_ = "the screen changed size from " + std::to_string(width_) + "x" + std::to_string(height_) + " to " +
                 std::to_string(frame.width) + "x" + std::to_string(frame.height);
        return false;
    }
    const uint32_t tick = frame.tick;
    pending_.push_back({tick, std::async(std::launch::async, EncodeGifImage, std::move(frame))});
    while (pending_.size() > maxInFlight_) {
        if (!WriteOldest(pending_[1].tick)) return false;
    }
    return true;
}

bool GifWriter::WriteOldest(uint32_t nextTick) {
    Pending oldest = std::move(pending_.front());
    pending_.pop_front();
    std::optional<std::vector<uint8_t>> image = oldest.image.get();
    if (!image) {
        error_ = "giflib could not encode the frame of tick " + std::to_string(oldest.tick);
        return false;
    }
    const uint64_t delay = NextDelay(writtenCentiseconds_, static_cast<uint32_t>(nextTick - firstTick_));
    writtenCentiseconds_ += delay;
    // A delay longer than a frame can say goes on in frames that only wait, the delay shared
    // out evenly: viewers stretch the shortest delays, so none is left a few hundredths long.
    const uint64_t parts = std::max<uint64_t>((delay + kMaxDelayCs - 1) / kMaxDelayCs, 1);
    auto part = [delay, parts](uint64_t i) { return static_cast<uint16_t>(delay / parts + (i < delay % parts)); };
    WriteControl(output_, part(0), false);
    output_.Write(image->data(), image->size());
    for (uint64_t i = 1; i < parts; ++i) WriteHold(output_, part(i));
    return true;
}

bool GifWriter::Finish(uint32_t endTick) {
    if (!error_.empty()) return false;
    if (!started_) {
        error_ = "no frame to write";
        return false;
    }
    while (!pending_.empty()) {
        const uint32_t last = pending_.back().tick;
        // The last frame lasts until the end of the capture (never less than nothing).
        const uint32_t end = static_cast<int32_t>(endTick - last) > 0 ? endTick : last;
        if (!WriteOldest(pending_.size() > 1 ? pending_[1].tick : end)) return false;
    }
    const uint8_t trailer = 0x3B;
    output_.Write(&trailer, 1);
    return true;
}

}  // namespace zarvo::capture
