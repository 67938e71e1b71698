// The rasteriser's worst cases at 3840 x 2160 through the API on the palette device: one step
// of the trail saver's widest trail (396 round-ended strokes 140 pixels wide and a few pixels
// long) and a 100-vertex self-intersecting polygon over a quarter of the screen. Each should
// take at most a millisecond.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "core/layer.h"
#include "host/headless/headless_host.h"
#include "win/windows.h"
#include "zarvo/platform.h"

namespace {

HDC ScreenDc(zarvo::host::DeviceKind device) {
    zarvo::host::InstallHeadless({.width = 3840, .height = 2160, .device = device});
    zarvo::ResetPlatform();
    return GetDC(GetDesktopWindow());
}

void BM_WideStrokes(benchmark::State& state) {
    HDC dc = ScreenDc(static_cast<zarvo::host::DeviceKind>(state.range(0)));
    HPEN pen = CreatePen(PS_SOLID, 140, PALETTEINDEX(17));
    SelectObject(dc, pen);
    // 396 points on a ring, each moving a few pixels from where it was.
    std::vector<POINT> from, to;
    for (int32_t k = 0; k < 396; ++k) {
        const double angle = k * 2.0 * 3.14159265358979 / 396.0;
        const auto x = static_cast<int16_t>(1920 + 900 * std::cos(angle)),
                   y = static_cast<int16_t>(1080 + 900 * std::sin(angle));
        from.push_back({x, y});
        to.push_back({static_cast<int16_t>(x + 3 + k % 3), static_cast<int16_t>(y - 2 + k % 5)});
    }
    for (auto _ : state) {
        for (size_t k = 0; k < from.size(); ++k) {
            MoveTo(dc, to[k].x, to[k].y);
            LineTo(dc, from[k].x, from[k].y);
        }
        benchmark::ClobberMemory();
    }
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
    ReleaseDC(GetDesktopWindow(), dc);
}
BENCHMARK(BM_WideStrokes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SelfIntersectingPolygon(benchmark::State& state) {
    HDC dc = ScreenDc(static_cast<zarvo::host::DeviceKind>(state.range(0)));
    HBRUSH brush = CreateSolidBrush(PALETTEINDEX(40));
    SelectObject(dc, brush);
    SelectObject(dc, GetStockObject(NULL_PEN));
    // 100 vertices jumping about a 1920 x 1080 box, the generator of the platform's run-time.
    std::vector<POINT> points;
    uint32_t seed = 1;
    auto next = [&] {
        seed = seed * 214013u + 2531011u;
        return (seed >> 16) & 0x7FFF;
    };
    for (int32_t k = 0; k < 100; ++k) {
        points.push_back({static_cast<int16_t>(960 + next() % 1920), static_cast<int16_t>(540 + next() % 1080)});
    }
    for (auto _ : state) {
        Polygon(dc, points.data(), static_cast<int16_t>(points.size()));
        benchmark::ClobberMemory();
    }
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
    ReleaseDC(GetDesktopWindow(), dc);
}
BENCHMARK(BM_SelfIntersectingPolygon)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
