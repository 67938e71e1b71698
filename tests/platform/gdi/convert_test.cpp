// Every indexed to 32-bit kernel (cached and streaming vector stores, the plain C loop, and the
// one chosen by size) gives exactly what the one-pixel-at-a-time reference gives, for every
// width, alignment and stride.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gdi/convert.h"

namespace {

using zarvo::gdi::ConvertIndexed;
using zarvo::gdi::ConvertIndexedReference;
using zarvo::gdi::ConvertKernel;

// The kernels this processor has.
std::vector<ConvertKernel> Kernels() {
    std::vector<ConvertKernel> kernels;
    for (const ConvertKernel kernel :
         {ConvertKernel::Chosen, ConvertKernel::Plain, ConvertKernel::Sse2, ConvertKernel::Sse2Streaming,
          ConvertKernel::Avx512, ConvertKernel::Avx512Streaming}) {
        if (zarvo::gdi::ConvertKernelAvailable(kernel)) kernels.push_back(kernel);
    }
    return kernels;
}

struct Case {
    int32_t width, height;
    size_t srcOffset, dstOffset;  // misalign the first row
    int32_t srcPad, dstPad;       // stride beyond the width
};

// A table of 0x00RRGGBB colours, whose top byte is the same throughout, or one whose every byte
// varies (as a surface format with alpha in another place could give).
std::vector<uint32_t> Table(bool everyByteVaries) {
    std::vector<uint32_t> table(256);
    for (uint32_t i = 0; i < 256; ++i) table[i] = (i * 2654435761u) & (everyByteVaries ? 0xFFFFFFFFu : 0x00FFFFFFu);
    return table;
}

void Check(const Case& c, ConvertKernel kernel = ConvertKernel::Chosen) {
    const int32_t srcStride = c.width + c.srcPad, dstStride = c.width + c.dstPad;
    std::vector<uint8_t> src(c.srcOffset + static_cast<size_t>(srcStride) * c.height);
    uint32_t state = 7;
    for (uint8_t& v : src) {
        state = state * 1103515245u + 12345u;
        v = static_cast<uint8_t>(state >> 16);
    }
    const size_t dstSize = c.dstOffset + static_cast<size_t>(dstStride) * c.height;
    std::vector<uint32_t> fast(dstSize, 0xDEADBEEF), reference(dstSize, 0xDEADBEEF);
    for (const bool everyByteVaries : {false, true}) {
        const std::vector<uint32_t> table = Table(everyByteVaries);
        ConvertIndexed(src.data() + c.srcOffset, srcStride, fast.data() + c.dstOffset, dstStride, c.width, c.height,
                       table.data(), kernel);
        ConvertIndexedReference(src.data() + c.srcOffset, srcStride, reference.data() + c.dstOffset, dstStride, c.width,
                                c.height, table.data());
        for (size_t i = 0; i < dstSize; ++i) {
            ASSERT_EQ(fast[i], reference[i])
                << "first difference at element " << i << " of " << c.width << "x" << c.height << " offsets "
                << c.srcOffset << "," << c.dstOffset << " with kernel " << static_cast<int>(kernel)
                << (everyByteVaries ? ", every byte varying" : "");
        }
    }
}

TEST(ConvertIndexed, EveryKernelEqualsTheReferenceForEveryWidthAndAlignment) {
    for (const ConvertKernel kernel : Kernels()) {
        for (int32_t width = 1; width <= 140; ++width) {
            for (size_t offset = 0; offset < 4; ++offset) Check({width, 3, offset, offset, 0, 0}, kernel);
            Check({width, 5, 1, 3, 7, 5}, kernel);
        }
        Check({1920, 4, 1, 2, 3, 4}, kernel);
    }
}

TEST(ConvertIndexed, EqualsTheReferenceOnFramesLargeEnoughToStream) {
    Check({2101, 2099, 0, 0, 0, 0});
    Check({2101, 2099, 3, 1, 1, 2});
}

TEST(ConvertIndexed, DoesNothingForEmptySizes) {
    for (const ConvertKernel kernel : Kernels()) {
        Check({0, 4, 0, 0, 0, 0}, kernel);
        Check({4, 0, 0, 0, 0, 0}, kernel);
    }
}

}  // namespace
