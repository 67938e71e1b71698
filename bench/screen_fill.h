// One full-screen fill (PatBlt of the desktop with WHITENESS) on the palette device at the
// benchmark's size: the unit that a saver's tick is measured in. Every saver's benchmark
// executable registers it, so that bench/run divides each tick by the fill of its size measured
// in the same run of the same executable.
//
//     BENCHMARK(ScreenFill)->Apply(ScreenFillSizes);
#pragma once

#include <benchmark/benchmark.h>

#include "core/layer.h"
#include "gdi/raster.h"
#include "host/headless/headless_host.h"
#include "win/windows.h"
#include "zarvo/platform.h"

inline void ScreenFill(benchmark::State& state) {
    const auto width = static_cast<int16_t>(state.range(0)), height = static_cast<int16_t>(state.range(1));
    zarvo::host::InstallHeadless({.width = width, .height = height});
    zarvo::ResetPlatform();
    HWND desktop = GetDesktopWindow();
    HDC dc = GetDC(desktop);
    for (auto _ : state) {
        PatBlt(dc, 0, 0, width, height, WHITENESS);
        zarvo::gdi::DrawQueued();
    }
    ReleaseDC(desktop, dc);
    zarvo::ResetPlatform();
}

inline void ScreenFillSizes(benchmark::internal::Benchmark* b) {
    b->Args({640, 480})->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);
}
