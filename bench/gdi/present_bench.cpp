// The whole presenting path of one frame through the framebuffer seam: a full-screen window that
// changed every pixel, composed over the desktop and converted into a host's 32-bit buffer,
// against a memory copy of that buffer in the same run ("x_memcpy", lower is better). With
// nothing over the window this is one conversion of its pixels, so it should cost what the
// conversion kernel alone costs (BM_ConvertFrame); "over" puts a dialog-sized window above it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "core/layer.h"
#include "host/host.h"
#include "win/windows.h"
#include "zarvo/platform.h"

namespace {

using Clock = std::chrono::steady_clock;

// A display of the given size whose one framebuffer is 32-bit memory of its own.
class BufferHost : public zarvo::host::Host {
public:
    explicit BufferHost(zarvo::host::Size size) : size_(size) {}
    uint32_t Now() override { return 1000; }
    void Wait(bool, uint32_t) override {}
    bool PollEvent(zarvo::host::Event&) override { return false; }
    zarvo::host::Size ScreenSize() override { return size_; }
    zarvo::host::DeviceKind Device() override { return zarvo::host::DeviceKind::Palette8; }
    bool CreateFramebuffer(zarvo::host::SurfaceId, zarvo::host::Size size, zarvo::host::Framebuffer& buffer) override {
        pixels.assign(static_cast<size_t>(size.width) * static_cast<size_t>(size.height), 0);
        buffer = {zarvo::host::kXrgb8888, pixels.data(), size.width * 4};
        return true;
    }
    zarvo::host::Point CursorPos() override { return {0, 0}; }
    void SetCursorPos(zarvo::host::Point) override {}
    void ShowCursor(bool) override {}

    std::vector<uint32_t> pixels;

private:
    zarvo::host::Size size_;
};

LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void BM_PresentFrame(benchmark::State& state) {
    const auto width = static_cast<int16_t>(state.range(0)), height = static_cast<int16_t>(state.range(1));
    auto owned = std::make_unique<BufferHost>(zarvo::host::Size{width, height});
    BufferHost& host = *owned;
    zarvo::host::Install(std::move(owned));
    zarvo::ResetPlatform();
    WNDCLASS wc = {};
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = "PresentBench";
    RegisterClass(&wc);
    HWND saver = CreateWindow("PresentBench", "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, 0, 0, 0, nullptr);
    if (state.range(2) != 0) {
        CreateWindow("PresentBench", "", WS_POPUP | WS_VISIBLE, static_cast<int16_t>(width / 2 - 200),
                     static_cast<int16_t>(height / 2 - 100), 400, 200, 0, 0, 0, nullptr);
    }
    HDC dc = GetDC(saver);
    zarvo::gdi::PresentIfDirty();

    const RECT everything = {0, 0, width, height};
    HBRUSH brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    std::vector<uint32_t> copySource(host.pixels.size(), 0x00123456u), copyTarget(host.pixels.size());
    double presentBest = 1e30, copyBest = 1e30;
    for (auto _ : state) {
        // The whole window drawn again, as a saver's step may.
        FillRect(dc, &everything, brush);
        const auto start = Clock::now();
        zarvo::gdi::PresentIfDirty();
        presentBest = std::min(presentBest, std::chrono::duration<double>(Clock::now() - start).count());
        benchmark::DoNotOptimize(host.pixels.data());
        state.PauseTiming();
        const auto copyStart = Clock::now();
        std::memcpy(copyTarget.data(), copySource.data(), copyTarget.size() * 4);
        benchmark::DoNotOptimize(copyTarget.data());
        copyBest = std::min(copyBest, std::chrono::duration<double>(Clock::now() - copyStart).count());
        state.ResumeTiming();
    }
    state.counters["x_memcpy"] = presentBest / copyBest;
    state.counters["present_ms"] = presentBest * 1e3;
    state.counters["memcpy_ms"] = copyBest * 1e3;
    ReleaseDC(saver, dc);
    zarvo::ResetPlatform();
}
BENCHMARK(BM_PresentFrame)
    ->ArgNames({"w", "h", "over"})
    ->Args({3840, 2160, 0})
    ->Args({1920, 1080, 0})
    ->Args({3840, 2160, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

}  // namespace
