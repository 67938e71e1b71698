// Presenting one full-screen palette step on the display host, on the X server that DISPLAY
// names (run-xvfb starts one), with the presenter that ZARVO_PRESENT chooses: the program's CPU
// time per frame against one conversion of the whole screen into 32-bit pixels alone (the floor
// for a palette step, when every pixel's colour changes), and the X server's CPU time per frame
// when ZARVO_BENCH_SERVER names its process. Also the wall time against a memory copy of the
// 32-bit screen, the best of many runs since the machines are shared.
//
//     bench_sdl_present [FRAMES]      (default 60)
#include <time.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gdi/convert.h"
#include "host/sdl/run_host.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

double ProcessCpuMs() {
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The user and system time of process pid in milliseconds; negative when it cannot be read.
double OtherCpuMs(const char* pid) {
    if (pid == nullptr) return -1;
    std::ifstream stat(std::string("/proc/") + pid + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14 || i == 15) ticks += std::stod(field);
    }
    return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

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

    // What the presenter does with a palette step: a 32-bit buffer converted whole through a
    // table in its format; an indexed one only told that the palette changed (its pixels stay).
    zarvo::host::Framebuffer buffer;
    if (!host.CreateFramebuffer(zarvo::host::kScreenSurface, size, buffer)) return 1;  // makes the window
    const bool indexed = buffer.format.kind == zarvo::host::PixelFormat::Kind::Indexed8;
    if (indexed) {
        for (int32_t y = 0; y < size.height; ++y) {
            std::memcpy(static_cast<uint8_t*>(buffer.pixels) + static_cast<ptrdiff_t>(y) * buffer.pitch,
                        pixels.data() + static_cast<ptrdiff_t>(y) * size.width, static_cast<size_t>(size.width));
        }
    }
    const zarvo::host::Rect whole = {0, 0, size.width, size.height};
    std::array<uint32_t, 256> table{};
    auto present = [&] {
        if (indexed) {
            host.UpdateFramebuffer(zarvo::host::kScreenSurface, {{}, palette, true});
            return;
        }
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
    const char* serverPid = std::getenv("ZARVO_BENCH_SERVER");
    double best = 1e30;
    const double cpuBefore = ProcessCpuMs(), serverBefore = OtherCpuMs(serverPid);
    for (int i = 0; i < frames; ++i) {
        palette[static_cast<size_t>(i % 768)] ^= 0xFF;
        auto start = Clock::now();
        present();
        best = std::min(best, Milliseconds(start));
    }
    const double cpu = (ProcessCpuMs() - cpuBefore) / frames;
    const double server = serverBefore < 0 ? -1 : (OtherCpuMs(serverPid) - serverBefore) / frames;

    // The floor: one conversion of the whole screen into a 32-bit buffer, in CPU time.
    std::vector<uint32_t> converted(pixels.size());
    const double convertBefore = ProcessCpuMs();
    for (int i = 0; i < frames; ++i) {
        table[static_cast<size_t>(i % 256)] ^= 0xFF;
        zarvo::gdi::ConvertIndexed(pixels.data(), size.width, converted.data(), size.width, size.width, size.height,
                                   table.data());
    }
    const double convert = (ProcessCpuMs() - convertBefore) / frames;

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
    const char* present_ = std::getenv("ZARVO_PRESENT");
    std::printf("%dx%d  %s: program %.2f ms CPU/frame = %.2fx one conversion (%.2f ms)", size.width, size.height,
                present_ != nullptr && *present_ != '\0' ? present_ : "automatic", cpu, cpu / convert, convert);
    if (server >= 0) std::printf(", X server %.2f ms CPU/frame", server);
    std::printf("; wall %.2f ms = %.2fx memcpy  (framebuffer acceleration %s)\n", best, best / copy,
                acceleration != nullptr ? acceleration : "off");
    return 0;
}
