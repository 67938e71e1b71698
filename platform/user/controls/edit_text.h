// The text an edit control holds. An ordinary edit keeps it in a string; a password edit keeps
// it in a buffer of its own that is never reallocated (room for the most an edit holds), left
// out of core dumps where the system allows, and kept zero past the text's end, so that a
// character deleted, typed over or replaced leaves no copy behind. While any password edit
// exists the process is not dumpable (no core file, no debugger attaching without privileges).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zarvo::user {

class EditText {
public:
    EditText() = default;
    ~EditText();
    EditText(const EditText&) = delete;
    EditText& operator=(const EditText&) = delete;

    // From now on the text lives in the secret buffer (what it held moves there, and its old
    // storage is wiped). False when no such buffer can be had: the text then stays as it was.
    bool MakeSecret();
    bool secret() const { return secret_ != nullptr; }

    size_t size() const { return secret_ != nullptr ? size_ : plain_.size(); }
    bool empty() const { return size() == 0; }
    const char* data() const { return secret_ != nullptr ? secret_ : plain_.data(); }
    char operator[](size_t i) const { return data()[i]; }
    operator std::string_view() const { return {data(), size()}; }

    void erase(size_t at, size_t count);
    void insert(size_t at, std::string_view chars);
    void assign(std::string_view chars);

    friend bool operator==(const EditText& text, std::string_view other) { return std::string_view(text) == other; }

private:
    std::string plain_;
    char* secret_ = nullptr;  // the secret buffer, kSecretCapacity bytes, zero past size_
    size_t size_ = 0;
};

// Whether the process was made undumpable by the password edits that exist now.
bool SecretEditsHideTheProcess();

}  // namespace zarvo::user
