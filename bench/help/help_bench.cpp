// Parsing a help file of many short topics, up to the largest file that is read (1 MiB, some
// 80,000 topics). The time per byte should stay flat as the file grows: parsing is linear in
// its topics, and the largest file parses in well under 50 ms.
#include <string>

#include <benchmark/benchmark.h>

#include "user/help/help_file.h"

namespace {

namespace help = zarvo::user::help;

// Topics of one short line each, numbered from 1, as many as fit in bytes.
std::string ManyTopics(size_t bytes) {
    std::string text;
    for (uint32_t context = 1;; ++context) {
        const std::string topic = "@topic " + std::to_string(context) + " T\nword\n";
        if (text.size() + topic.size() > bytes) return text;
        text += topic;
    }
}

void ParseManyTopics(benchmark::State& state) {
    const std::string text = ManyTopics(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        const help::ParseResult parsed = help::ParseHelpFile(text);
        if (!parsed.file) state.SkipWithError("the file did not parse");
        benchmark::DoNotOptimize(parsed.file->topics.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(ParseManyTopics)->RangeMultiplier(8)->Range(16 << 10, help::kMaxHelpFileSize)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
