// A whole run of the program as its main starts it: "/s" on the headless host, drawing until a
// scripted key ends it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/host.h"
#include "nothing_left.h"
#include "private_profile_folder.h"
#include "resources.h"
#include "zarvo/platform.h"

namespace {

struct StreamFrame {
    uint32_t tick;
    std::vector<uint8_t> pixels;
};

uint32_t Read32(const std::vector<char>& bytes, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
}

uint16_t Read16(const std::vector<char>& bytes, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

// Splits the headless host's frame stream: "ZFRM", tick, width, height, 768 palette bytes, pixels.
std::vector<StreamFrame> ReadFrames(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<StreamFrame> frames;
    size_t at = 0;
    while (at + 12 + 768 <= bytes.size() && std::string(&bytes[at], 4) == "ZFRM") {
        StreamFrame frame;
        frame.tick = Read32(bytes, at + 4);
        size_t size = static_cast<size_t>(Read16(bytes, at + 8)) * Read16(bytes, at + 10);
        at += 12 + 768;
        if (at + size > bytes.size()) break;
        frame.pixels.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                            bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
        frames.push_back(std::move(frame));
    }
    return frames;
}

bool ShowsTheAnimatedPalette(const StreamFrame& frame) {
    for (uint8_t entry : frame.pixels) {
        if (entry >= 10 && entry <= 244) return true;
    }
    return false;
}

// The variables of the headless host that a run takes from its environment, set for the life
// of the object and unset afterwards. The host that an earlier test installed (with its frame
// callback into that test's fixture) is taken away, so that the run makes its own from them.
class HeadlessEnvironment {
public:
    explicit HeadlessEnvironment(const std::vector<std::pair<const char*, std::string>>& variables) {
        zarvo::host::Install(nullptr);
        for (const auto& [name, value] : variables) {
            setenv(name, value.c_str(), 1);
            names_.push_back(name);
        }
    }
    ~HeadlessEnvironment() {
        for (const char* name : names_) unsetenv(name);
        zarvo::host::Install(nullptr);
    }
    HeadlessEnvironment(const HeadlessEnvironment&) = delete;
    HeadlessEnvironment& operator=(const HeadlessEnvironment&) = delete;

private:
    std::vector<const char*> names_;
};

TEST(ShapesRun, ASaverRunDrawsUntilAKeyAndEndsWithExitCodeZero) {
    const PrivateProfileFolder folder("shapes-run");
    std::filesystem::create_directories(folder.path());
    const std::filesystem::path framesPath = folder.path() / "frames";
    const HeadlessEnvironment environment({{"ZARVO_SIZE", "320x200"},
                                           {"ZARVO_START_TICK", "1000"},
                                           {"ZARVO_SCRIPT", "4000 key 32"},
                                           {"ZARVO_FRAMES", framesPath.string()}});

    char program[] = "shapes";
    char run[] = "/s";
    char* argv[] = {program, run, nullptr};
    EXPECT_EQ(zarvo::RunProgram(2, argv, shapesProgram), 0);

    std::vector<StreamFrame> frames = ReadFrames(framesPath);
    ASSERT_GE(frames.size(), 2u);
    bool drew = false;
    for (const StreamFrame& frame : frames) {
        if (frame.tick < 4000 && ShowsTheAnimatedPalette(frame)) drew = true;
    }
    EXPECT_TRUE(drew);
    EXPECT_LE(frames.back().tick, 4100u);
    // The run drew at the size its environment gave.
    EXPECT_EQ(frames.front().pixels.size(), 320u * 200u);

    ExpectNothingLeft();
}

}  // namespace
