// What waiting for a timer costs on the real clock: GetMessage until a 100 ms timer fires, on a
// host whose Wait really sleeps until the deadline. The process's processor time against the
// wall time shows whether the loop sleeps (a small fraction) or spins (close to 1).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <thread>

#include "core/layer.h"
#include "host/host.h"
#include "win/windows.h"

namespace {

class SleepingHost : public zarvo::host::Host {
public:
    uint32_t Now() override {
        const auto since = std::chrono::steady_clock::now() - start_;
        return 1000 + static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }
    void Wait(bool hasDeadline, uint32_t deadline) override {
        const uint32_t now = Now();
        if (hasDeadline && static_cast<int32_t>(deadline - now) > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(deadline - now));
        }
    }
    bool PollEvent(zarvo::host::Event&) override { return false; }
    zarvo::host::Size ScreenSize() override { return {64, 48}; }
    zarvo::host::DeviceKind Device() override { return zarvo::host::DeviceKind::Palette8; }
    zarvo::host::Point CursorPos() override { return {0, 0}; }
    void SetCursorPos(zarvo::host::Point) override {}
    void ShowCursor(bool) override {}

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

double ProcessSeconds() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void BM_WaitForATimer(benchmark::State& state) {
    zarvo::host::Install(std::make_unique<SleepingHost>());
    zarvo::gdi::SyncScreen();
    zarvo::ResetPlatform();
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        const UINT id = SetTimer(0, 0, 100, nullptr);
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = ProcessSeconds();
        MSG msg;
        while (GetMessage(&msg, 0, 0, 0) && msg.message != WM_TIMER) {}
        cpu += ProcessSeconds() - cpuStart;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        KillTimer(0, id);
    }
    state.counters["cpu_per_wall"] = wall > 0 ? cpu / wall : 0;
    zarvo::ResetPlatform();
}
BENCHMARK(BM_WaitForATimer)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
