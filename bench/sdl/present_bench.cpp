// Converting and presenting one full-screen frame on the display host, against a memory copy of
// its 32-bit output, on the X server that DISPLAY names (run-xvfb starts one). Prints the
// milliseconds of each and their ratio, the best of many runs since the machines are shared.
//
//     bench_sdl_present [FRAMES]      (default 60)
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gdi/convert.h"
#include "host/sdl/run_host.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

}  // namespace

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::atoi(argv[1]) : 60;
    zarvo::host::sdl::RunHost host(zarvo::host::DeviceKind::Palette8);
    if (!host.Start()) return 1;
    zarvo::host::Size size = host.ScreenSize();

    std::vector<uint8_t> pixels(static_cast<size_t>(size.width) * static_cast<size_t>(size.height));
    uint32_t state = 1;
    for (uint8_t& p : pixels) {
        state = state * 214013u + 2531011u;
        p = static_cast<uint8_t>(state >> 16);
    }
    std::array<uint8_t, 768> palette{};
    for (size_t i = 0; i < 768; ++i) palette[i] = static_cast<uint8_t>(i * 7);

    // What the presenter does with a palette change: the whole screen converted into the
    // host's framebuffer through a table in its format, then shown.
    zarvo::host::Framebuffer buffer;
    if (!host.CreateFramebuffer(zarvo::host::kScreenSurface, size, buffer) ||  // makes the window
        buffer.format.kind != zarvo::host::PixelFormat::Kind::Rgb32) {
        return 1;
    }
    const zarvo::host::Rect whole = {0, 0, size.width, size.height};
    std::array<uint32_t, 256> table{};
    auto present = [&] {
        const zarvo::host::PixelFormat& f = buffer.format;
        for (size_t i = 0; i < 256; ++i) {
            table[i] = uint32_t{palette[3 * i]} << f.redShift | uint32_t{palette[3 * i + 1]} << f.greenShift |
                       uint32_t{palette[3 * i + 2]} << f.blueShift | f.setBits;
        }
        zarvo::gdi::ConvertIndexed(pixels.data(), size.width, static_cast<uint32_t*>(buffer.pixels), buffer.pitch / 4,
                                   size.width, size.height, table.data());
        host.UpdateFramebuffer(zarvo::host::kScreenSurface, {std::span(&whole, 1), palette, true});
    };
    present();
    double best = 1e30;
    for (int i = 0; i < frames; ++i) {
        palette[static_cast<size_t>(i % 768)] ^= 0xFF;
        auto start = Clock::now();
        present();
        best = std::min(best, Milliseconds(start));
    }

    std::vector<uint32_t> source(pixels.size(), 0x00123456u), target(pixels.size());
    double copy = 1e30;
    for (int i = 0; i < frames; ++i) {
        source[static_cast<size_t>(i)] = static_cast<uint32_t>(i);
        auto start = Clock::now();
        std::memcpy(target.data(), source.data(), target.size() * sizeof(uint32_t));
        copy = std::min(copy, Milliseconds(start));
        if (target[static_cast<size_t>(i)] != static_cast<uint32_t>(i)) return 2;
    }
    const char* acceleration = std::getenv("SDL_FRAMEBUFFER_ACCELERATION");
    std::printf("%dx%d  convert+present %.2f ms  memcpy %.2f ms  ratio %.2fx  (framebuffer acceleration %s)\n", size.width,
                size.height, best, copy, best / copy, acceleration != nullptr ? acceleration : "off");
    return 0;
}
