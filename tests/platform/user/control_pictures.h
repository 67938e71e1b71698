// Pictures of controls as text: one character per pixel of the screen, by the static colour it
// shows, compared with a golden file of tests/platform/user/golden/. ZARVO_UPDATE_GOLDEN=1
// rewrites the file; a difference also writes actual, expected and difference PNGs.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gdi/colour.h"
#include "gdi/state.h"
#include "pictures.h"

namespace user_test {

// '.' white, '#' black, '-' light grey, '=' dark grey, 'b' the highlight's navy, '?' anything else.
inline char ArtOf(uint8_t index) {
    const PALETTEENTRY e = zarvo::gdi::StaticColour(index);
    const COLORREF c = RGB(e.peRed, e.peGreen, e.peBlue);
    if (c == RGB(255, 255, 255)) return '.';
    if (c == RGB(0, 0, 0)) return '#';
    if (c == RGB(192, 192, 192)) return '-';
    if (c == RGB(128, 128, 128)) return '=';
    if (c == RGB(0, 0, 128)) return 'b';
    return '?';
}

// The screen's pixels in the rectangle, one text line per row.
inline std::string ScreenArt(int32_t left, int32_t top, int32_t width, int32_t height) {
    const auto& screen = zarvo::gdi::TheScreen();
    std::string art;
    for (int32_t y = top; y < top + height; ++y) {
        for (int32_t x = left; x < left + width; ++x)
            art += ArtOf(screen.pixels8[static_cast<size_t>(y * screen.width + x)]);
        art += '\n';
    }
    return art;
}

inline testing::AssertionResult SameAsGolden(const std::string& name, const std::string& art, int32_t width) {
    const std::string path = std::string(ZARVO_GOLDEN_DIR) + "/" + name + ".txt";
    if (const char* update = std::getenv("ZARVO_UPDATE_GOLDEN"); update != nullptr && *update == '1') {
        std::ofstream(path) << art;
    }
    std::stringstream golden;
    golden << std::ifstream(path).rdbuf();
    const std::string expected = golden.str();
    if (expected.size() != art.size()) {
        return testing::AssertionFailure()
               << path << " has " << expected.size() << " characters, the picture " << art.size();
    }
    auto value = [](char c) -> uint8_t {
        switch (c) {
            case '.': return 255;
            case '#': return 0;
            case '-': return 192;
            case '=': return 128;
            case 'b': return 64;
            default: return 32;
        }
    };
    std::vector<uint8_t> want, got;
    for (size_t i = 0; i < art.size(); ++i) {
        if (art[i] == '\n') continue;
        got.push_back(value(art[i]));
        want.push_back(value(expected[i]));
    }
    const auto height = static_cast<int32_t>(got.size()) / width;
    return test_pictures::SamePicture(name, width, height, got, want);
}

}  // namespace user_test
