// One presented picture of the headless host, as its frame callback and frame stream take it.
#pragma once

#include <cstdint>
#include <span>

namespace zarvo::host {

// One presented picture, as the headless host hands it to its frame callback and frame stream.
// On the palette and 16-colour devices pixels8 holds one system-palette index per pixel and
// palette the 256 system entries as R, G, B bytes; rgb32 is their conversion (0x00RRGGBB per
// pixel) when the callback asked for it. On the true-colour device pixels8 is empty and rgb32
// holds the picture. Rows are stride elements apart.
struct Frame {
    uint32_t tick;
    int32_t width;
    int32_t height;
    int32_t stride;
    std::span<const uint8_t> pixels8;
    std::span<const uint8_t, 768> palette;
    std::span<const uint32_t> rgb32;
};

}  // namespace zarvo::host
