// Upper-casing by the Windows ANSI code page (1252): the letters a-z, the accented small
// letters 0xE0..0xFE except the division sign 0xF7, and the four small letters that code page
// 1252 places among 0x80..0x9F and 0xFF (s caron, oe, z caron, y diaeresis).
#pragma once

#include <cstdint>

namespace zarvo::kernel {

constexpr uint8_t AnsiUpperByte(uint8_t c) {
    if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 0x20);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<uint8_t>(c - 0x20);
    switch (c) {
        case 0x9A: return 0x8A;
        case 0x9C: return 0x8C;
        case 0x9E: return 0x8E;
        case 0xFF: return 0x9F;
        default: return c;
    }
}

// Compares two byte strings of the given lengths without regard to case: <0, 0 or >0.
inline int32_t AnsiCompareNoCase(const char* a, size_t aLength, const char* b, size_t bLength) {
    const size_t common = aLength < bLength ? aLength : bLength;
    for (size_t i = 0; i < common; ++i) {
        const uint8_t x = AnsiUpperByte(static_cast<uint8_t>(a[i]));
        const uint8_t y = AnsiUpperByte(static_cast<uint8_t>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (aLength == bLength) return 0;
    return aLength < bLength ? -1 : 1;
}

}  // namespace zarvo::kernel
