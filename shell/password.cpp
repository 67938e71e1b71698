// The password store: the stored form of a password and the shared "Password" key.
//
// A password is stored as a salted one-way hash of the upper-cased text (the layer's
// HashPassword), in a file that only its owner can read; an empty value means no password.
// Values stored before hashing are in the old encoding, the upper-cased text run through a
// keyless two-pass transform that never produces a byte the profile file cannot hold (no
// control character, blank, "=", "[" or "]"): they are still accepted, by comparing encoded
// forms, until the next change of password stores a hash. Nothing decodes.
#include <array>

#include "shell/shell.h"
#include "zarvo/secrets.h"

namespace {

constexpr int16_t kOldStoredLength = 20;  // an encoded value is as long as the password, 20 at most
constexpr BYTE kFirstPositionKey = '*';

// The entry as it is compared and hashed: upper-cased, at most a password's length. The copy
// is wiped when it goes.
struct UpperEntry {
    char text[kPasswordBufferSize] = {};
    explicit UpperEntry(LPCSTR entry) {
        for (int16_t i = 0; i < kPasswordBufferSize - 1 && entry[i] != '\0'; ++i) text[i] = entry[i];
        AnsiUpper(text);
    }
    ~UpperEntry() { zarvo::WipeSecret(text, sizeof text); }
    UpperEntry(const UpperEntry&) = delete;
    UpperEntry& operator=(const UpperEntry&) = delete;
};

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
    // Of a value in the old encoding only as much is seen as a password can fill.
    if (!zarvo::IsPasswordHash(buffer) && lstrlen(buffer) > kOldStoredLength) buffer[kOldStoredLength] = '\0';
}

BOOL PasswordMatches(LPCSTR storedValue, LPCSTR entry) {
    UpperEntry upper(entry);
    if (zarvo::IsPasswordHash(storedValue)) return zarvo::PasswordHashMatches(upper.text, storedValue);
    EncodePassword(upper.text);
    return lstrcmpi(storedValue, upper.text) == 0;
}

BOOL StorePassword(LPCSTR entry) {
    char stored[kStoredPasswordSize] = "";
    UpperEntry upper(entry);
    if (upper.text[0] != '\0' && !zarvo::HashPassword(upper.text, stored, kStoredPasswordSize)) return FALSE;
    return zarvo::WritePrivateProfileSecret(passwordSection, passwordKeyName, stored, iniFileName);
}
