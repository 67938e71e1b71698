// The stored form of a password and the shared "Password" key.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "shell/shell.h"
#include "shell_fixture.h"
#include "zarvo/secrets.h"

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
        {0x00, false}, {0x20, false}, {0x21, true},  {0x3C, true},  {0x3D, false}, {0x3E, true},  {0x5A, true},
        {0x5B, false}, {0x5C, true},  {0x5D, false}, {0x5E, true},  {0x7E, true},  {0x7F, false}, {0x90, false},
        {0x91, true},  {0x92, true},  {0x93, false}, {0x9F, false}, {0xA0, true},  {0xFF, true},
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
    char stored[kStoredPasswordSize] = "untouched";
    ReadStoredPassword(stored);
    EXPECT_STREQ(stored, "");
    EXPECT_TRUE(PasswordMatches(stored, ""));
    EXPECT_FALSE(PasswordMatches(stored, "a"));
}

TEST_F(PasswordStore, AnOldEncodedValueStillAcceptsItsPasswordInAnyCase) {
    WriteSetting("ScreenSaver", "Password", "kiC");
    char stored[kStoredPasswordSize];
    ReadStoredPassword(stored);
    EXPECT_STREQ(stored, "kiC");
    EXPECT_TRUE(PasswordMatches(stored, "abc"));
    EXPECT_TRUE(PasswordMatches(stored, "ABC"));
    EXPECT_FALSE(PasswordMatches(stored, "abd"));

    // A hand-edited value longer than a password: only its first 20 bytes are seen, and no
    // entry of 20 typed characters or fewer reaches past them.
    WriteSetting("ScreenSaver", "Password", "ABCDEFGOUJKLMNUPQl>mXYZ");
    ReadStoredPassword(stored);
    EXPECT_STREQ(stored, "ABCDEFGOUJKLMNUPQl>m");
    EXPECT_TRUE(PasswordMatches(stored, "ABCDEFGHIJKLMNOPQRST"));

    // A stored value that differs from an entry's stored form only in letter case accepts it.
    WriteSetting("ScreenSaver", "Password", "KIc");
    ReadStoredPassword(stored);
    EXPECT_TRUE(PasswordMatches(stored, "abc"));
    // Bytes that the encoding never produces are read and compared like any other: no entry
    // matches them.
    WriteSetting("ScreenSaver", "Password", "k=C");
    ReadStoredPassword(stored);
    EXPECT_STREQ(stored, "k=C");
    EXPECT_FALSE(PasswordMatches(stored, "abc"));
}

TEST_F(PasswordStore, AnOldEncodedValueThatLooksLikeAHashStillAcceptsItsPassword) {
    for (const char* entry : {"$_]", "$_^"}) {
        SCOPED_TRACE(entry);
        const std::string encoded = Encoded(entry);
        ASSERT_EQ(encoded, "$y$");
        WriteSetting("ScreenSaver", "Password", encoded.c_str());
        char stored[kStoredPasswordSize];
        ReadStoredPassword(stored);
        EXPECT_TRUE(PasswordMatches(stored, entry));
        EXPECT_FALSE(PasswordMatches(stored, "abc"));
    }
    // Only the whole form crypt writes is a hash.
    const std::string hash = "$y$j9T$AIa8jGXJ3XRPtni6e9IDt.$fCebAvfEtLI.FCrOLLVc7B/IEplzBCP4siHU4mvDqh4";
    EXPECT_TRUE(zarvo::IsPasswordHash(hash.c_str()));
    for (const std::string& lookAlike :
         {std::string("$y$"), std::string("$y$j9T$AIa8$"), hash.substr(0, hash.size() - 1), hash + "x",
          "$y$$AIa8jGXJ3XRPtni6e9IDt.$" + hash.substr(30), hash.substr(0, 40) + "=" + hash.substr(41)}) {
        EXPECT_FALSE(zarvo::IsPasswordHash(lookAlike.c_str())) << lookAlike;
    }
}

// Some encoded values begin and end with the same quote ("axix" stores as 'Lz'); such a value
// reads back as written, and still accepts its password.
TEST_F(PasswordStore, EveryEncodedValueReadsBackAsWrittenAndAcceptsItsPassword) {
    EXPECT_EQ(Encoded("axix"), "'Lz'");
    int quoted = 0;
    uint32_t state = 2026;
    const auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
    for (int n = 0; n < 400000 && quoted < 20; ++n) {
        std::string typed(1 + next() % 8, ' ');
        for (char& c : typed) c = static_cast<char>(0x21 + next() % 0x5E);
        const std::string stored = Encoded(typed);
        const bool enclosed = stored.size() >= 2 && (stored.front() == '\'' || stored.front() == '"') &&
                              stored.back() == stored.front();
        // Every enclosed value, and one in a thousand of the others.
        if (!enclosed && n % 1000 != 0) continue;
        quoted += enclosed ? 1 : 0;
        SCOPED_TRACE(typed + " stores as " + stored);
        WriteSetting("ScreenSaver", "Password", stored.c_str());
        char read[kStoredPasswordSize];
        ReadStoredPassword(read);
        EXPECT_EQ(read, stored);
        EXPECT_TRUE(PasswordMatches(read, typed.c_str()));
    }
    EXPECT_EQ(quoted, 20);
}

class StoredPassword : public PasswordStore {
protected:
    std::filesystem::path Folder() const { return std::getenv("ZARVO_WINDIR"); }
    std::filesystem::path File() const { return Folder() / "control.ini"; }

    std::string Stored() const {
        char stored[kStoredPasswordSize];
        ReadStoredPassword(stored);
        return stored;
    }

    // Every byte of every file in the private-profile folder, its lock and temporary files too.
    std::string EverythingWritten() const {
        std::string all;
        for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
            std::ifstream in(entry.path(), std::ios::binary);
            all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return all;
    }

    mode_t ModeOfFile() const {
        struct stat info;
        return stat(File().c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
    }
};

TEST_F(StoredPassword, IsASaltedHashThatAcceptsTheEntryInAnyCaseAndNothingElse) {
    ASSERT_TRUE(StorePassword("Zarvo 2"));
    const std::string first = Stored();
    EXPECT_TRUE(first.starts_with("$y$")) << first;
    EXPECT_TRUE(PasswordMatches(first.c_str(), "Zarvo 2"));
    EXPECT_TRUE(PasswordMatches(first.c_str(), "ZARVO 2"));
    EXPECT_TRUE(PasswordMatches(first.c_str(), "zarvo 2"));
    for (const char* wrong : {"", "zarvo", "zarvo 2 ", "zarvo 3", "ZARVO 2\xE9"}) {
        EXPECT_FALSE(PasswordMatches(first.c_str(), wrong)) << wrong;
    }
    // A fresh salt each time: the same password never stores the same value twice.
    ASSERT_TRUE(StorePassword("zarvo 2"));
    EXPECT_NE(Stored(), first);
    EXPECT_TRUE(PasswordMatches(Stored().c_str(), "Zarvo 2"));
}

TEST_F(StoredPassword, EntriesThatCollideInTheOldEncodingNoLongerCollideOnceReset) {
    ASSERT_EQ(Encoded("CORRECTHORSEBATTERY"), Encoded("CORRECT[ORSEBATTERY"));
    WriteSetting("ScreenSaver", "Password", Encoded("CORRECTHORSEBATTERY").c_str());
    EXPECT_TRUE(PasswordMatches(Stored().c_str(), "CORRECT[ORSEBATTERY"));

    ASSERT_TRUE(StorePassword("CORRECTHORSEBATTERY"));
    EXPECT_TRUE(PasswordMatches(Stored().c_str(), "correcthorsebattery"));
    EXPECT_FALSE(PasswordMatches(Stored().c_str(), "CORRECT[ORSEBATTERY"));
}

TEST_F(StoredPassword, NoDecodableFormIsWrittenAnywhere) {
    WriteSetting("Screen Saver.Cyclic", "PWProtected", "1");
    ASSERT_TRUE(StorePassword("hunter22"));
    const std::string written = EverythingWritten();
    for (const std::string& form : {std::string("hunter22"), std::string("HUNTER22"), Encoded("hunter22")}) {
        EXPECT_EQ(written.find(form), std::string::npos) << form;
    }
    EXPECT_NE(written.find("Password=$y$"), std::string::npos) << written;
}

TEST_F(StoredPassword, AnEmptyEntryStoresNoPassword) {
    ASSERT_TRUE(StorePassword("abc"));
    ASSERT_TRUE(StorePassword(""));
    EXPECT_EQ(Stored(), "");
    EXPECT_TRUE(PasswordMatches("", ""));
    EXPECT_FALSE(PasswordMatches("", "abc"));
}

TEST_F(StoredPassword, TheFileThatHoldsItIsMadePrivateAndSaysSo) {
    std::filesystem::create_directories(Folder());
    { std::ofstream(File()) << "[Screen Saver.Cyclic]\nPWProtected=1\n"; }
    chmod(File().c_str(), 0644);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(StorePassword("abc"));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ModeOfFile(), 0600u);
    EXPECT_NE(said.find("0644 is now 0600"), std::string::npos) << said;

    // A file already private is written without a word.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(StorePassword("abd"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(ModeOfFile(), 0600u);
}

}  // namespace
