// The password store: the stored form of a password and the shared "Password" key.
//
// A password is kept only in its encoded form, the upper-cased text run through a keyless
// two-pass transform that never produces a byte the profile file cannot hold (no control
// character, blank, "=", "[" or "]"). Checks compare encoded forms; nothing decodes.
#include <array>

#include "shell/shell.h"

namespace {

constexpr int16_t kStoredPasswordSize = 21;  // 20 bytes and the terminating zero
constexpr BYTE kFirstPositionKey = '*';

constexpr std::array<bool, 256> MakeAllowedBytes() {
    std::array<bool, 256> allowed{};
    for (int b = 0x21; b <= 0x7E; ++b) allowed[b] = b != '=' && b != '[' && b != ']';
    allowed[0x91] = true;
    allowed[0x92] = true;
    for (int b = 0xA0; b <= 0xFF; ++b) allowed[b] = true;
    return allowed;
}

constexpr std::array<bool, 256> kAllowedBytes = MakeAllowedBytes();

}  // namespace

BYTE EncodeStep(BYTE b, uint16_t k) {
    const auto v = static_cast<BYTE>(b ^ LOBYTE(k));
    return kAllowedBytes[v] ? v : b;
}

void EncodePassword(LPSTR text) {
    AnsiUpper(text);
    const int16_t n = lstrlen(text);
    if (n == 0) return;
    auto* bytes = reinterpret_cast<BYTE*>(text);
    const auto length = static_cast<uint16_t>(n);

    // Pass 1, forwards: each byte after the first is also mixed with its new left neighbour.
    bytes[0] = EncodeStep(EncodeStep(bytes[0], length), kFirstPositionKey);
    for (int16_t i = 1; i < n; ++i) {
        bytes[i] = EncodeStep(EncodeStep(EncodeStep(bytes[i], length), static_cast<uint16_t>(i)), bytes[i - 1]);
    }
    if (n < 2) return;

    // Pass 2, backwards: the same with the new right neighbour.
    bytes[n - 1] = EncodeStep(EncodeStep(bytes[n - 1], length), kFirstPositionKey);
    for (int16_t i = static_cast<int16_t>(n - 2); i >= 0; --i) {
        bytes[i] = EncodeStep(EncodeStep(EncodeStep(bytes[i], length), static_cast<uint16_t>(i)), bytes[i + 1]);
    }
}

void ReadStoredPassword(LPSTR buffer) {
    GetPrivateProfileString(passwordSection, passwordKeyName, "", buffer, kStoredPasswordSize, iniFileName);
}

BOOL PasswordMatches(LPCSTR storedValue, LPCSTR encodedEntry) { return lstrcmpi(storedValue, encodedEntry) == 0; }
