// The text of an edit control, and the secret buffer of a password edit.
#include "user/controls/edit_text.h"

#include <sys/mman.h>
#include <sys/prctl.h>

#include <algorithm>
#include <cstring>

#include "user/controls/edit.h"
#include "zarvo/secrets.h"

namespace zarvo::user {

namespace {

// The most an edit holds and its terminating zero, in whole pages.
constexpr size_t kSecretCapacity = (size_t{kEditMaxText} + 1 + 4095) / 4096 * 4096;

// How many secret buffers exist, and whether the process was dumpable before the first.
struct SecretCount {
    uint32_t live = 0;
    int dumpableBefore = 1;
};

SecretCount& Secrets() {
    static SecretCount count;
    return count;
}

char* MapSecret() {
    void* memory = mmap(nullptr, kSecretCapacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return nullptr;
#ifdef MADV_DONTDUMP
    madvise(memory, kSecretCapacity, MADV_DONTDUMP);
#endif
    SecretCount& secrets = Secrets();
    if (secrets.live++ == 0) {
        secrets.dumpableBefore = prctl(PR_GET_DUMPABLE, 0, 0, 0, 0);
        prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    }
    return static_cast<char*>(memory);
}

void UnmapSecret(char* secret) {
    WipeSecret(secret, kSecretCapacity);
    munmap(secret, kSecretCapacity);
    SecretCount& secrets = Secrets();
    if (--secrets.live == 0 && secrets.dumpableBefore > 0) prctl(PR_SET_DUMPABLE, secrets.dumpableBefore, 0, 0, 0);
}

}  // namespace

EditText::~EditText() {
    if (secret_ != nullptr) UnmapSecret(secret_);
}

bool EditText::MakeSecret() {
    if (secret_ != nullptr) return true;
    char* secret = MapSecret();
    if (secret == nullptr) return false;
    size_ = std::min(plain_.size(), size_t{kEditMaxText});
    std::memcpy(secret, plain_.data(), size_);
    // The string's whole storage, its in-object buffer or its heap block, goes blank.
    WipeSecret(plain_.data(), plain_.capacity());
    plain_ = std::string();
    secret_ = secret;
    return true;
}

void EditText::erase(size_t at, size_t count) {
    if (secret_ == nullptr) {
        plain_.erase(at, count);
        return;
    }
    at = std::min(at, size_);
    count = std::min(count, size_ - at);
    std::memmove(secret_ + at, secret_ + at + count, size_ - at - count);
    WipeSecret(secret_ + size_ - count, count);
    size_ -= count;
}

void EditText::insert(size_t at, std::string_view chars) {
    if (secret_ == nullptr) {
        plain_.insert(at, chars);
        return;
    }
    at = std::min(at, size_);
    const size_t count = std::min(chars.size(), size_t{kEditMaxText} - size_);
    std::memmove(secret_ + at + count, secret_ + at, size_ - at);
    std::memcpy(secret_ + at, chars.data(), count);
    size_ += count;
}

void EditText::assign(std::string_view chars) {
    if (secret_ == nullptr) {
        plain_.assign(chars);
        return;
    }
    const size_t count = std::min(chars.size(), size_t{kEditMaxText});
    WipeSecret(secret_, size_);
    std::memcpy(secret_, chars.data(), count);
    size_ = count;
}

bool SecretEditsHideTheProcess() { return Secrets().live > 0 && prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0; }

}  // namespace zarvo::user
