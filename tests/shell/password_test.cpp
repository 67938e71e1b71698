// The stored form of a password and the shared "Password" key.
#include <string>

#include <gtest/gtest.h>

#include "shell/shell.h"
#include "shell_fixture.h"

namespace {

std::string Encoded(std::string text) {
    EncodePassword(text.data());
    return text;
}

// Bytes that the encoding may never produce from typed text: controls, the blank and the three
// characters that have a meaning in a profile file.
bool ForbiddenInStoredText(unsigned char b) { return b <= 0x20 || b == '=' || b == '[' || b == ']'; }

struct EncodingCase {
    const char* typed;
    const char* stored;
    const char* why;
};

// "abc" is the worked example of the rules; "ab" and the one-character entries were worked
// through by hand (see the comments); the longer entries come from a separate model of the
// rules written in another language, not from this code.
TEST(EncodePassword, GivesTheStoredFormOfTheseEntries) {
    const EncodingCase cases[] = {
        {"abc", "kiC", "position 0 of pass 2 would become 0x02, so it stays 0x6B"},
        // "AB", n = 2. Pass 1: 0x41^2^0x2A = 0x69; 0x42^2^1^0x69 = 0x28. Pass 2: 0x28^2 = 0x2A,
        // ^0x2A = 0x00 is refused, so 0x2A; 0x69^2^0^0x2A = 0x41.
        {"ab", "A*", "a refused step inside pass 2"},
        // One character, pass 1 only: 0x41^1 = 0x40, ^0x2A = 0x6A (a second pass would give "A").
        {"a", "j", "one pass only"},
        // 0x3C^1 = "=" is refused, 0x3C^0x2A = 0x16 is refused: the byte stays.
        {"<", "<", "'=' and a control refused"},
        // 0x5A^1 = "[" is refused; 0x5A^0x2A = 0x70.
        {"Z", "p", "'[' refused"},
        // 0x5C^1 = "]" is refused; 0x5C^0x2A = 0x76.
        {"\\", "v", "']' refused"},
        // "T": 0x54^1 = 0x55, ^0x2A = 0x7F is refused.
        {"t", "U", "0x7F refused"},
        // 0xBA^1 = 0xBB, ^0x2A = 0x91; 0xB9^1 = 0xB8, ^0x2A = 0x92: both allowed.
        {"\xBA", "\x91", "0x91 allowed"},
        {"\xB9", "\x92", "0x92 allowed"},
        {"", "", "the empty text stays empty"},
        {"password", "I39XhfM9", "eight letters"},
        {"zarvo 2", "wbS6$YB", "a typed blank"},
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGOUJKLMNUPQl>m", "twenty characters"},
        {"\xE9t\xE9", "\xE3\xE3W", "accented letters are upper-cased first"},
        {"[=]", "K:u", "typed characters that the encoding never produces"},
    };
    for (const EncodingCase& c : cases) EXPECT_EQ(Encoded(c.typed), c.stored) << c.why;
}

TEST(EncodePassword, IgnoresTheCaseOfTheEntry) {
    EXPECT_EQ(Encoded("Password"), Encoded("password"));
    EXPECT_EQ(Encoded("PASSWORD"), Encoded("pAsSwOrD"));
    EXPECT_EQ(Encoded("\xE9t\xE9"), Encoded("\xC9T\xC9"));
}

TEST(EncodePassword, NeverProducesAForbiddenByteAndKeepsTheLength) {
    // Every typed text of two characters that are not themselves forbidden, and a run of longer
    // texts made of them.
    std::string allowedTyped;
    for (int b = 1; b < 256; ++b) {
        if (!ForbiddenInStoredText(static_cast<unsigned char>(b))) allowedTyped.push_back(static_cast<char>(b));
    }
    for (char first : allowedTyped) {
        for (char second : allowedTyped) {
            const std::string stored = Encoded(std::string{first, second});
            ASSERT_EQ(stored.size(), 2u);
            for (unsigned char b : stored) ASSERT_FALSE(ForbiddenInStoredText(b)) << int(first) << ' ' << int(second);
        }
    }
    for (size_t length = 3; length <= 20; ++length) {
        for (size_t start = 0; start + length <= allowedTyped.size(); start += 7) {
            const std::string stored = Encoded(allowedTyped.substr(start, length));
            ASSERT_EQ(stored.size(), length);
            for (unsigned char b : stored) ASSERT_FALSE(ForbiddenInStoredText(b));
        }
    }
}

TEST(EncodeStep, XorsOnlyIntoAllowedBytes) {
    struct Case {
        unsigned value;  // the byte that b XOR k would give
        bool allowed;
    };
    const Case cases[] = {
        {0x00, false}, {0x20, false}, {0x21, true},  {0x3C, true},  {0x3D, false}, {0x3E, true},
        {0x5A, true},  {0x5B, false}, {0x5C, true},  {0x5D, false}, {0x5E, true},  {0x7E, true},
        {0x7F, false}, {0x90, false}, {0x91, true},  {0x92, true},  {0x93, false}, {0x9F, false},
        {0xA0, true},  {0xFF, true},
    };
    for (const Case& c : cases) {
        // From b = 0x80 (itself not allowed) the XOR with k = value ^ 0x80 gives value.
        const BYTE b = 0x80;
        const auto k = static_cast<uint16_t>(c.value ^ b);
        EXPECT_EQ(EncodeStep(b, k), c.allowed ? c.value : b) << std::hex << c.value;
    }
    // Only the low 8 bits of k count.
    EXPECT_EQ(EncodeStep(0x41, 0x0103), EncodeStep(0x41, 0x03));
    EXPECT_EQ(EncodeStep(0x41, 0xFF00), 0x41);
}

class PasswordStore : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        hInstance = instance;
        LoadShellStrings();
    }
};

TEST_F(PasswordStore, AMissingPasswordReadsEmptyAndOnlyTheEmptyEntryMatchesIt) {
    char stored[21] = "untouched";
    ReadStoredPassword(stored);
    EXPECT_STREQ(stored, "");
    EXPECT_TRUE(PasswordMatches(stored, Encoded("").c_str()));
    EXPECT_FALSE(PasswordMatches(stored, Encoded("a").c_str()));
}

TEST_F(PasswordStore, ReadsAtMostTwentyBytesOfTheSharedKey) {
    WriteSetting("ScreenSaver", "Password", "kiC");
    char stored[21];
    ReadStoredPassword(stored);
    EXPECT_STREQ(stored, "kiC");
    EXPECT_TRUE(PasswordMatches(stored, Encoded("abc").c_str()));
    EXPECT_TRUE(PasswordMatches(stored, Encoded("ABC").c_str()));
    EXPECT_FALSE(PasswordMatches(stored, Encoded("abd").c_str()));

    // A hand-edited value longer than a password: only its first 20 bytes are seen, and no
    // entry of 20 typed characters or fewer reaches past them.
    WriteSetting("ScreenSaver", "Password", "ABCDEFGOUJKLMNUPQl>mXYZ");
    ReadStoredPassword(stored);
    EXPECT_STREQ(stored, "ABCDEFGOUJKLMNUPQl>m");
    EXPECT_TRUE(PasswordMatches(stored, Encoded("ABCDEFGHIJKLMNOPQRST").c_str()));
}

TEST_F(PasswordStore, StoredValuesCompareWithoutRegardToCase) {
    // A stored value that differs from an entry's stored form only in letter case accepts it.
    WriteSetting("ScreenSaver", "Password", "KIc");
    char stored[21];
    ReadStoredPassword(stored);
    EXPECT_TRUE(PasswordMatches(stored, Encoded("abc").c_str()));
    // Bytes that the encoding never produces are read and compared like any other: no entry
    // matches them.
    WriteSetting("ScreenSaver", "Password", "k=C");
    ReadStoredPassword(stored);
    EXPECT_STREQ(stored, "k=C");
    EXPECT_FALSE(PasswordMatches(stored, Encoded("abc").c_str()));
}

}  // namespace
