// The frame counter: frames and processor time counted between measurements a second apart on the
// host's clock, and two lines of text drawn with the layer's own faces in the system font.
#include "gdi/frame_counter.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/reset_steps.h"
#include "gdi/colour.h"
#include "gdi/text/faces.h"
#include "host/host.h"

namespace zarvo::gdi {

namespace {

// Counts presented frames and the process's processor time, and turns them into two lines of text
// about once a second. The functions share one FrameCounter, held by TheCounter. CountFrame's
// first call starts the clock; later ones call Measure once kIntervalMs has passed, and
// DrawPicture when the text or the device kind differs, then return the picture with its place on
// the screen. FrameCounterShown empties the picture's changed box afterwards, and
// ResetFrameCounter puts the whole state back to its start.
constexpr uint32_t kIntervalMs = 1000;
constexpr int32_t kPadding = 3;
// The widest lines the counter shows, which fix the size of its box.
constexpr const char* kWidestLines[] = {"FPS: 888.8", "CPU: 888.8%"};

struct FrameCounter {
    bool started = false;
    uint32_t since = 0;     // the host's tick count at the last measurement
    uint64_t cpuSince = 0;  // the process's processor time then, in microseconds
    uint32_t frames = 0;    // presented since
    bool due = false;
    // Starts true so that the first frame draws the placeholder lines, before anything has been
    // measured.
    bool changed = true;
    std::string lines[2] = {"FPS: -", "CPU: -"};
    DeviceKind device = DeviceKind::Palette8;
    Surface picture;
};

FrameCounter& TheCounter() {
    static FrameCounter counter;
    return counter;
}

uint64_t ProcessorMicroseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // User and system time are summed: 1.25 s and 0.5 s give 1000000 + 750000 = 1750000.
    return static_cast<uint64_t>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000u +
           static_cast<uint64_t>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

// The system font: "System", bold, in a 16-row cell.
const text::SizedFace& CounterFace() {
    LOGFONT font{};
    font.lfHeight = 16;
    font.lfWeight = 700;
    std::strcpy(font.lfFaceName, "System");
    return text::FaceFor(font);
}

int32_t LineWidth(const text::SizedFace& face, const char* line) {
    int32_t width = 0;
    // The cast keeps the index within 0 to 255 where plain char is signed.
    for (const char* c = line; *c != '\0'; ++c) width += face.advance[static_cast<uint8_t>(*c)];
    return width;
}

void Put(Surface& s, int32_t x, int32_t y, bool white, DeviceKind device) {
    // A glyph's left and top offsets can carry its ink past the box, so pixels outside are dropped
    // before the index is formed.
    if (x < 0 || y < 0 || x >= s.width || y >= s.height) return;
    const size_t at = static_cast<size_t>(y) * static_cast<size_t>(s.width) + static_cast<size_t>(x);
    if (device == DeviceKind::TrueColour24) {
        s.pixels32[at] = white ? 0xFFFFFFu : 0;
    } else if (device == DeviceKind::Vga4) {
        s.pixels8[at] = white ? NearestVga(255, 255, 255) : NearestVga(0, 0, 0);
    } else {
        s.pixels8[at] = white ? 255 : 0;
    }
}

// Draws the lines, white on black, into the counter's picture, made at its size for device.
void DrawPicture(FrameCounter& counter, DeviceKind device) {
    const text::SizedFace& face = CounterFace();
    Surface& s = counter.picture;
    // The size comes from kWidestLines, not from the current text, so the box stays the same from
    // one measurement to the next.
    if (s.width == 0 || counter.device != device) {
        int32_t width = 0;
        for (const char* line : kWidestLines) width = std::max(width, LineWidth(face, line));
        s.width = width + 2 * kPadding;
        s.height = 2 * face.Height() + 2 * kPadding;
        counter.device = device;
    }
    const size_t count = static_cast<size_t>(s.width) * static_cast<size_t>(s.height);
    s.pixels8.assign(device == DeviceKind::TrueColour24 ? 0 : count, 0);
    s.pixels32.assign(device == DeviceKind::TrueColour24 ? count : 0, 0);
    // The background goes through Put because black on a Vga4 device is whatever NearestVga
    // returns, not necessarily the zero assigned above.
    for (int32_t y = 0; y < s.height; ++y) {
        for (int32_t x = 0; x < s.width; ++x) Put(s, x, y, false, device);
    }
    for (int32_t l = 0; l < 2; ++l) {
        int32_t pen = kPadding;
        const int32_t baseline = kPadding + l * face.Height() + face.ascent;
        for (char c : counter.lines[l]) {
            const text::GlyphBits& glyph = face.Glyph(static_cast<uint8_t>(c));
            for (int32_t row = 0; row < glyph.rows; ++row) {
                for (int32_t column = 0; column < glyph.width; ++column) {
                    if (glyph.ink[static_cast<size_t>(row) * glyph.width + static_cast<size_t>(column)] == 0) continue;
                    Put(s, pen + glyph.left + column, baseline - glyph.top + row, true, device);
                }
            }
            pen += face.advance[static_cast<uint8_t>(c)];
        }
    }
    s.changed = {0, 0, s.width, s.height};
}

void Measure(FrameCounter& counter, uint32_t now) {
    const uint64_t cpu = ProcessorMicroseconds();
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x2E8 is 1000
    // ms.
    const uint32_t elapsed = now - counter.since;
    const double seconds = elapsed / 1000.0;
    char line[32];
    // Divides by the time that really passed, not the nominal second: 75 frames in 1250 ms show
    // 60.0. The cap keeps the number within the five characters the box was sized for.
    std::snprintf(line, sizeof line, "FPS: %.1f", std::min(counter.frames / seconds, 888.8));
    counter.lines[0] = line;
    std::snprintf(line, sizeof line, "CPU: %.1f%%",
                  std::min(static_cast<double>(cpu - counter.cpuSince) / 1e6 / seconds * 100.0, 888.8));
    counter.lines[1] = line;
    counter.since = now;
    counter.cpuSince = cpu;
    counter.frames = 0;
    counter.changed = true;
}

}  // namespace

bool FrameCounterDue() {
    if (!host::Hosting().fps) return false;
    const FrameCounter& counter = TheCounter();
    // False until CountFrame has started the clock, so the first frame has to come from elsewhere.
    return counter.started && host::Current().Now() - counter.since >= kIntervalMs;
}

const Surface* CountFrame(DeviceKind device, int32_t width, int32_t height, core::Box& rect) {
    if (!host::Hosting().fps) return nullptr;
    FrameCounter& counter = TheCounter();
    const uint32_t now = host::Current().Now();
    if (!counter.started) {
        counter.started = true;
        counter.since = now;
        counter.cpuSince = ProcessorMicroseconds();
    }
    ++counter.frames;
    if (now - counter.since >= kIntervalMs) Measure(counter, now);
    if (counter.changed || counter.device != device || counter.picture.width == 0) {
        DrawPicture(counter, device);
        counter.changed = false;
    }
    // Anchored to the bottom edge: a picture 38 rows high on a 480-row screen starts at row 442.
    // On a smaller screen the box is cut to fit.
    rect = {0, std::max(0, height - counter.picture.height), std::min(width, counter.picture.width), height};
    return &counter.picture;
}

void FrameCounterShown() { TheCounter().picture.changed = {}; }

void ResetFrameCounter() { TheCounter() = {}; }

const core::ResetStep kFrameCounterReset(core::ResetLayer::Gdi, ResetFrameCounter);

}  // namespace zarvo::gdi
