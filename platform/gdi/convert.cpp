// The indexed to 32-bit conversion kernels.
//
// Where the processor has AVX-512 with VBMI, sixty-four indices are looked up at once with byte
// permutes (see ConvertAvx512). Else the SSE2 kernel is a table look-up unrolled by sixteen: two
// 64-bit loads bring sixteen indices, sixteen look-ups in the 1 KiB table (always in the
// first-level cache) give sixteen pixels, which leave in four 16-byte stores. Output larger than
// about half the last-level cache goes out with streaming stores, which write whole lines without
// first reading them into the cache (a plain store reads every output line before writing it,
// doubling the output's traffic). Smaller output uses plain stores, because the host reads it
// right after, from the cache. Without a vector unit the plain C form of the SSE2 loop is used.
#include "gdi/convert.h"

#include <bit>
#include <cstring>

#include "gdi/cache.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#define ZARVO_CONVERT_AVX512 1
#endif

namespace zarvo::gdi {

namespace {

// The last-level cache when the system does not say: the size the threshold was tuned on.
constexpr size_t kAssumedCacheBytes = size_t{8} << 20;

inline uint64_t Load8(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Index k (0..7) of the eight that Load8 read, in memory order whatever the byte order.
inline uint64_t IndexAt(uint64_t v, int32_t k) {
    const int32_t shift = std::endian::native == std::endian::little ? 8 * k : 56 - 8 * k;
    return (v >> shift) & 0xFF;
}

void RowPlain(const uint8_t* src, uint32_t* dst, int32_t width, const uint32_t* table) {
    int32_t x = 0;
    for (; x + 8 <= width; x += 8) {
        const uint64_t v = Load8(src + x);
        for (int32_t k = 0; k < 8; ++k) dst[x + k] = table[IndexAt(v, k)];
    }
    for (; x < width; ++x) dst[x] = table[src[x]];
}

#if defined(__SSE2__)
// Four look-ups gathered into one 16-byte register: the loads go straight into vector
// registers, so a 16-byte store replaces four 4-byte ones (stores are what limits a scalar
// kernel: one per pixel).
inline __m128i Gather4(const uint32_t* table, uint64_t v, int32_t first) {
    const __m128i x0 = _mm_loadu_si32(table + IndexAt(v, first)), x1 = _mm_loadu_si32(table + IndexAt(v, first + 1));
    const __m128i x2 = _mm_loadu_si32(table + IndexAt(v, first + 2)),
                  x3 = _mm_loadu_si32(table + IndexAt(v, first + 3));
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
        const __m128i p0 = Gather4(table, v, 0), p1 = Gather4(table, v, 4);
        const __m128i p2 = Gather4(table, u, 0), p3 = Gather4(table, u, 4);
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

#if defined(ZARVO_CONVERT_AVX512)
// Sixty-four look-ups at once, in byte planes: vpermt2b looks 64 indices up in a 128-byte table
// held in two registers, so two of them and a blend on the index's top bit look up one byte of
// every entry, and four such planes interleaved give the pixels. The interleaving works within
// 16-byte lanes; the indices are first put in the order that makes its output come out in
// place: output register r, lane l, element m is pixel 16 r + 4 l + m, and comes from index
// 16 l + 4 r + m of the permuted vector.
#define ZARVO_AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi")))

template <bool Streaming, bool TopConstant>
ZARVO_AVX512 void ConvertAvx512Planes(const uint8_t* src, ptrdiff_t srcStride, uint32_t* dst, ptrdiff_t dstStride,
                                      int32_t width, int32_t height, const uint32_t* table) {
    alignas(64) uint8_t planes[4][256];
    for (size_t i = 0; i < 256; ++i) {
        for (size_t p = 0; p < 4; ++p) planes[p][i] = static_cast<uint8_t>(table[i] >> (8 * p));
    }
    __m512i quarter[4][4];  // entries 0..63, 64..127, 128..191, 192..255 of each plane
    for (size_t p = 0; p < 4; ++p) {
        for (size_t q = 0; q < 4; ++q) quarter[p][q] = _mm512_load_si512(planes[p] + 64 * q);
    }
    alignas(64) uint8_t order[64];
    for (int32_t l = 0; l < 4; ++l) {
        for (int32_t r = 0; r < 4; ++r) {
            for (int32_t m = 0; m < 4; ++m) order[16 * l + 4 * r + m] = static_cast<uint8_t>(16 * r + 4 * l + m);
        }
    }
    const __m512i permutation = _mm512_load_si512(order);
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* in = src + y * srcStride;
        uint32_t* out = dst + y * dstStride;
        int32_t x = 0;
        if (Streaming) {
            // Streaming stores of 64 bytes need 64-byte alignment: plain ones up to the boundary.
            while (x < width && (reinterpret_cast<uintptr_t>(out + x) & 63) != 0) {
                out[x] = table[in[x]];
                ++x;
            }
        }
        for (; x + 64 <= width; x += 64) {
            const __m512i loaded = _mm512_loadu_si512(in + x);
            const __m512i indices = _mm512_permutex2var_epi8(loaded, permutation, loaded);
            const __mmask64 high = _mm512_movepi8_mask(indices);
            __m512i v[4];
            v[3] = quarter[3][0];  // a top byte that every entry shares needs no look-up
            for (size_t p = 0; p < (TopConstant ? 3 : 4); ++p) {
                const __m512i low = _mm512_permutex2var_epi8(quarter[p][0], indices, quarter[p][1]);
                const __m512i top = _mm512_permutex2var_epi8(quarter[p][2], indices, quarter[p][3]);
                v[p] = _mm512_mask_blend_epi8(high, low, top);
            }
            const __m512i blueGreenLow = _mm512_unpacklo_epi8(v[0], v[1]),
                          blueGreenHigh = _mm512_unpackhi_epi8(v[0], v[1]);
            const __m512i redTopLow = _mm512_unpacklo_epi8(v[2], v[3]), redTopHigh = _mm512_unpackhi_epi8(v[2], v[3]);
            const __m512i o[4] = {
                _mm512_unpacklo_epi16(blueGreenLow, redTopLow), _mm512_unpackhi_epi16(blueGreenLow, redTopLow),
                _mm512_unpacklo_epi16(blueGreenHigh, redTopHigh), _mm512_unpackhi_epi16(blueGreenHigh, redTopHigh)};
            for (size_t r = 0; r < 4; ++r) {
                if (Streaming) {
                    _mm512_stream_si512(reinterpret_cast<__m512i*>(out + x + 16 * r), o[r]);
                } else {
                    _mm512_storeu_si512(out + x + 16 * r, o[r]);
                }
            }
        }
        for (; x < width; ++x) out[x] = table[in[x]];
    }
    if (Streaming) _mm_sfence();
}

// The top byte is the same in every entry of the usual tables (0 for 0x00RRGGBB, 0xFF for an
// opaque alpha): then its plane is that byte throughout.
template <bool Streaming>
void ConvertAvx512(const uint8_t* src, ptrdiff_t srcStride, uint32_t* dst, ptrdiff_t dstStride, int32_t width,
                   int32_t height, const uint32_t* table) {
    bool topConstant = true;
    for (size_t i = 1; i < 256; ++i) topConstant = topConstant && (table[i] >> 24) == (table[0] >> 24);
    if (topConstant) {
        ConvertAvx512Planes<Streaming, true>(src, srcStride, dst, dstStride, width, height, table);
    } else {
        ConvertAvx512Planes<Streaming, false>(src, srcStride, dst, dstStride, width, height, table);
    }
}

bool HasAvx512() {
    static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                            __builtin_cpu_supports("avx512vbmi");
    return has;
}
#endif

}  // namespace

size_t StreamingBytes() {
    static const size_t bytes = CacheBytes(0, kAssumedCacheBytes) / 2;
    return bytes;
}

void ConvertIndexedReference(const uint8_t* src, ptrdiff_t srcStride, uint32_t* dst, ptrdiff_t dstStride, int32_t width,
                             int32_t height, const uint32_t* table) {
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) dst[y * dstStride + x] = table[src[y * srcStride + x]];
    }
}

bool ConvertKernelAvailable(ConvertKernel kernel) {
    switch (kernel) {
        case ConvertKernel::Chosen:
        case ConvertKernel::Plain: return true;
        case ConvertKernel::Sse2:
        case ConvertKernel::Sse2Streaming:
#if defined(__SSE2__)
            return true;
#else
            return false;
#endif
        case ConvertKernel::Avx512:
        case ConvertKernel::Avx512Streaming:
#if defined(ZARVO_CONVERT_AVX512)
            return HasAvx512();
#else
            return false;
#endif
    }
    return false;
}

void ConvertIndexed(const uint8_t* src, ptrdiff_t srcStride, uint32_t* dst, ptrdiff_t dstStride, int32_t width,
                    int32_t height, const uint32_t* table, ConvertKernel kernel) {
    if (width <= 0 || height <= 0) return;
    if (kernel == ConvertKernel::Chosen) {
        const bool streaming = size_t{4} * static_cast<size_t>(width) * static_cast<size_t>(height) >= StreamingBytes();
        if (ConvertKernelAvailable(ConvertKernel::Avx512)) {
            kernel = streaming ? ConvertKernel::Avx512Streaming : ConvertKernel::Avx512;
        } else if (ConvertKernelAvailable(ConvertKernel::Sse2)) {
            kernel = streaming ? ConvertKernel::Sse2Streaming : ConvertKernel::Sse2;
        } else {
            kernel = ConvertKernel::Plain;
        }
    }
    switch (kernel) {
#if defined(ZARVO_CONVERT_AVX512)
        case ConvertKernel::Avx512: ConvertAvx512<false>(src, srcStride, dst, dstStride, width, height, table); return;
        case ConvertKernel::Avx512Streaming:
            ConvertAvx512<true>(src, srcStride, dst, dstStride, width, height, table);
            return;
#endif
#if defined(__SSE2__)
        case ConvertKernel::Sse2:
            for (int32_t y = 0; y < height; ++y)
                RowVector<false>(src + y * srcStride, dst + y * dstStride, width, table);
            return;
        case ConvertKernel::Sse2Streaming:
            for (int32_t y = 0; y < height; ++y)
                RowVector<true>(src + y * srcStride, dst + y * dstStride, width, table);
            // Streaming stores are weakly ordered: make them visible before the host reads.
            _mm_sfence();
            return;
#endif
        default:
            for (int32_t y = 0; y < height; ++y) RowPlain(src + y * srcStride, dst + y * dstStride, width, table);
            return;
    }
}

}  // namespace zarvo::gdi
