// SetDIBitsToDevice for 8-bit device-independent bitmaps, bottom-up or top-down.
//
// The source rectangle is width x height pixels from (srcX, srcY), counted from the bitmap's
// first row (the bottom one of a bottom-up bitmap); its top row lands on destY. bits holds only
// the scan lines startScan..startScan + scanLines - 1. Only pixels inside the bitmap, inside
// that band and inside the clip rectangle are drawn, so nothing outside bits is ever read.
#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "gdi/colour.h"
#include "gdi/convert.h"
#include "gdi/raster.h"

using namespace zarvo::gdi;

namespace {

// Bitmap values to system indices. A palette-index table of consecutive entries maps the values
// below affineCount to value + offset, which a row can take sixteen bytes at a time.
struct ByteMap {
    std::array<uint8_t, 256> index{};
    uint32_t affineCount = 0;
    uint8_t offset = 0;
};

ByteMap MakeByteMap(const std::array<uint32_t, 256>& lookUp) {
    ByteMap map;
    for (size_t v = 0; v < 256; ++v) map.index[v] = static_cast<uint8_t>(lookUp[v]);
    map.offset = map.index[0];
    while (map.affineCount < 256 && map.index[map.affineCount] == static_cast<uint8_t>(map.affineCount + map.offset)) {
        ++map.affineCount;
    }
    return map;
}

void MapRow(const uint8_t* in, uint8_t* out, int64_t count, const ByteMap& map) {
    int64_t x = 0;
#if defined(__SSE2__)
    if (map.affineCount >= 16) {
        const __m128i offset = _mm_set1_epi8(static_cast<char>(map.offset));
        const __m128i last = _mm_set1_epi8(static_cast<char>(map.affineCount - 1));
        for (; x + 16 <= count; x += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
            // Every byte at most affineCount - 1: max(v, last) == last.
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(v, last), last)) == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_add_epi8(v, offset));
            } else {
                for (int64_t i = x; i < x + 16; ++i) out[i] = map.index[in[i]];
            }
        }
    }
#endif
    for (; x < count; ++x) out[x] = map.index[in[x]];
}

}  // namespace

int16_t SetDIBitsToDevice(HDC handle, int16_t destX, int16_t destY, int16_t width, int16_t height, int16_t srcX,
                          int16_t srcY, UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info,
                          UINT colourUse) {
    Target target;
    DcObject* dc = nullptr;
    const bool drawable = MakeTarget(handle, target, dc);
    if (dc == nullptr || bits == nullptr || info == nullptr) return 0;
    const BITMAPINFOHEADER& header = info->bmiHeader;
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biBitCount != 8 || header.biCompression != BI_RGB ||
        header.biWidth <= 0 || header.biHeight == 0 || (colourUse != DIB_PAL_COLORS && colourUse != DIB_RGB_COLORS)) {
        return 0;
    }
    const int64_t bitmapWidth = header.biWidth;
    const bool topDown = header.biHeight < 0;
    const int64_t bitmapHeight = topDown ? -int64_t{header.biHeight} : int64_t{header.biHeight};
    const int64_t stride = (bitmapWidth + 3) / 4 * 4;
    const int64_t bandFirst = startScan;
    const int64_t bandEnd = std::min<int64_t>(bandFirst + scanLines, bitmapHeight);
    const auto copied = static_cast<int16_t>(std::max<int64_t>(bandEnd - bandFirst, 0));
    if (width <= 0 || height <= 0 || copied == 0) return copied;

    // The pixel that each bitmap value shows: the colour table follows the header, biSize bytes
    // from its start; values beyond the table show its first entry.
    const uint32_t used = header.biClrUsed == 0 || header.biClrUsed > 256 ? 256 : header.biClrUsed;
    const auto* table = reinterpret_cast<const uint8_t*>(info) + header.biSize;
    std::array<uint32_t, 256> lookUp{};
    for (uint32_t v = 0; v < used; ++v) {
        if (colourUse == DIB_PAL_COLORS) {
            uint16_t index;
            std::memcpy(&index, table + 2 * v, sizeof index);
            lookUp[v] = DevicePixel(*dc, PALETTEINDEX(index));
        } else {
            RGBQUAD quad;
            std::memcpy(&quad, table + 4 * v, sizeof quad);
            lookUp[v] = DevicePixel(*dc, PALETTERGB(quad.rgbRed, quad.rgbGreen, quad.rgbBlue));
        }
    }
    std::fill(lookUp.begin() + used, lookUp.end(), lookUp[0]);
    if (!drawable) return copied;

    const auto* source = static_cast<const uint8_t*>(bits);
    const ByteMap map = target.pixels8 != nullptr ? MakeByteMap(lookUp) : ByteMap{};
    EachPiece(target, *dc, [&](const Target& piece) {
        // Columns: the source rectangle within the bitmap, then within the clip.
        const int64_t originX = int64_t{destX} + piece.originX - srcX;  // surface x of bitmap column 0
        int64_t columnFirst = std::max<int64_t>({srcX, 0, piece.clip.left - originX});
        int64_t columnEnd = std::min<int64_t>({int64_t{srcX} + width, bitmapWidth, piece.clip.right - originX});
        // Rows: the source rectangle, the bitmap and the band.
        const int64_t rowFirst = std::max<int64_t>({srcY, 0, bandFirst});
        const int64_t rowEnd = std::min<int64_t>(int64_t{srcY} + height, bandEnd);
        if (columnFirst >= columnEnd) return;
        const int64_t top = int64_t{destY} + piece.originY;
        const int64_t count = columnEnd - columnFirst;
        for (int64_t row = rowFirst; row < rowEnd; ++row) {
            const int64_t y = topDown ? top + (row - srcY) : top + (int64_t{srcY} + height - 1 - row);
            if (y < piece.clip.top || y >= piece.clip.bottom) continue;
            const uint8_t* in = source + (row - bandFirst) * stride;
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(piece.stride);
            // originX + columnFirst is at least the clip's left edge, so never negative.
            const auto first = static_cast<size_t>(originX + columnFirst);
            if (piece.pixels8 != nullptr) {
                MapRow(in + columnFirst, piece.pixels8 + at + first, count, map);
            } else {
                ConvertIndexed(in + columnFirst, 0, piece.pixels32 + at + first, 0, static_cast<int32_t>(count), 1,
                               lookUp.data());
            }
        }
    });
    Drawn(target);
    return copied;
}
