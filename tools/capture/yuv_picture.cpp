#include "yuv_picture.h"

#include <algorithm>

namespace zarvo::capture {

namespace {

// BT.601's matrix scaled to the limited range (219 steps of luma, 224 of chroma, over 255 of
// each of R, G and B), in fixed point with 15 bits of fraction, so that the luma is the same as
// ffmpeg's own conversion gives to the last step.
constexpr int kFraction = 15;
constexpr int64_t Fixed(double value) {
    return static_cast<int64_t>(value * (1 << kFraction) + (value < 0 ? -0.5 : 0.5));
}
constexpr int64_t kYr = Fixed(0.299 * 219 / 255), kYg = Fixed(0.587 * 219 / 255), kYb = Fixed(0.114 * 219 / 255);
constexpr int64_t kCbR = Fixed(-0.168736 * 224 / 255), kCbG = Fixed(-0.331264 * 224 / 255),
                  kCbB = Fixed(0.5 * 224 / 255);
constexpr int64_t kCrR = Fixed(0.5 * 224 / 255), kCrG = Fixed(-0.418688 * 224 / 255),
                  kCrB = Fixed(-0.081312 * 224 / 255);

// value (kFraction bits of fraction) rounded to fractionBits bits of fraction.
uint32_t Round(int64_t value, int fractionBits) {
    const int shift = kFraction - fractionBits;
    return static_cast<uint32_t>((value + (int64_t{1} << (shift - 1))) >> shift);
}

constexpr uint8_t kBlackLuma = 16;

}  // namespace

YuvPalette::YuvPalette(const std::array<uint8_t, 768>& rgb) : luma{}, chroma{} {
    for (size_t i = 0; i < 256; ++i) {
        const int64_t r = rgb[3 * i], g = rgb[3 * i + 1], b = rgb[3 * i + 2];
        luma[i] = static_cast<uint8_t>(Round((int64_t{16} << kFraction) + kYr * r + kYg * g + kYb * b, 0));
        const uint32_t cb = Round((int64_t{128} << kFraction) + kCbR * r + kCbG * g + kCbB * b, 6);
        const uint32_t cr = Round((int64_t{128} << kFraction) + kCrR * r + kCrG * g + kCrB * b, 6);
        chroma[i] = cb << 16 | cr;
    }
}

void ToYuv420(const CapturedFrame& frame, const YuvPalette& colours, int32_t firstPair, int32_t endPair,
              uint8_t* picture) {
    const int32_t width = frame.width, height = frame.height;
    const size_t lumaWidth = size_t(EvenSide(width)), chromaWidth = lumaWidth / 2;
    const size_t chromaPlane = chromaWidth * size_t(RowPairs(height));
    uint8_t* const cbPlane = picture + lumaWidth * size_t(EvenSide(height));
    uint8_t* const crPlane = cbPlane + chromaPlane;
    const int32_t wholeBlocks = width / 2;
    const uint8_t* const indices = frame.pixels.data();
    for (int32_t pair = firstPair; pair < endPair; ++pair) {
        const int32_t top = 2 * pair;
        // The black row of an odd height: its blocks take the colours of the real row alone.
        const bool single = top + 1 == height;
        const uint8_t* above = indices + size_t(top) * size_t(width);
        const uint8_t* below = single ? above : above + width;
        uint8_t* lumaAbove = picture + size_t(top) * lumaWidth;
        uint8_t* lumaBelow = lumaAbove + lumaWidth;
        uint8_t* cb = cbPlane + size_t(pair) * chromaWidth;
        uint8_t* cr = crPlane + size_t(pair) * chromaWidth;
        for (int32_t block = 0; block < wholeBlocks; ++block) {
            const uint8_t a = above[2 * block], b = above[2 * block + 1];
            const uint8_t c = below[2 * block], d = below[2 * block + 1];
            lumaAbove[2 * block] = colours.luma[a];
            lumaAbove[2 * block + 1] = colours.luma[b];
            lumaBelow[2 * block] = colours.luma[c];
            lumaBelow[2 * block + 1] = colours.luma[d];
            // Four values of 6 bits of fraction: the mean rounded to a whole step.
            const uint32_t sum = colours.chroma[a] + colours.chroma[b] + colours.chroma[c] + colours.chroma[d];
            cb[block] = static_cast<uint8_t>(((sum >> 16) + 128) >> 8);
            cr[block] = static_cast<uint8_t>(((sum & 0xFFFF) + 128) >> 8);
        }
        if (width & 1) {
            // The black column of an odd width: the last block takes the real column's colours.
            const uint8_t a = above[width - 1], c = below[width - 1];
            lumaAbove[width - 1] = colours.luma[a];
            lumaBelow[width - 1] = colours.luma[c];
            lumaAbove[width] = kBlackLuma;
            lumaBelow[width] = kBlackLuma;
            const uint32_t sum = 2 * (colours.chroma[a] + colours.chroma[c]);
            cb[wholeBlocks] = static_cast<uint8_t>(((sum >> 16) + 128) >> 8);
            cr[wholeBlocks] = static_cast<uint8_t>(((sum & 0xFFFF) + 128) >> 8);
        }
        if (single) std::fill_n(lumaBelow, lumaWidth, kBlackLuma);
    }
}

}  // namespace zarvo::capture
