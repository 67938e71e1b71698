// Text as a dialog draws it, on the palette device: the labels of a setup dialog laid out and
// drawn with DrawText in 8-point "MS Sans Serif" (glyphs cached after the first), the measuring
// that a dialog manager does, and a help topic of 8 KB wrapped into a 400-pixel window. A whole
// dialog's text, and a topic's layout, should take well under a millisecond, so painting never
// delays a saver's frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "core/layer.h"
#include "host/headless/headless_host.h"
#include "win/windows.h"
#include "zarvo/platform.h"

namespace {

constexpr const char* kLabels[] = {
    "Cyclic Setup",
    "&Speed:",
    "Slow",
    "Fast",
    "&Tail length:",
    "Short",
    "Long",
    "&Cyclics:",
    "Few",
    "Many",
    "&Pen width:",
    "Thin",
    "Wide",
    "&Mirrored",
    "&Effect:",
    "&Shifted colours",
    "Password protected",
    "&Set Password...",
    "OK",
    "Cancel",
    "&Help",
};

HDC DialogDc(HFONT& font) {
    zarvo::host::InstallHeadless({.width = 640, .height = 480});
    zarvo::ResetPlatform();
    HDC dc = GetDC(GetDesktopWindow());
    font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    SelectObject(dc, font);
    return dc;
}

void Release(HDC dc, HFONT font) {
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
    ReleaseDC(GetDesktopWindow(), dc);
}

void BM_DialogLabels(benchmark::State& state) {
    HFONT font = 0;
    HDC dc = DialogDc(font);
    SetBkMode(dc, TRANSPARENT);
    for (auto _ : state) {
        int16_t y = 10;
        for (const char* label : kLabels) {
            RECT rect{20, y, 300, static_cast<int16_t>(y + 13)};
            DrawText(dc, label, -1, &rect, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
            y = static_cast<int16_t>(y + 20);
        }
        benchmark::ClobberMemory();
    }
    Release(dc, font);
}
BENCHMARK(BM_DialogLabels)->Unit(benchmark::kMicrosecond);

void BM_DialogBaseUnits(benchmark::State& state) {
    HFONT font = 0;
    HDC dc = DialogDc(font);
    for (auto _ : state) {
        TEXTMETRIC metrics;
        GetTextMetrics(dc, &metrics);
        DWORD extent = GetTextExtent(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52);
        benchmark::DoNotOptimize(extent);
        benchmark::DoNotOptimize(metrics);
    }
    Release(dc, font);
}
BENCHMARK(BM_DialogBaseUnits)->Unit(benchmark::kMicrosecond);

void BM_WrapHelpTopic(benchmark::State& state) {
    HFONT font = 0;
    HDC dc = DialogDc(font);
    std::string topic;
    while (topic.size() < 8192)
        topic += "The saver draws with the entries of one animated palette, so the colours flow. ";
    for (auto _ : state) {
        RECT rect{0, 0, 400, 0};
        benchmark::DoNotOptimize(DrawText(dc, topic.c_str(), -1, &rect, DT_WORDBREAK | DT_CALCRECT));
    }
    Release(dc, font);
}
BENCHMARK(BM_WrapHelpTopic)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // The first text of a process finds its face through fontconfig and measures it: once.
    const auto start = std::chrono::steady_clock::now();
    HFONT font = 0;
    HDC dc = DialogDc(font);
    RECT rect{0, 0, 200, 20};
    DrawText(dc, "OK", -1, &rect, DT_LEFT);
    const std::chrono::duration<double, std::milli> first = std::chrono::steady_clock::now() - start;
    Release(dc, font);
    std::fprintf(stderr, "first text of the process: %.1f ms\n", first.count());

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
