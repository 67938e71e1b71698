// Comparing whole pictures in tests. When two differ, the result names how many pixels differ
// and the first of them, and writes NAME-actual.png, NAME-expected.png and NAME-difference.png
// (the expected picture dimmed, the differing pixels red) to $ZARVO_TEST_PICTURES, else to
// test-pictures/ in the current folder, so that a failure can be looked at.
//
//     EXPECT_TRUE(SamePicture("after-rotation", width, height, Screen().pixels8, before));
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace test_pictures {

// The colours of 8-bit values in the written PNGs: 0x00RRGGBB for each value.
using Palette = std::array<uint32_t, 256>;
// Value v as gray v: black 0 and white 255, as on the palette device.
const Palette& GrayRamp();

// width x height pixels of 8-bit values (system indices, masks), drawn with palette in the PNGs.
testing::AssertionResult SamePicture(const std::string& name, int32_t width, int32_t height,
                                     std::span<const uint8_t> actual, std::span<const uint8_t> expected,
                                     const Palette& palette = GrayRamp());
// width x height pixels of 0x00RRGGBB.
testing::AssertionResult SamePicture(const std::string& name, int32_t width, int32_t height,
                                     std::span<const uint32_t> actual, std::span<const uint32_t> expected);

// Writes width x height pixels of 0x00RRGGBB to a PNG file; false when it cannot.
bool WritePng(const std::string& path, int32_t width, int32_t height, std::span<const uint32_t> rgb);
// Reads a PNG file (of any colour type, 8 bits a channel at most, alpha ignored) into pixels of
// 0x00RRGGBB; false when it cannot.
bool ReadPng(const std::string& path, int32_t& width, int32_t& height, std::vector<uint32_t>& rgb);

// Compares width x height pixels of 0x00RRGGBB with the golden picture at path, a PNG committed
// with the tests; with ZARVO_UPDATE_GOLDEN=1 in the environment it writes the golden instead.
testing::AssertionResult SameAsGolden(const std::string& path, int32_t width, int32_t height,
                                      std::span<const uint32_t> actual);

}  // namespace test_pictures
