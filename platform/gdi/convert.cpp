// The indexed to 32-bit conversion kernels.
//
// The fast kernel is a table look-up unrolled by sixteen: two 64-bit loads bring sixteen
// indices, sixteen look-ups in the 1 KiB table (always in the first-level cache) give sixteen
// pixels, which leave in four 16-byte stores. For frames larger than the last-level cache the output goes out
// with streaming stores, which write whole lines without first reading them into the cache (a
// plain store reads every output line before writing it, doubling the output's traffic).
// Frames that fit in the cache use plain stores, because the host reads the output right after.
// Without SSE2 the plain scalar form of the same loop is used.
#include "gdi/convert.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zarvo::gdi {

namespace {

// Output larger than this goes out with streaming stores.
constexpr size_t kStreamingBytes = size_t{16} << 20;

inline uint64_t Load8(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

[[maybe_unused]] void RowPlain(const uint8_t* src, uint32_t* dst, int32_t width, const uint32_t* table) {
    int32_t x = 0;
    for (; x + 8 <= width; x += 8) {
        const uint64_t v = Load8(src + x);
        dst[x + 0] = table[v & 0xFF];
        dst[x + 1] = table[(v >> 8) & 0xFF];
        dst[x + 2] = table[(v >> 16) & 0xFF];
        dst[x + 3] = table[(v >> 24) & 0xFF];
        dst[x + 4] = table[(v >> 32) & 0xFF];
        dst[x + 5] = table[(v >> 40) & 0xFF];
        dst[x + 6] = table[(v >> 48) & 0xFF];
        dst[x + 7] = table[v >> 56];
    }
    for (; x < width; ++x) dst[x] = table[src[x]];
}

#if defined(__SSE2__)
// Four look-ups gathered into one 16-byte register: the loads go straight into vector
// registers, so a 16-byte store replaces four 4-byte ones (stores are what limits a scalar
// kernel: one per pixel).
inline __m128i Gather4(const uint32_t* table, uint64_t a, uint64_t b, uint64_t c, uint64_t d) {
    const __m128i x0 = _mm_loadu_si32(table + a), x1 = _mm_loadu_si32(table + b);
    const __m128i x2 = _mm_loadu_si32(table + c), x3 = _mm_loadu_si32(table + d);
    return _mm_unpacklo_epi64(_mm_unpacklo_epi32(x0, x1), _mm_unpacklo_epi32(x2, x3));
}

template <bool Streaming>
void RowVector(const uint8_t* src, uint32_t* dst, int32_t width, const uint32_t* table) {
    int32_t x = 0;
    if (Streaming) {
        // Streaming stores need 16-byte alignment: plain ones up to the first boundary.
        while (x < width && (reinterpret_cast<uintptr_t>(dst + x) & 15) != 0) {
            dst[x] = table[src[x]];
            ++x;
        }
    }
    for (; x + 16 <= width; x += 16) {
        const uint64_t v = Load8(src + x), u = Load8(src + x + 8);
        const __m128i p0 = Gather4(table, v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, (v >> 24) & 0xFF);
        const __m128i p1 = Gather4(table, (v >> 32) & 0xFF, (v >> 40) & 0xFF, (v >> 48) & 0xFF, v >> 56);
        const __m128i p2 = Gather4(table, u & 0xFF, (u >> 8) & 0xFF, (u >> 16) & 0xFF, (u >> 24) & 0xFF);
        const __m128i p3 = Gather4(table, (u >> 32) & 0xFF, (u >> 40) & 0xFF, (u >> 48) & 0xFF, u >> 56);
        auto* out = reinterpret_cast<__m128i*>(dst + x);
        if (Streaming) {
            _mm_stream_si128(out, p0);
            _mm_stream_si128(out + 1, p1);
            _mm_stream_si128(out + 2, p2);
            _mm_stream_si128(out + 3, p3);
        } else {
            _mm_storeu_si128(out, p0);
            _mm_storeu_si128(out + 1, p1);
            _mm_storeu_si128(out + 2, p2);
            _mm_storeu_si128(out + 3, p3);
        }
    }
    for (; x < width; ++x) dst[x] = table[src[x]];
}
#endif

}  // namespace

void ConvertIndexedReference(const uint8_t* src, ptrdiff_t srcStride, uint32_t* dst, ptrdiff_t dstStride,
                             int32_t width, int32_t height, const uint32_t* table) {
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) dst[y * dstStride + x] = table[src[y * srcStride + x]];
    }
}

void ConvertIndexed(const uint8_t* src, ptrdiff_t srcStride, uint32_t* dst, ptrdiff_t dstStride, int32_t width,
                    int32_t height, const uint32_t* table) {
    if (width <= 0 || height <= 0) return;
    const size_t outputBytes = size_t{4} * static_cast<size_t>(width) * static_cast<size_t>(height);
#if defined(__SSE2__)
    if (outputBytes >= kStreamingBytes) {
        for (int32_t y = 0; y < height; ++y) RowVector<true>(src + y * srcStride, dst + y * dstStride, width, table);
        // Streaming stores are weakly ordered: make them visible before the host reads.
        _mm_sfence();
    } else {
        for (int32_t y = 0; y < height; ++y) RowVector<false>(src + y * srcStride, dst + y * dstStride, width, table);
    }
#else
    (void)outputBytes;
    for (int32_t y = 0; y < height; ++y) RowPlain(src + y * srcStride, dst + y * dstStride, width, table);
#endif
}

}  // namespace zarvo::gdi
