// The palette cycler's two costs: one step in each mode (against a bare move of the 234
// entries that every step makes) and one regeneration, including the slowest wave, plateaus with
// spikes, whose smoothing is the bulk of the work.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "common/cycler.h"
#include "common/waves.h"
#include "host/headless/headless_host.h"
#include "win/windows.h"
#include "zarvo/platform.h"

namespace {

PaletteCycler* StartCycler(int16_t effect, int16_t shifted) {
    zarvo::host::InstallHeadless({.startTick = 1000});
    zarvo::ResetPlatform();
    PaletteCycler* cycler = CreatePaletteCycler(GetDC(GetDesktopWindow()));
    if (cycler == nullptr) return nullptr;
    cycler->regenerationPeriodMs = 0xFFFF0000u;  // no regeneration while stepping
    cycler->shifted = shifted;
    srand(1);
    SetCyclerEffect(cycler, effect);
    SetCyclerFrequencyRange(cycler, 15);
    RegenerateCycler(cycler);
    return cycler;
}

void MoveEntries(benchmark::State& state) {
    PALETTEENTRY entries[kCyclerEntries] = {};
    for (auto _ : state) {
        std::memmove(&entries[0], &entries[1], (kCyclerEntries - 1) * sizeof(PALETTEENTRY));
        benchmark::DoNotOptimize(&entries[0]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(MoveEntries);

void Step(benchmark::State& state, int16_t effect, int16_t shifted) {
    PaletteCycler* cycler = StartCycler(effect, shifted);
    if (cycler == nullptr) {
        state.SkipWithError("no cycler");
        return;
    }
    for (auto _ : state) AdvanceCycler(cycler);
    DestroyPaletteCycler(cycler);
}
BENCHMARK_CAPTURE(Step, Bugify_rotation, 0, 1);
BENCHMARK_CAPTURE(Step, Smooth_unshifted, 2, 0);
BENCHMARK_CAPTURE(Step, Smooth_shifted, 2, 1);
BENCHMARK_CAPTURE(Step, Striped_shifted, 1, 1);

void PlateauWithSpikes(benchmark::State& state) {
    PaletteCycler cycler{};
    cycler.spiky = 1;
    uint32_t seed = 1;
    for (auto _ : state) {
        srand(seed++);
        FillPlateauWave();
        AddWaveSpikes(&cycler);
        benchmark::DoNotOptimize(ActiveWave.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PlateauWithSpikes);

// Regenerations as a saver meets them: each from a new seed with the Random effect.
void Regeneration(benchmark::State& state) {
    PaletteCycler* cycler = StartCycler(4, 1);
    if (cycler == nullptr) {
        state.SkipWithError("no cycler");
        return;
    }
    uint32_t seed = 1;
    for (auto _ : state) {
        srand(seed++);
        SetCyclerEffect(cycler, -1);
        RegenerateCycler(cycler);
    }
    DestroyPaletteCycler(cycler);
}
BENCHMARK(Regeneration);

}  // namespace

BENCHMARK_MAIN();
