// A seeded random driver for the fuzz targets: it runs every file of the corpus, then inputs
// made from them by random mutations, for a bounded time or number of runs. The targets have
// libFuzzer's entry point, so they link as they are with clang's -fsanitize=fuzzer too; this
// driver needs no more than the compiler that builds the project, and a run is repeated exactly
// by giving its seed again.
//
//   fuzz_NAME [--seconds S] [--runs N] [--seed X] [--max-size BYTES] [--dict FILE] CORPUS...
//
// CORPUS names files or folders of files. Before each run the input goes to the file named by
// $ZARVO_FUZZ_LAST (when set), so that the input of a crash or hang can be looked at and run
// again as a corpus file. An input that runs for more than ten seconds ends the driver as a hang.
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Bytes = std::vector<uint8_t>;

constexpr unsigned kHangSeconds = 10;
constexpr size_t kPoolSize = 64;  // recent inputs that later mutations build on

struct Options {
    double seconds = 10;
    uint64_t runs = 0;  // 0: no limit but the time
    uint64_t seed = 1;
    size_t maxSize = 4096;
    std::string dictionary;
    std::vector<std::string> corpus;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--seconds" && hasValue) {
            options.seconds = std::strtod(argv[++i], nullptr);
        } else if (argument == "--runs" && hasValue) {
            options.runs = std::strtoull(argv[++i], nullptr, 10);
        } else if (argument == "--seed" && hasValue) {
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (argument == "--max-size" && hasValue) {
            options.maxSize = std::strtoull(argv[++i], nullptr, 10);
        } else if (argument == "--dict" && hasValue) {
            options.dictionary = argv[++i];
        } else if (!argument.starts_with("--")) {
            options.corpus.push_back(argument);
        } else {
            return false;
        }
    }
    return !options.corpus.empty() && options.maxSize > 0;
}

Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<Bytes> ReadCorpus(const std::vector<std::string>& names) {
    std::vector<std::filesystem::path> files;
    for (const std::string& name : names) {
        if (std::filesystem::is_directory(name)) {
            for (const auto& entry : std::filesystem::directory_iterator(name)) {
                if (entry.is_regular_file()) files.push_back(entry.path());
            }
        } else {
            files.emplace_back(name);
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<Bytes> corpus;
    for (const auto& file : files) corpus.push_back(ReadBytes(file));
    return corpus;
}

// Dictionary lines as libFuzzer writes them: "token", with \\, \" and \xNN escapes; lines that
// do not start with a quote (comments, blank lines) are skipped.
std::vector<Bytes> ReadDictionary(const std::string& path) {
    std::vector<Bytes> tokens;
    if (path.empty()) return tokens;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const size_t open = line.find('"');
        const size_t close = line.rfind('"');
        if (open != 0 || close <= open) continue;
        Bytes token;
        for (size_t i = open + 1; i < close; ++i) {
            if (line[i] == '\\' && i + 1 < close) {
                if (line[i + 1] == 'x' && i + 3 < close) {
                    token.push_back(static_cast<uint8_t>(std::stoul(line.substr(i + 2, 2), nullptr, 16)));
                    i += 3;
                } else {
                    token.push_back(static_cast<uint8_t>(line[++i]));
                }
            } else {
                token.push_back(static_cast<uint8_t>(line[i]));
            }
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

class Mutator {
public:
    Mutator(uint64_t seed, std::vector<Bytes> dictionary, size_t maxSize)
        : random_(seed), dictionary_(std::move(dictionary)), maxSize_(maxSize) {}

    // One to four random changes of input.
    Bytes Mutate(Bytes input) {
        const uint32_t changes = Below(4) + 1;
        for (uint32_t i = 0; i < changes; ++i) Change(input);
        if (input.size() > maxSize_) input.resize(maxSize_);
        return input;
    }

    uint32_t Below(size_t bound) { return bound == 0 ? 0 : static_cast<uint32_t>(random_() % bound); }

private:
    void Change(Bytes& input) {
        const size_t at = Below(input.size() + 1);
        switch (Below(7)) {
            case 0:  // flip a bit
                if (!input.empty()) input[Below(input.size())] ^= static_cast<uint8_t>(1u << Below(8));
                break;
            case 1:  // a random byte
                input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint8_t>(Below(256)));
                break;
            case 2: {  // cut a range
                const size_t length = std::min<size_t>(Below(32) + 1, input.size() - std::min(at, input.size()));
                input.erase(input.begin() + static_cast<std::ptrdiff_t>(at),
                            input.begin() + static_cast<std::ptrdiff_t>(at + length));
                break;
            }
            case 3: {  // repeat a range
                if (input.empty()) break;
                const size_t from = Below(input.size());
                const size_t length = std::min<size_t>(Below(64) + 1, input.size() - from);
                const Bytes copy(input.begin() + static_cast<std::ptrdiff_t>(from),
                                 input.begin() + static_cast<std::ptrdiff_t>(from + length));
                input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), copy.begin(), copy.end());
                break;
            }
            case 4:
            case 5: {  // a dictionary token, or one in place of a run of digits
                if (dictionary_.empty()) break;
                const Bytes& token = dictionary_[Below(dictionary_.size())];
                size_t end = at;
                if (Below(2) == 0) {
                    while (end < input.size() && input[end] >= '0' && input[end] <= '9') ++end;
                }
                input.erase(input.begin() + static_cast<std::ptrdiff_t>(at),
                            input.begin() + static_cast<std::ptrdiff_t>(end));
                input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), token.begin(), token.end());
                break;
            }
            default:  // cut the end off
                input.resize(at);
                break;
        }
    }

    std::mt19937_64 random_;
    std::vector<Bytes> dictionary_;
    size_t maxSize_;
};

const char* lastPath = nullptr;

void SaveLast(const Bytes& input) {
    if (lastPath == nullptr) return;
    std::ofstream out(lastPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
}

void OnHang(int) {
    static const char said[] = "fuzz: an input ran for more than ten seconds (a hang)\n";
    const ssize_t ignored = write(2, said, sizeof said - 1);
    (void)ignored;
    _exit(3);
}

void Run(const Bytes& input) {
    alarm(kHangSeconds);
    LLVMFuzzerTestOneInput(input.data(), input.size());
    alarm(0);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s [--seconds S] [--runs N] [--seed X] [--max-size BYTES] [--dict FILE] CORPUS...\n",
                     argv[0]);
        return 2;
    }
    lastPath = std::getenv("ZARVO_FUZZ_LAST");
    std::signal(SIGALRM, OnHang);
    const std::vector<Bytes> corpus = ReadCorpus(options.corpus);
    if (corpus.empty()) {
        std::fprintf(stderr, "%s: the corpus is empty\n", argv[0]);
        return 2;
    }

    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    uint64_t runs = 0;
    for (const Bytes& input : corpus) {
        SaveLast(input);
        Run(input);
        ++runs;
    }

    Mutator mutator(options.seed, ReadDictionary(options.dictionary), options.maxSize);
    std::vector<Bytes> pool = corpus;
    while ((options.runs == 0 || runs < options.runs) && elapsed() < options.seconds) {
        // Half the time from the corpus, else from a recent input, so that changes add up.
        const Bytes& base = mutator.Below(2) == 0 ? corpus[mutator.Below(corpus.size())]
                                                  : pool[mutator.Below(pool.size())];
        Bytes input = mutator.Mutate(base);
        SaveLast(input);
        Run(input);
        ++runs;
        if (pool.size() < kPoolSize) {
            pool.push_back(std::move(input));
        } else {
            pool[mutator.Below(pool.size())] = std::move(input);
        }
    }
    std::printf("%s: %llu runs in %.1f s (%zu corpus files, seed %llu), no failure\n",
                std::filesystem::path(argv[0]).filename().c_str(), static_cast<unsigned long long>(runs), elapsed(),
                corpus.size(), static_cast<unsigned long long>(options.seed));
    return 0;
}
