// Private-profile files (skeleton: every file reads as empty and writes fail).
#include <cstring>

#include "win/kernel.h"

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int16_t defaultValue, LPCSTR fileName) {
    (void)section; (void)key; (void)fileName;
    return static_cast<UINT>(defaultValue);
}

int16_t GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int16_t size,
                                LPCSTR fileName) {
    (void)section; (void)key; (void)fileName;
    if (buffer == nullptr || size <= 0) return 0;
    const char* text = defaultValue == nullptr ? "" : defaultValue;
    size_t length = std::strlen(text);
    if (length > static_cast<size_t>(size - 1)) length = static_cast<size_t>(size - 1);
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return static_cast<int16_t>(length);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
    (void)section; (void)key; (void)value; (void)fileName;
    return FALSE;
}
