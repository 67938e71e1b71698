// One timer tick of the Polygon saver (five steps) with its worst-case settings: 100 vertices
// (mode 4 from Vertices 99), speed 100, mirrored and outlined, so that every step fills four
// polygons of 100 vertices spread over the whole screen. The virtual clock moves 55 ms per tick,
// as the platform's timer does, so the cycler steps and regenerates as in a real run.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "core/layer.h"
#include "host/headless/headless_host.h"
#include "shapes.h"
#include "shell/shell.h"
#include "zarvo/platform.h"

namespace {

constexpr uint32_t kTickMs = 55;

// Starts polygons from successive seeds until one has 100 vertices and the wanted mode.
bool StartWorstPolygon(int16_t wantBordered) {
    storedVertices = 99;
    storedChange = 50;
    storedSpeed = 100;
    storedType = 4;
    storedTweak = 1;
    saverEffect = 4;
    saverShifted = 1;
    for (unsigned seed = 1; seed < 100000; ++seed) {
        srand(seed);
        SaverStart();
        if (vertexCount == kMaxVertices && mirrored && bordered == wantBordered) return true;
    }
    return false;
}

void TimerTick(benchmark::State& state, int16_t bordered) {
    const auto width = static_cast<int16_t>(state.range(0));
    const auto height = static_cast<int16_t>(state.range(1));
    auto& host = zarvo::host::InstallHeadless({.width = width, .height = height, .startTick = 1000});
    zarvo::ResetPlatform();
    drawWindow = GetDesktopWindow();
    saverDC = GetDC(drawWindow);
    clientWidth = width;
    clientHeight = height;
    if (!StartWorstPolygon(bordered)) {
        state.SkipWithError("no seed gives the worst-case polygon");
        return;
    }
    // Spread the vertices from their start into their steady wandering.
    for (int32_t i = 0; i < 200; ++i) SaverStep();

    uint32_t now = 1000;
    for (auto _ : state) {
        now += kTickMs;
        host.SetNow(now);
        restartDeadline = now + kPolygonLifetimeMs;  // keep this polygon; a restart is not a tick
        for (int32_t step = 0; step < 5; ++step) SaverStep();
    }
    state.SetLabel(bordered ? "mirrored, black outline" : "mirrored, outline in the fill colour");
    SaverStop();
    zarvo::ResetPlatform();
}

void BM_ShapesTick_MirroredOutlined(benchmark::State& state) { TimerTick(state, 1); }
void BM_ShapesTick_MirroredOwnPen(benchmark::State& state) { TimerTick(state, 0); }

BENCHMARK(BM_ShapesTick_MirroredOutlined)->Args({640, 480})->Args({1920, 1080})->Args({3840, 2160})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShapesTick_MirroredOwnPen)->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
