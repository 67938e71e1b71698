// The presenter's conversion of one frame against a memory copy of its 32-bit output and a
// write-only fill of it. Each run prints the ratios measured in the same run as counters:
// "x_memcpy" and "x_fill" (lower is better). BM_ConvertFrame runs the kernel the presenter gets;
// BM_ConvertFrame_Kernel forces each of the others, to check the choice.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gdi/convert.h"

namespace {

using Clock = std::chrono::steady_clock;

struct FrameBuffers {
    int32_t width, height;
    std::vector<uint8_t> indices;
    std::vector<uint32_t> table, out, copySource;

    FrameBuffers(int32_t w, int32_t h)
        : width(w), height(h), indices(static_cast<size_t>(w) * h), table(256), out(static_cast<size_t>(w) * h),
          copySource(static_cast<size_t>(w) * h, 0x00123456) {
        uint32_t state = 1;
        for (uint8_t& v : indices) {
            state = state * 214013u + 2531011u;
            v = static_cast<uint8_t>(state >> 16);
        }
        for (uint32_t i = 0; i < 256; ++i) table[i] = i * 0x010101u;
    }
};

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// The best of a few repetitions of f, in seconds.
template <typename F>
double Best(F&& f, int32_t repetitions) {
    double best = 1e30;
    for (int32_t i = 0; i < repetitions; ++i) {
        const auto start = Clock::now();
        f();
        best = std::min(best, Seconds(start));
    }
    return best;
}

void ConvertFrame(benchmark::State& state, zarvo::gdi::ConvertKernel kernel) {
    FrameBuffers f(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    const size_t bytes = f.out.size() * sizeof(uint32_t);
    auto convert = [&] {
        zarvo::gdi::ConvertIndexed(f.indices.data(), f.width, f.out.data(), f.width, f.width, f.height, f.table.data(),
                                   kernel);
        benchmark::DoNotOptimize(f.out.data());
        benchmark::ClobberMemory();
    };
    auto copy = [&] {
        std::memcpy(f.out.data(), f.copySource.data(), bytes);
        benchmark::DoNotOptimize(f.out.data());
        benchmark::ClobberMemory();
    };
    auto fill = [&] {
        std::memset(f.out.data(), 0x5A, bytes);
        benchmark::DoNotOptimize(f.out.data());
        benchmark::ClobberMemory();
    };
    double convertBest = 1e30, copyBest = 1e30, fillBest = 1e30;
    for (auto _ : state) {
        // Interleaved, so that the three see the same machine.
        convertBest = std::min(convertBest, Best(convert, 3));
        state.PauseTiming();
        copyBest = std::min(copyBest, Best(copy, 3));
        fillBest = std::min(fillBest, Best(fill, 3));
        state.ResumeTiming();
    }
    state.counters["x_memcpy"] = convertBest / copyBest;
    state.counters["x_fill"] = convertBest / fillBest;
    state.counters["convert_ms"] = convertBest * 1e3;
    state.counters["memcpy_ms"] = copyBest * 1e3;
    state.counters["fill_ms"] = fillBest * 1e3;
}

void BM_ConvertFrame(benchmark::State& state) {
    state.counters["streaming_from_mb"] = static_cast<double>(zarvo::gdi::StreamingBytes()) / (1 << 20);
    ConvertFrame(state, zarvo::gdi::ConvertKernel::Chosen);
}
BENCHMARK(BM_ConvertFrame)->Args({3840, 2160})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ConvertFrame_Kernel(benchmark::State& state) {
    const auto kernel = static_cast<zarvo::gdi::ConvertKernel>(state.range(2));
    if (!zarvo::gdi::ConvertKernelAvailable(kernel)) {
        state.SkipWithError("the processor lacks this kernel");
        return;
    }
    constexpr const char* kNames[] = {"chosen", "plain", "sse2", "sse2 streaming", "avx512", "avx512 streaming"};
    state.SetLabel(kNames[state.range(2)]);
    ConvertFrame(state, kernel);
}
BENCHMARK(BM_ConvertFrame_Kernel)
    ->ArgsProduct({{3840}, {2160}, {1, 2, 3, 4, 5}})
    ->ArgsProduct({{1920}, {1080}, {1, 2, 3, 4, 5}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace
