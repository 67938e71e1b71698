// The kernel's string functions. Comparisons are by unsigned byte value; lstrcmpi compares the
// bytes upper-cased by the ANSI code page. A null pointer reads as the empty string.
#include <cstring>

#include "kernel/ansi.h"
#include "win/kernel.h"

namespace {

const char* OrEmpty(LPCSTR text) { return text == nullptr ? "" : text; }

int16_t Sign(int32_t value) { return static_cast<int16_t>(value < 0 ? -1 : (value > 0 ? 1 : 0)); }

}  // namespace

int16_t lstrlen(LPCSTR text) { return static_cast<int16_t>(std::strlen(OrEmpty(text))); }

int16_t lstrcmp(LPCSTR a, LPCSTR b) {
    const char* x = OrEmpty(a);
    const char* y = OrEmpty(b);
    return Sign(std::strcmp(x, y));
}

int16_t lstrcmpi(LPCSTR a, LPCSTR b) {
    const char* x = OrEmpty(a);
    const char* y = OrEmpty(b);
    return Sign(zarvo::kernel::AnsiCompareNoCase(x, std::strlen(x), y, std::strlen(y)));
}

LPSTR lstrcpy(LPSTR to, LPCSTR from) {
    if (to == nullptr) return nullptr;
    std::strcpy(to, OrEmpty(from));
    return to;
}

// As on the platform, a "pointer" whose high word is zero carries one character in its low
// byte: that character is upper-cased and returned the same way.
LPSTR AnsiUpper(LPSTR text) {
    const uintptr_t value = reinterpret_cast<uintptr_t>(text);
    if ((value >> 16) == 0) {
        return reinterpret_cast<LPSTR>(
            static_cast<uintptr_t>(zarvo::kernel::AnsiUpperByte(static_cast<uint8_t>(value))));
    }
    for (char* c = text; *c != '\0'; ++c) {
        *c = static_cast<char>(zarvo::kernel::AnsiUpperByte(static_cast<uint8_t>(*c)));
    }
    return text;
}
