// A frame of palette indices in the colours that video encoders take: yuv420p, with BT.601's
// matrix in its limited range (luma 16 to 235, chroma 16 to 240 about 128), the colours that
// ffmpeg's own conversion of RGB gives by default.
//
//     YuvPalette colours(frame.palette);
//     std::vector<uint8_t> picture(Yuv420Bytes(frame.width, frame.height));
//     ToYuv420(frame, colours, 0, RowPairs(frame.height), picture.data());   // or in bands
//
// The picture is the Y plane (a luma per pixel), then the Cb plane and the Cr plane (one per
// 2x2 block: the mean of the block's four, rounded once). yuv420p needs even sides, so an odd
// side gets one black line more, which takes no part in the blocks' colours.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "frame_reader.h"

namespace zarvo::capture {

// side rounded up to even: the side of the video picture.
constexpr int32_t EvenSide(int32_t side) { return side + (side & 1); }
// The pairs of rows of a picture height rows high (the extra black row of an odd height included).
constexpr int32_t RowPairs(int32_t height) { return EvenSide(height) / 2; }
// The bytes of the yuv420p picture of a width x height frame.
constexpr size_t Yuv420Bytes(int32_t width, int32_t height) {
    const size_t luma = size_t(EvenSide(width)) * size_t(EvenSide(height));
    return luma + luma / 2;
}

// The luma of each palette entry, and its two chroma values with 6 bits of fraction packed as
// Cb << 16 | Cr, so that the four entries of a block add up in one sum.
struct YuvPalette {
    explicit YuvPalette(const std::array<uint8_t, 768>& rgb);
    std::array<uint8_t, 256> luma;
    std::array<uint32_t, 256> chroma;
};

// Writes the rows of row pairs [firstPair, endPair) of frame's picture into picture, a buffer of
// Yuv420Bytes(frame.width, frame.height): the bands of distinct pairs may be written at once.
void ToYuv420(const CapturedFrame& frame, const YuvPalette& colours, int32_t firstPair, int32_t endPair,
              uint8_t* picture);

}  // namespace zarvo::capture
