// Indexed to 32-bit conversion: the presenter's kernel, also used by the display host to convert
// straight into a window surface.
//
//     uint32_t table[256];  // 0x00RRGGBB of every system index
//     zarvo::gdi::ConvertIndexed(pixels, width, surface, pitchInPixels, width, height, table);
#pragma once

#include <cstddef>
#include <cstdint>

namespace zarvo::gdi {

// Which kernel ConvertIndexed runs. Chosen picks the widest one the processor has, with streaming
// stores for output of at least StreamingBytes() and cached ones below; the others force one, for
// tests and benchmarks.
enum class ConvertKernel : uint8_t {
    Chosen,
    Plain,  // the plain C loop, eight pixels at a time
    Sse2,
    Sse2Streaming,  // sixteen pixels at a time
    Avx512,
    Avx512Streaming,  // sixty-four pixels at a time (AVX-512 with VBMI)
};
// Whether the processor and the build have the kernel.
bool ConvertKernelAvailable(ConvertKernel kernel);

// dst[y * dstStride + x] = table[src[y * srcStride + x]] for x < width, y < height. Strides are
// in elements. Any alignment and any width. A forced kernel must be available.
void ConvertIndexed(const uint8_t* src, ptrdiff_t srcStride, uint32_t* dst, ptrdiff_t dstStride, int32_t width,
                    int32_t height, const uint32_t* table, ConvertKernel kernel = ConvertKernel::Chosen);
// The same, one pixel at a time: the reference the kernels are tested against.
void ConvertIndexedReference(const uint8_t* src, ptrdiff_t srcStride, uint32_t* dst, ptrdiff_t dstStride, int32_t width,
                             int32_t height, const uint32_t* table);

// Output of at least this many bytes goes out with streaming stores: half the last-level cache,
// read once from the system (the frame's source, the table and the host's own reading of the
// output share the cache with it).
size_t StreamingBytes();

}  // namespace zarvo::gdi
