// Reading a saver's settings from control.ini: the eight lookups of one start, for files from a
// few sections to thousands. The time per byte of file should stay flat as the file grows
// (reading is linear in the file, never quadratic).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "win/kernel.h"

namespace {

const char* const kKeys[] = {"PWProtected", "Effect", "Shifted",   "TailLength",
                             "Spasticity",  "Speed",  "Thickness", "Missing"};

// A profile directory with a control.ini of `sections` filler sections before the saver's own.
std::filesystem::path MakeProfile(int64_t sections) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zarvo-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    setenv("ZARVO_WINDIR", pattern.c_str(), 1);
    std::ofstream out(std::filesystem::path(pattern) / "control.ini", std::ios::binary);
    for (int64_t i = 0; i < sections; ++i) out << "[Filler " << i << "]\r\nValue=" << i << "\r\nName=filler\r\n\r\n";
    out << "[Screen Saver.Cyclic]\r\n";
    for (const char* key : kKeys) out << key << "=12\r\n";
    return pattern;
}

void LoadSaverSettings(benchmark::State& state) {
    const std::filesystem::path directory = MakeProfile(state.range(0));
    const auto bytes = static_cast<int64_t>(std::filesystem::file_size(directory / "control.ini"));
    for (auto _ : state) {
        for (const char* key : kKeys) {
            benchmark::DoNotOptimize(GetPrivateProfileInt("Screen Saver.Cyclic", key, 0, "control.ini"));
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes * 8);
    std::filesystem::remove_all(directory);
}
BENCHMARK(LoadSaverSettings)->RangeMultiplier(8)->Range(8, 8 << 9);

void WriteOneSetting(benchmark::State& state) {
    const std::filesystem::path directory = MakeProfile(state.range(0));
    uint16_t value = 0;
    char text[8];
    for (auto _ : state) {
        wsprintf(text, "%u", value++);
        WritePrivateProfileString("Screen Saver.Cyclic", "Speed", text, "control.ini");
    }
    std::filesystem::remove_all(directory);
}
BENCHMARK(WriteOneSetting)->RangeMultiplier(8)->Range(8, 8 << 6);

}  // namespace

BENCHMARK_MAIN();
