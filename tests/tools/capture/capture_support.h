// What the capture tool's tests need around it: running a program and reading back what it
// wrote (the headless host's frame stream, a GIF through giflib, a PNG through libpng).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace capture_test {

struct Finished {
    bool exited = false;
    int code = -1;
    int signal = 0;
    std::string output;  // standard output and error together
};

// Runs argv with this process's environment changed by changes (a value replaces or adds the
// variable, nullopt removes it) and waits for it.
Finished Run(const std::vector<std::string>& argv,
             const std::map<std::string, std::optional<std::string>>& changes = {});

struct Picture {
    uint32_t tick = 0;     // frame stream only
    uint16_t delayCs = 0;  // GIF only
    int transparent = -1;  // GIF only: the index that draws nothing, or -1
    int32_t width = 0;
    int32_t height = 0;
    std::array<uint8_t, 768> palette{};
    std::vector<uint8_t> pixels;
};

// Every frame of a ZARVO_FRAMES file.
std::vector<Picture> ReadFrameStream(const std::string& path);

struct Gif {
    int32_t width = 0;
    int32_t height = 0;
    bool loopsForever = false;
    std::vector<Picture> frames;  // each with its local colour table as palette
};
// Empty when giflib cannot read the file.
std::optional<Gif> ReadGif(const std::string& path);

// Empty when libpng cannot read the file or it is not an 8-bit palette PNG.
std::optional<Picture> ReadPalettePng(const std::string& path);

std::string ReadBytes(const std::string& path);

}  // namespace capture_test
