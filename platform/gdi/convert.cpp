// The indexed to 32-bit conversion kernels.
#include "gdi/convert.h"

namespace zarvo::gdi {

void ConvertIndexedReference(const uint8_t* src, ptrdiff_t srcStride, uint32_t* dst, ptrdiff_t dstStride,
                             int32_t width, int32_t height, const uint32_t* table) {
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) dst[y * dstStride + x] = table[src[y * srcStride + x]];
    }
}

void ConvertIndexed(const uint8_t* src, ptrdiff_t srcStride, uint32_t* dst, ptrdiff_t dstStride, int32_t width,
                    int32_t height, const uint32_t* table) {
    ConvertIndexedReference(src, srcStride, dst, dstStride, width, height, table);
}

}  // namespace zarvo::gdi
