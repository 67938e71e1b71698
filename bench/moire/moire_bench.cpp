// The Pattern saver's drawing: full-resolution rows per second for every pattern type at
// 1920 x 1080 and 3840 x 2160 with 30 waves, one timer tick (five steps) of the slowest types at
// 3840 x 2160, and the start of a picture (its parameters, profiles and column wave indices).
// The virtual clock moves 55 ms per tick, as the platform's timer does, so the cycler steps as
// in a real run.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "../screen_fill.h"
#include "core/layer.h"
#include "host/headless/headless_host.h"
#include "moire.h"
#include "shell/shell.h"
#include "zarvo/platform.h"

namespace {

constexpr uint32_t kTickMs = 55;

zarvo::host::HeadlessHost& StartPicture(int16_t width, int16_t height, UINT type,
                                        zarvo::host::DeviceKind device = zarvo::host::DeviceKind::Palette8) {
    auto& host = zarvo::host::InstallHeadless({.width = width, .height = height, .device = device, .startTick = 1000});
    zarvo::ResetPlatform();
    drawWindow = GetDesktopWindow();
    saverDC = GetDC(drawWindow);
    clientWidth = width;
    clientHeight = height;
    for (const StoredKey& key : StoredKeys(kPatternSettings)) *key.value = key.defaultValue;
    patternConfig.waves = 30;
    patternConfig.type = type;
    srand(1);
    SaverStart();
    return host;
}

void StopPicture() {
    SaverStop();
    zarvo::ResetPlatform();
}

// Keeps the drawing in the full-resolution pass, cycling over the rows, so that no step ends
// the picture.
void NextFullRow() {
    patternProgress.blockSize = 1;
    if (static_cast<int32_t>(patternProgress.row) >= lastRow) patternProgress.row = 0;
}

void BM_PatternRows(benchmark::State& state) {
    const auto type = static_cast<UINT>(state.range(0));
    auto& host = StartPicture(static_cast<int16_t>(state.range(1)), static_cast<int16_t>(state.range(2)), type);
    uint32_t now = 1000;
    int32_t steps = 0;
    for (auto _ : state) {
        if (++steps % 5 == 0) host.SetNow(now += kTickMs);
        NextFullRow();
        SaverStep();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("rows");
    StopPicture();
}

// One timer message: five full-resolution rows.
void BM_PatternTick(benchmark::State& state) {
    const auto type = static_cast<UINT>(state.range(0));
    auto& host = StartPicture(static_cast<int16_t>(state.range(1)), static_cast<int16_t>(state.range(2)), type);
    uint32_t now = 1000;
    for (auto _ : state) {
        host.SetNow(now += kTickMs);
        for (int32_t step = 0; step < 5; ++step) {
            NextFullRow();
            SaverStep();
        }
    }
    StopPicture();
}

// One timer message of the final pass on a 16-colour display: five rows of 2 x 2 blocks. Range 3
// set: type 0 over a column profile that gives every block another colour than its neighbours,
// so that no two blocks share a fill.
void BM_PatternLowColourTick(benchmark::State& state) {
    const auto type = static_cast<UINT>(state.range(0));
    auto& host = StartPicture(static_cast<int16_t>(state.range(1)), static_cast<int16_t>(state.range(2)), type,
                              zarvo::host::DeviceKind::Vga4);
    if (state.range(3) != 0) {
        for (int32_t y = 0; y <= lastRow + 1; ++y) RowProfile[y] = 0;
        for (int32_t x = 0; x <= lastColumn + 1; ++x) ColumnProfile[x] = static_cast<int16_t>(x / 2 % 235 * 64);
    }
    uint32_t now = 1000;
    for (auto _ : state) {
        host.SetNow(now += kTickMs);
        for (int32_t step = 0; step < 5; ++step) {
            patternProgress.blockSize = 2;
            if (static_cast<int32_t>(patternProgress.row) >= lastRow - 1) patternProgress.row = 0;
            SaverStep();
        }
    }
    state.SetLabel(state.range(3) != 0 ? "every block its own colour" : "the picture's own colours");
    StopPicture();
}

// The tick that finishes a picture also prepares the next one.
void BM_PatternStart(benchmark::State& state) {
    const auto type = static_cast<UINT>(state.range(0));
    StartPicture(static_cast<int16_t>(state.range(1)), static_cast<int16_t>(state.range(2)), type);
    for (auto _ : state) SaverStart();
    StopPicture();
}

void AllTypes(benchmark::internal::Benchmark* bench) {
    for (int64_t type = 0; type < 20; ++type) {
        bench->Args({type, 1920, 1080});
        bench->Args({type, 3840, 2160});
    }
}

BENCHMARK(BM_PatternRows)->Apply(AllTypes)->ArgNames({"type", "width", "height"})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PatternTick)
    ->Args({6, 1920, 1080})
    ->Args({7, 1920, 1080})
    ->Args({8, 1920, 1080})
    ->Args({6, 3840, 2160})
    ->Args({7, 3840, 2160})
    ->Args({8, 3840, 2160})
    ->ArgNames({"type", "width", "height"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PatternLowColourTick)
    ->Args({7, 1920, 1080, 0})
    ->Args({0, 1920, 1080, 1})
    ->Args({7, 3840, 2160, 0})
    ->Args({0, 3840, 2160, 1})
    ->ArgNames({"type", "width", "height", "distinct"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PatternStart)
    ->Args({0, 3840, 2160})
    ->Args({8, 3840, 2160})
    ->ArgNames({"type", "width", "height"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ScreenFill)->Apply(ScreenFillSizes);

}  // namespace

BENCHMARK_MAIN();
