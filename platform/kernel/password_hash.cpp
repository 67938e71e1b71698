// Password hashes through libxcrypt: yescrypt with a salt from the system's randomness.
#include <crypt.h>

#include <cstring>
#include <memory>
#include <string_view>

#include "zarvo/secrets.h"

namespace {

constexpr char kHashPrefix[] = "$y$";

// crypt_r's work area, wiped when it goes, since it held the password.
struct CryptArea {
    crypt_data data{};
    ~CryptArea() { explicit_bzero(&data, sizeof data); }
};

// The hash of text under setting (a salt with its parameters, or a whole stored hash); empty
// when libxcrypt refuses, which it says with a result that begins with '*'.
std::string_view Hash(LPCSTR text, LPCSTR setting, CryptArea& area) {
    const char* result = crypt_r(text, setting, &area.data);
    if (result == nullptr || result[0] == '*') return {};
    return result;
}

// Equal bytes, in a time that depends on the lengths only.
bool SameBytes(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace

namespace zarvo {

BOOL IsPasswordHash(LPCSTR value) {
    if (value == nullptr || std::strncmp(value, kHashPrefix, sizeof kHashPrefix - 1) != 0) return FALSE;
    // "$y$" parameters "$" salt "$" hash, each field in crypt's base-64 alphabet.
    constexpr std::string_view kAlphabet = "./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    constexpr size_t kMaxParameters = 32;
    constexpr size_t kMaxSalt = 86;
    constexpr size_t kHashLength = 43;
    std::string_view rest(value + sizeof kHashPrefix - 1);
    const auto field = [&rest, kAlphabet](size_t least, size_t most, bool last) {
        const size_t length = rest.find_first_not_of(kAlphabet);
        const size_t end = length == std::string_view::npos ? rest.size() : length;
        if (end < least || end > most) return false;
        if (last ? end != rest.size() : (end == rest.size() || rest[end] != '$')) return false;
        rest.remove_prefix(last ? end : end + 1);
        return true;
    };
    return field(1, kMaxParameters, false) && field(1, kMaxSalt, false) && field(kHashLength, kHashLength, true)
               ? TRUE
               : FALSE;
}

void WipeSecret(void* buffer, size_t size) {
    if (buffer != nullptr) explicit_bzero(buffer, size);
}

BOOL HashPassword(LPCSTR text, LPSTR hash, int16_t size) {
    if (hash == nullptr || size <= 0) return FALSE;
    hash[0] = '\0';
    if (text == nullptr) return FALSE;
    char salt[CRYPT_GENSALT_OUTPUT_SIZE];
    // No random bytes given: libxcrypt takes them from the system, with the default cost.
    if (crypt_gensalt_rn(kHashPrefix, 0, nullptr, 0, salt, sizeof salt) == nullptr) return FALSE;
    const auto area = std::make_unique<CryptArea>();
    const std::string_view result = Hash(text, salt, *area);
    if (result.empty() || result.size() >= static_cast<size_t>(size) || !IsPasswordHash(result.data())) return FALSE;
    std::memcpy(hash, result.data(), result.size());
    hash[result.size()] = '\0';
    return TRUE;
}

BOOL PasswordHashMatches(LPCSTR text, LPCSTR storedHash) {
    if (text == nullptr || !IsPasswordHash(storedHash)) return FALSE;
    const auto area = std::make_unique<CryptArea>();
    const std::string_view result = Hash(text, storedHash, *area);
    return !result.empty() && SameBytes(result, storedHash) ? TRUE : FALSE;
}

}  // namespace zarvo
