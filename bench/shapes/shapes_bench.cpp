// The Polygon saver's worst case: 100 vertices (mode 4 from Vertices 99), speed 100, mirrored
// and outlined, so that every step draws four polygons of 100 vertices spread over the screen.
//
// BM_ShapesTick is one timer tick (five steps), with the virtual clock moving 55 ms per tick as
// the platform's timer does, so that the cycler steps and regenerates as in a real run;
// BM_ShapesTick_NoVertices is the same tick with nothing to draw. The others split off the
// platform's share: DrawPolygonSet (four Polygon calls) on the same polygon
// with only its fill (null pen), only its outline (hollow brush) or both, and the platform's
// fastest fill of the whole screen (ScreenFill). "covered" is the fraction of the screen that one
// drawing of the polygon fills: 20 x covered x the ScreenFill time is what the fills of one tick
// cost at the speed of a plain memory fill.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "../screen_fill.h"
#include "core/layer.h"
#include "gdi/raster.h"
#include "host/headless/headless_host.h"
#include "resources.h"
#include "shapes.h"
#include "shell/shell.h"
#include "zarvo/platform.h"

namespace {

constexpr uint32_t kStartTick = 1000;
constexpr uint32_t kTickMs = 55;

// A headless screen of the benchmark's size with the saver's device set up on it.
zarvo::host::HeadlessHost& SetUpScreen(benchmark::State& state) {
    const auto width = static_cast<int16_t>(state.range(0));
    const auto height = static_cast<int16_t>(state.range(1));
    auto& host = zarvo::host::InstallHeadless({.width = width, .height = height, .startTick = kStartTick});
    zarvo::ResetPlatform();
    hInstance = zarvo::CreateInstance(shapesProgram);
    drawWindow = GetDesktopWindow();
    saverDC = GetDC(drawWindow);
    clientWidth = width;
    clientHeight = height;
    return host;
}

// Starts polygons from successive seeds until one has 100 vertices, is mirrored and has the
// wanted outline, then lets its vertices wander from their start for 200 steps.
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
        if (vertexCount == kMaxVertices && mirrored && bordered == wantBordered) {
            for (int32_t i = 0; i < 200; ++i) SaverStep();
            return true;
        }
    }
    return false;
}

// The fraction of the screen that one drawing of the polygon fills.
double Coverage(zarvo::host::HeadlessHost& host) {
    ClearSaverScreen();
    SelectObject(saverDC, GetStockObject(NULL_PEN));
    SelectObject(saverDC, GetStockObject(WHITE_BRUSH));
    Polygon(saverDC, vertexPoints, vertexCount);
    double covered = 0;
    host.OnFrame([&covered](const zarvo::host::Frame& frame) {
        uint64_t count = 0;
        for (int32_t y = 0; y < frame.height; ++y) {
            for (int32_t x = 0; x < frame.width; ++x)
                count += frame.pixels8[static_cast<size_t>(y) * frame.stride + x] != 0;
        }
        covered = static_cast<double>(count) / (static_cast<double>(frame.width) * frame.height);
    });
    zarvo::gdi::PresentIfDirty();
    host.OnFrame(nullptr);
    return covered;
}

void TearDownScreen() {
    SaverStop();
    zarvo::ResetPlatform();
}

void ShapesTick(benchmark::State& state, int16_t bordered) {
    auto& host = SetUpScreen(state);
    if (!StartWorstPolygon(bordered)) {
        state.SkipWithError("no seed gives the worst-case polygon");
        return;
    }
    uint32_t now = kStartTick;
    for (auto _ : state) {
        now += kTickMs;
        host.SetNow(now);
        restartDeadline = now + kPolygonLifetimeMs;  // keep this polygon: a restart is no tick
        for (int32_t step = 0; step < 5; ++step) SaverStep();
        zarvo::gdi::DrawQueued();  // as presenting the tick's frame does
    }
    state.SetLabel(bordered ? "mirrored, black outline" : "mirrored, outline in the fill colour");
    TearDownScreen();
}

// The saver's own share of a tick: the same five steps (cycler, pens, brushes, motion) with
// Vertices 100 outside mode 4, which gives a polygon of no vertices.
void BM_ShapesTick_NoVertices(benchmark::State& state) {
    auto& host = SetUpScreen(state);
    storedVertices = 100;
    storedType = 2;
    storedTweak = 1;
    SaverStart();
    uint32_t now = kStartTick;
    for (auto _ : state) {
        now += kTickMs;
        host.SetNow(now);
        restartDeadline = now + kPolygonLifetimeMs;
        for (int32_t step = 0; step < 5; ++step) SaverStep();
    }
    TearDownScreen();
}

void PolygonSet(benchmark::State& state, int16_t pen, int16_t brush) {
    auto& host = SetUpScreen(state);
    if (!StartWorstPolygon(1)) {
        state.SkipWithError("no seed gives the worst-case polygon");
        return;
    }
    state.counters["covered"] = Coverage(host);
    SelectObject(saverDC, GetStockObject(pen));
    SelectObject(saverDC, GetStockObject(brush));
    for (auto _ : state) {
        DrawPolygonSet();
        zarvo::gdi::DrawQueued();
    }
    SelectObject(saverDC, GetStockObject(BLACK_PEN));
    SelectObject(saverDC, GetStockObject(BLACK_BRUSH));
    TearDownScreen();
}

void BM_ShapesTick(benchmark::State& state) { ShapesTick(state, 1); }
void BM_ShapesTick_OwnPen(benchmark::State& state) { ShapesTick(state, 0); }
void BM_PolygonSet_FillOnly(benchmark::State& state) { PolygonSet(state, NULL_PEN, WHITE_BRUSH); }
void BM_PolygonSet_OutlineOnly(benchmark::State& state) { PolygonSet(state, BLACK_PEN, NULL_BRUSH); }
void BM_PolygonSet_FillAndOutline(benchmark::State& state) { PolygonSet(state, BLACK_PEN, WHITE_BRUSH); }

void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({640, 480})->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_ShapesTick)->Apply(Sizes);
BENCHMARK(BM_ShapesTick_OwnPen)->Apply(Sizes);
// A screen beyond most last-level caches (33 MB): the size at which the draw queue's bands pay.
BENCHMARK(BM_ShapesTick)->Args({7680, 4320})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShapesTick_NoVertices)->Args({3840, 2160})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PolygonSet_FillOnly)->Apply(Sizes);
BENCHMARK(BM_PolygonSet_OutlineOnly)->Apply(Sizes);
BENCHMARK(BM_PolygonSet_FillAndOutline)->Apply(Sizes);
BENCHMARK(ScreenFill)->Apply(ScreenFillSizes);

}  // namespace

BENCHMARK_MAIN();
