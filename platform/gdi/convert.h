// Indexed to 32-bit conversion: the presenter's kernel, also used by the display host to convert
// straight into a window surface.
//
//     uint32_t table[256];  // 0x00RRGGBB of every system index
//     zarvo::gdi::ConvertIndexed(pixels, width, surface, pitchInPixels, width, height, table);
#pragma once

#include <cstddef>
#include <cstdint>

namespace zarvo::gdi {

// dst[y * dstStride + x] = table[src[y * srcStride + x]] for x < width, y < height. Strides are
// in elements. The fast kernel; any alignment and any width.
void ConvertIndexed(const uint8_t* src, ptrdiff_t srcStride, uint32_t* dst, ptrdiff_t dstStride, int32_t width,
                    int32_t height, const uint32_t* table);
// The same, one pixel at a time: the reference the fast kernel is tested against.
void ConvertIndexedReference(const uint8_t* src, ptrdiff_t srcStride, uint32_t* dst, ptrdiff_t dstStride,
                             int32_t width, int32_t height, const uint32_t* table);

}  // namespace zarvo::gdi
