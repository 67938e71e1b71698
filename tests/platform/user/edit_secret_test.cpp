// A password edit leaves no copy of what was typed: not after a character is deleted or typed
// over, not after the text is replaced, not after the control is gone; its buffer stays out of
// core dumps, and the process is not dumpable while it exists.
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "user/controls/edit_text.h"
#include "user_fixture.h"
#include "zarvo/secrets.h"

namespace {

// The entries are kept and compared only as their bytes XOR kMask, so that the test itself
// holds no copy of one in writable memory for the scan to find.
constexpr char kMask = 0x5A;

constexpr std::array<char, 18> Masked18(const char (&text)[19]) {
    std::array<char, 18> masked{};
    for (size_t i = 0; i < masked.size(); ++i) masked[i] = static_cast<char>(text[i] ^ kMask);
    return masked;
}

// A wrong guess of 18 characters (past a string's in-object room), and a longer password; runs
// of letters that no other memory of the process holds (as it holds "abcdefgh" in tables).
constexpr auto kGuess = Masked18("Wrngqzxjvkqmzpwtrh");
constexpr auto kLonger = Masked18("Lqngvrpqzzwjrd7391");

// Where in this process's writable memory a run of length bytes of masked text lies; 0 when
// nowhere. Every writable mapping (of at most a gigabyte) is read through /proc/self/mem.
size_t CopiesInMemory(const char* masked, size_t length) {
    std::ifstream maps("/proc/self/maps");
    const int memory = open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
    if (memory < 0) return 1;
    size_t found = 0;
    std::vector<char> chunk(1 << 20);
    for (std::string line; std::getline(maps, line);) {
        unsigned long begin = 0, end = 0;
        char permissions[5] = "";
        if (std::sscanf(line.c_str(), "%lx-%lx %4s", &begin, &end, permissions) != 3) continue;
        if (permissions[0] != 'r' || permissions[1] != 'w') continue;
        // A sanitizer's shadow memory is reserved by the terabyte and holds no text of ours.
        constexpr unsigned long kLargestScanned = 1ul << 30;
        if (end - begin > kLargestScanned) continue;
        for (unsigned long at = begin; at < end;) {
            const size_t want = std::min<size_t>(chunk.size(), end - at);
            const ssize_t got = pread(memory, chunk.data(), want, static_cast<off_t>(at));
            if (got <= 0) break;
            const auto size = static_cast<size_t>(got);
            // One character alone is no copy of an entry, so the first may be looked for plainly.
            const char first = static_cast<char>(masked[0] ^ kMask);
            for (const char* at = chunk.data(); size >= length;) {
                const auto* hit = static_cast<const char*>(
                    std::memchr(at, first, chunk.data() + size - length + 1 - at));
                if (hit == nullptr) break;
                size_t k = 1;
                while (k < length && static_cast<char>(hit[k] ^ kMask) == masked[k]) ++k;
                if (k == length) ++found;
                at = hit + 1;
            }
            // A run across the chunk's end is found in the next chunk.
            at += size > length ? size - length + 1 : size;
        }
    }
    close(memory);
    return found;
}

class EditSecret : public user_test::UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        parent = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, {100, 100, 400, 300});
        edit = CreateWindow("edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL, 10, 10, 100,
                            19, parent, 7, instance, nullptr);
        SendMessage(edit, EM_LIMITTEXT, 20, 0);
    }
    // Types the masked text a character at a time, as WM_CHAR brings it.
    void Type(const std::array<char, 18>& masked, size_t count) {
        for (size_t i = 0; i < count; ++i) SendMessage(edit, WM_CHAR, static_cast<uint8_t>(masked[i] ^ kMask), 0);
    }
    HWND parent = 0;
    HWND edit = 0;
};

TEST_F(EditSecret, NoCopyOfAnEntryOutlivesItsDeletionItsReplacementOrTheControl) {
    // A wrong guess, cleared as the prompt clears it.
    Type(kGuess, kGuess.size());
    SetWindowText(edit, "");
    // A password typed, its end deleted, then selected whole and typed over, then retyped.
    Type(kLonger, 12);
    SendMessage(edit, WM_CHAR, '\b', 0);
    SendMessage(edit, EM_SETSEL, 0, MAKELONG(0, 11));
    SendMessage(edit, WM_CHAR, 'x', 0);
    SendMessage(edit, WM_CHAR, '\b', 0);
    Type(kLonger, kLonger.size());
    // What the program reads, it wipes.
    char read[21];
    EXPECT_EQ(GetWindowText(edit, read, sizeof read), 18);
    zarvo::WipeSecret(read, sizeof read);

    // While the control holds it, it holds it once, and no core dump can be had.
    constexpr size_t kRun = 5;
    EXPECT_EQ(CopiesInMemory(kLonger.data() + 13, kRun), 1u) << "the scan finds the entry where it is";
    EXPECT_EQ(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
    DestroyWindow(edit);
    EXPECT_NE(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0) << "dumpable again once no password edit exists";

    for (size_t at = 0; at + kRun <= kGuess.size(); ++at) {
        EXPECT_EQ(CopiesInMemory(kGuess.data() + at, kRun), 0u) << "the guess, from character " << at;
        EXPECT_EQ(CopiesInMemory(kLonger.data() + at, kRun), 0u) << "the password, from character " << at;
    }
}

TEST(EditText, ASecretBufferIsLeftOutOfCoreDumps) {
    zarvo::user::EditText text;
    ASSERT_TRUE(text.MakeSecret());
    text.assign("x");
    const auto address = reinterpret_cast<unsigned long>(text.data());
    std::ifstream smaps("/proc/self/smaps");
    bool inside = false;
    std::string flags;
    for (std::string line; std::getline(smaps, line);) {
        unsigned long begin = 0, end = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx ", &begin, &end) == 2 && line.find(' ') == line.find_first_of(' ')) {
            if (line.find('-') < line.find(' ')) inside = begin <= address && address < end;
        }
        if (inside && line.starts_with("VmFlags:")) flags = line;
    }
    EXPECT_NE(flags.find(" dd"), std::string::npos) << flags;
}

}  // namespace
