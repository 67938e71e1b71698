// What the layer offers for keeping a secret: one-way password hashes in the system's standard
// form, and a private-profile write for a value that only its owner may read.
//
// A stored password is hashed with yescrypt and a fresh random salt, as the system hashes its
// own logins: "$y$" parameters "$" salt "$" hash, printable text without blanks, quotes, "=",
// "[" or "]", so it can stand as a profile value. A check hashes the entry with the salt and
// parameters of the stored value and compares the results in constant time.
#pragma once

#include <cstddef>

#include "win/types.h"

namespace zarvo {

// A buffer of this size holds any hash that HashPassword writes, with its terminating zero.
constexpr int16_t kPasswordHashSize = 128;

// Non-zero when value is in the whole hashed form that HashPassword writes: "$y$", parameters,
// "$", salt, "$" and a 43-character hash, each in crypt's base-64 alphabet. Anything else (an
// old encoded value that happens to begin with "$y$" among them) is not a hash.
BOOL IsPasswordHash(LPCSTR value);

// Hashes text with a fresh salt into hash, a buffer of size bytes. FALSE, with hash empty,
// when no hash could be made (no randomness, no memory, a buffer too small).
BOOL HashPassword(LPCSTR text, LPSTR hash, int16_t size);

// Non-zero when text hashes to storedHash under storedHash's own salt and parameters.
BOOL PasswordHashMatches(LPCSTR text, LPCSTR storedHash);

// Overwrites size bytes of buffer with zeros, in a way the compiler cannot leave out, so that a
// password does not linger in memory that is done with.
void WipeSecret(void* buffer, size_t size);

// WritePrivateProfileString for a file that holds a secret: the file is left readable and
// writable by its owner alone (0600), and a looser mode that it had is tightened with a note on
// standard error.
BOOL WritePrivateProfileSecret(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);

}  // namespace zarvo
