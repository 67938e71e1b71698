// One timer tick of the Cyclics saver (five steps) with its worst-case settings: 99 cyclics,
// mirror images on, pens 200 pixels wide and the eraser running (TailLength 1), so that every step
// strokes 2 x 4 x 99 wide segments, at the fastest motion (Spasticity 50, the longest segments)
// and at a slow one (Spasticity 10: points that barely move, so hundreds of strokes pile up on
// the same few places). The tick ends with its strokes on the screen, as presenting its frame
// does. The virtual clock moves 55 ms per tick, as the platform's timer does, so the cycler steps
// and regenerates as in a real run. A run with one-pixel pens shows how much of the tick is the
// saver's own work and how much the filling of wide strokes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "../screen_fill.h"
#include "core/layer.h"
#include "gdi/raster.h"
#include "host/headless/headless_host.h"
#include "resources.h"
#include "shell/shell.h"
#include "trails.h"
#include "zarvo/platform.h"

namespace {

constexpr uint32_t kTickMs = 55;

// Starts pictures from successive seeds until one has mirror images.
bool StartWorstPicture(UINT width, UINT spasticity) {
    storedCyclics = 99;
    storedSpasticity = spasticity;
    storedTailLength = 1;
    storedPenWidth = width;
    storedTweak = 1;
    saverEffect = 4;
    saverShifted = 1;
    for (unsigned seed = 1; seed < 1000; ++seed) {
        srand(seed);
        SaverStart();
        if (mirrorImages != 0) return true;
    }
    return false;
}

void BM_TrailsTick_Worst(benchmark::State& state) {
    const auto width = static_cast<int16_t>(state.range(0));
    const auto height = static_cast<int16_t>(state.range(1));
    const auto pen = static_cast<UINT>(state.range(2));
    const auto spasticity = static_cast<UINT>(state.range(3));
    auto& host = zarvo::host::InstallHeadless({.width = width, .height = height, .startTick = 1000});
    zarvo::ResetPlatform();
    cyclerCreated = 0;
    hInstance = zarvo::CreateInstance(trailsProgram);
    drawWindow = GetDesktopWindow();
    saverDC = GetDC(drawWindow);
    clientWidth = width;
    clientHeight = height;
    if (!StartWorstPicture(pen, spasticity)) {
        state.SkipWithError("no seed gives mirror images");
        return;
    }
    for (int32_t i = 0; i < 20; ++i) SaverStep();  // the eraser is running from the fifth step

    uint32_t now = 1000;
    for (auto _ : state) {
        now += kTickMs;
        host.SetNow(now);
        restartDeadline = now + 60000;  // keep this picture; a restart is not a tick
        for (int32_t step = 0; step < 5; ++step) SaverStep();
        zarvo::gdi::DrawQueued();  // as presenting the tick's frame does
    }
    state.SetLabel(pen == 200 ? "99 cyclics, mirrored, width 200, erasing, spasticity " + std::to_string(spasticity)
                              : "the same with one-pixel pens");
    SaverStop();
    zarvo::ResetPlatform();
}

BENCHMARK(BM_TrailsTick_Worst)
    ->ArgNames({"", "", "pen", "spasticity"})
    ->Args({640, 480, 200, 50})
    ->Args({1920, 1080, 200, 50})
    ->Args({3840, 2160, 200, 50})
    ->Args({640, 480, 200, 10})
    ->Args({1920, 1080, 200, 10})
    ->Args({3840, 2160, 200, 10})
    ->Args({3840, 2160, 1, 50})  // the curves and one-pixel lines alone: what the wide fills add
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ScreenFill)->Apply(ScreenFillSizes);

}  // namespace

BENCHMARK_MAIN();
