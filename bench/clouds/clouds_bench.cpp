// The Plasma saver's costs: regions per second of the subdivision alone, the worst timer tick
// at 1920 x 1080 and 3840 x 2160 (five steps of 512 regions and a full-picture show) and its
// parts.
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "../screen_fill.h"
#include "core/layer.h"
#include "host/headless/headless_host.h"
#include "plasma.h"
#include "shell/shell.h"

namespace {

void StartScreen(int16_t width, int16_t height) {
    zarvo::host::InstallHeadless({.width = width, .height = height, .startTick = 1000});
    zarvo::ResetPlatform();
    drawWindow = GetDesktopWindow();
    saverDC = GetDC(drawWindow);
    clientWidth = width;
    clientHeight = height;
    roughness = 50;
    imageDuration = 30;
    paletteDuration = 15;
    animationSpeed = 30;
    StartPlasmaImage();
}

void StopScreen() {
    SaverStop();
    zarvo::ResetPlatform();
}

// Whole pictures, subdivision only: the stack is worked off without steps, shows or the cycler.
void Subdivision(benchmark::State& state) {
    const auto width = static_cast<int16_t>(state.range(0));
    const auto height = static_cast<int16_t>(state.range(1));
    StartScreen(width, height);
    int64_t regions = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::memset(plasmaImage.pixels, 0, plasmaImage.stride * (static_cast<uint32_t>(height) + 3));
        regionStack.count = 0;
        PushRegion(0, 0, width, height);
        state.ResumeTiming();
        while (regionStack.count > 0) {
            const Region region = PopRegion();
            ++regions;
            if (region.x1 - region.x0 <= 1 && region.y1 - region.y0 <= 1) continue;
            SubdivideRegion(region.x0, region.y0, region.x1, region.y1);
        }
    }
    state.counters["regions/s"] = benchmark::Counter(static_cast<double>(regions), benchmark::Counter::kIsRate);
    StopScreen();
}
BENCHMARK(Subdivision)->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// Ticks of five steps while a picture of the benchmark's size is computed, each followed by that
// many shows of it. A picture that completes is started again outside the timing.
void StepsAndShows(benchmark::State& state, int shows) {
    StartScreen(static_cast<int16_t>(state.range(0)), static_cast<int16_t>(state.range(1)));
    firstImageDone = 1;
    imageDeadline = 0xFFFFFFFFu;  // no picture falls due inside the loop
    for (auto _ : state) {
        if (regionStack.count == 0) {
            state.PauseTiming();
            StartPlasmaImage();
            state.ResumeTiming();
        }
        for (int step = 0; step < 5; ++step) SaverStep();
        for (int show = 0; show < shows; ++show) ShowPlasmaImage();
    }
    StopScreen();
}

// One timer tick while a later picture is computed, plus the show of a complete picture.
void WorstTick(benchmark::State& state) { StepsAndShows(state, 1); }
BENCHMARK(WorstTick)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

// The tick in which the first picture completes shows it up to three times: the partial show,
// the show on completion and the one for its deadline, which has passed.
void FirstPictureCompletionTick(benchmark::State& state) { StepsAndShows(state, 3); }
BENCHMARK(FirstPictureCompletionTick)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

// Its parts: the show alone, and five steps alone.
void Show(benchmark::State& state) {
    StartScreen(static_cast<int16_t>(state.range(0)), static_cast<int16_t>(state.range(1)));
    for (auto _ : state) ShowPlasmaImage();
    StopScreen();
}
BENCHMARK(Show)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

// The anchor for the show: a plain copy of as many bytes as the screen has pixels.
void MemoryCopy(benchmark::State& state) {
    const size_t bytes = static_cast<size_t>(state.range(0)) * static_cast<size_t>(state.range(1));
    std::vector<uint8_t> from(bytes, 7);
    std::vector<uint8_t> to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(MemoryCopy)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

void FiveSteps(benchmark::State& state) { StepsAndShows(state, 0); }
BENCHMARK(FiveSteps)->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

// The step that starts a new 3840 x 2160 picture: the buffer is cleared and the cycler
// regenerated.
void NewPictureStep(benchmark::State& state) {
    StartScreen(3840, 2160);
    firstImageDone = 1;
    for (auto _ : state) {
        imageExpired = 1;
        SaverStep();
    }
    StopScreen();
}
BENCHMARK(NewPictureStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScreenFill)->Apply(ScreenFillSizes);

}  // namespace

BENCHMARK_MAIN();
