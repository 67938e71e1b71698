// wsprintf: the platform's small formatter. A conversion is
//     % [-] [#] [0] [width] [.precision] [l] type      type one of d i u x X c s, or %%
// '-' left-aligns, '0' pads numbers with zeros, '#' prefixes hexadecimal with 0x (0X for X);
// the precision is the fewest digits of a number or the most characters of a string. The
// output stops at 1023 characters and a terminating zero, as the platform's 1024-byte limit.
//
// The arguments: the short forms (%d %i %u %x %c) take a 16-bit value promoted to int; the long
// forms (%ld %lu %lx) take a LONG or DWORD, which are 32 bits wide here, so both are read as
// int-sized values. A null %s argument prints "(null)". An unknown type is copied as it is.
#include <cstdarg>
#include <cstring>

#include "win/kernel.h"

namespace {

constexpr size_t kLimit = 1024;

struct Output {
    char* buffer;
    size_t length = 0;

    void Put(char c) {
        if (length + 1 < kLimit) buffer[length++] = c;
    }
    void Repeat(char c, int32_t count) {
        for (int32_t i = 0; i < count; ++i) Put(c);
    }
};

struct Conversion {
    bool left = false;
    bool alternate = false;
    bool zero = false;
    int32_t width = 0;
    int32_t precision = -1;
};

int32_t ReadNumber(const char*& p) {
    int32_t value = 0;
    while (*p >= '0' && *p <= '9') {
        if (value < 100000) value = value * 10 + (*p - '0');
        ++p;
    }
    return value;
}

// Places body (of length bodyLength, after an optional prefix) in the field.
void Field(Output& out, const Conversion& conv, const char* prefix, const char* body, int32_t bodyLength,
           int32_t zeros) {
    const int32_t prefixLength = static_cast<int32_t>(std::strlen(prefix));
    const int32_t padding = conv.width - (prefixLength + zeros + bodyLength);
    if (!conv.left) out.Repeat(' ', padding);
    for (const char* c = prefix; *c != '\0'; ++c) out.Put(*c);
    out.Repeat('0', zeros);
    for (int32_t i = 0; i < bodyLength; ++i) out.Put(body[i]);
    if (conv.left) out.Repeat(' ', padding);
}

void Number(Output& out, const Conversion& conv, uint32_t magnitude, bool negative, uint32_t base, bool upper) {
    char digits[16];
    int32_t count = 0;
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    do {
        digits[sizeof digits - 1 - count++] = alphabet[magnitude % base];
        magnitude /= base;
    } while (magnitude != 0);
    const char* body = digits + sizeof digits - count;

    const char* prefix = "";
    if (negative) prefix = "-";
    else if (conv.alternate && base == 16) prefix = upper ? "0X" : "0x";

    int32_t zeros = conv.precision > count ? conv.precision - count : 0;
    if (conv.zero && !conv.left && conv.precision < 0) {
        const int32_t room = conv.width - static_cast<int32_t>(std::strlen(prefix)) - count;
        if (room > zeros) zeros = room;
    }
    Field(out, conv, prefix, body, count, zeros);
}

}  // namespace

int16_t wsprintf(LPSTR buffer, LPCSTR format, ...) {
    if (buffer == nullptr) return 0;
    Output out{buffer};
    if (format == nullptr) {
        buffer[0] = '\0';
        return 0;
    }

    va_list args;
    va_start(args, format);
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') {
            out.Put(*p);
            continue;
        }
        ++p;
        Conversion conv;
        for (;; ++p) {
            if (*p == '-') conv.left = true;
            else if (*p == '#') conv.alternate = true;
            else if (*p == '0') conv.zero = true;
            else break;
        }
        conv.width = ReadNumber(p);
        if (*p == '.') {
            ++p;
            conv.precision = ReadNumber(p);
        }
        if (*p == 'l' || *p == 'L') ++p;

        switch (*p) {
            case 'd':
            case 'i': {
                const int32_t value = va_arg(args, int);
                const uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
                Number(out, conv, magnitude, value < 0, 10, false);
                break;
            }
            case 'u': Number(out, conv, va_arg(args, unsigned), false, 10, false); break;
            case 'x': Number(out, conv, va_arg(args, unsigned), false, 16, false); break;
            case 'X': Number(out, conv, va_arg(args, unsigned), false, 16, true); break;
            case 'c': {
                const char c = static_cast<char>(va_arg(args, int));
                Field(out, conv, "", &c, 1, 0);
                break;
            }
            case 's': {
                const char* text = va_arg(args, const char*);
                if (text == nullptr) text = "(null)";
                int32_t length = static_cast<int32_t>(strnlen(text, kLimit));
                if (conv.precision >= 0 && conv.precision < length) length = conv.precision;
                Field(out, conv, "", text, length, 0);
                break;
            }
            case '\0': --p; break;  // a lone '%' at the end
            default: out.Put(*p); break;
        }
    }
    va_end(args);
    buffer[out.length] = '\0';
    return static_cast<int16_t>(out.length);
}
