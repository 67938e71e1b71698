// Reading private-profile files: the platform's rules as a table of file texts and lookups.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "profile_fixture.h"
#include "win/kernel.h"

namespace {

using kernel_test::ProfileDirectory;

// Checks lookups in private-profile files, mainly through a table whose rows give a file text, the
// names asked for and the results expected from the string call and the integer call. One test
// runs through the rows, writing the text to the same file name and making both calls. The other
// tests cover what does not fit a row: buffer limits, null arguments, lists of names and how a
// file name becomes a path.
struct ReadCase {
    const char* name;
    // A std::string because one row has a NUL in its text. That row passes the length 12, since a
    // plain literal would end after "k=ab".
    std::string file;
    const char* section;
    const char* key;
    const char* text;  // what GetPrivateProfileString gives; "<default>" for the default
    // The digits at the start of the value count, cut to 16 bits: "123abc" gives 123, "-5" gives 0
    // and 65537 gives 65537 - 65536 = 1. A key that exists without digits gives 0, and 77 appears
    // when the key is not found.
    UINT number;       // what GetPrivateProfileInt gives with default 77
};

const std::vector<ReadCase>& ReadCases() {
    static const std::vector<ReadCase> cases = {
        {"plain", "[S]\nk=12\n", "S", "k", "12", 12},
        {"section name ignores case", "[Screen Saver.Cyclic]\nTailLength=9\n", "screen saver.CYCLIC", "TailLength", "9",
         9},
        {"key name ignores case", "[S]\nPWProtected=1\n", "S", "pwprotected", "1", 1},
        {"names ignore case in the ANSI code page", "[\xE9t\xE9]\n\xFF=3\n", "\xC9T\xC9", "\x9F", "3", 3},
        {"blanks around names and values", "  [ S ]  \n\t k \t=\t 4 5 \t\n", "S", "k", "4 5", 4},
        {"blanks around the caller's names", "[S]\nk=1\n", " S ", " k ", "1", 1},
        {"leading digits only", "[S]\nk=123abc\n", "S", "k", "123abc", 123},
        {"no number reads zero", "[S]\nk=abc\n", "S", "k", "abc", 0},
        {"a sign is no digit", "[S]\nk=-5\n", "S", "k", "-5", 0},
        {"empty value reads zero, not the default", "[S]\nk=\n", "S", "k", "", 0},
        {"unsigned 16-bit result", "[S]\nk=65535\n", "S", "k", "65535", 65535},
        {"wraps beyond 16 bits", "[S]\nk=65537\n", "S", "k", "65537", 1},
        {"double quotes stripped", "[S]\nk=\"a b\"\n", "S", "k", "a b", 0},
        {"single quotes stripped", "[S]\nk='7'\n", "S", "k", "7", 7},
        {"unpaired quote kept", "[S]\nk=\"abc\n", "S", "k", "\"abc", 0},
        {"first '=' separates", "[S]\nk=a=b\n", "S", "k", "a=b", 0},
        {"comment line", "[S]\n;k=1\nk=2\n", "S", "k", "2", 2},
        {"indented comment line", "[S]\n  ;k=1\n", "S", "k", "<default>", 77},
        {"semicolon inside a value is text", "[S]\nk=1 ; note\n", "S", "k", "1 ; note", 1},
        {"missing key", "[S]\nother=1\n", "S", "k", "<default>", 77},
        {"missing section", "[T]\nk=1\n", "S", "k", "<default>", 77},
        {"key outside any section", "k=1\n[S]\n", "S", "k", "<default>", 77},
        {"first duplicate key counts", "[S]\nk=1\nK=2\n", "S", "k", "1", 1},
        {"first duplicate section counts", "[S]\nk=1\n[s]\nk=2\nonly=3\n", "S", "only", "<default>", 77},
        {"key of a later section not seen", "[S]\n[T]\nk=1\n", "S", "k", "<default>", 77},
        {"CRLF line ends", "[S]\r\nk=5\r\nj=6\r\n", "S", "j", "6", 6},
        {"CR line ends", "[S]\rk=5\rj=6\r", "S", "j", "6", 6},
        {"no final line end", "[S]\nk=8", "S", "k", "8", 8},
        {"header without ']'", "[S\nk=1\n", "S", "k", "1", 1},
        {"line without '=' means nothing", "[S]\nk\nk=3\n", "S", "k", "3", 3},
        {"NUL byte ends the value", std::string("[S]\nk=ab\0cd\n", 12), "S", "k", "ab", 0},
        {"binary bytes pass through", "[S]\nk=\x01\x80\xFE\n", "S", "k", "\x01\x80\xFE", 0},
    };
    return cases;
}

class ProfileRead : public ProfileDirectory {};

TEST_F(ProfileRead, FollowsThePlatformRules) {
    for (const ReadCase& c : ReadCases()) {
        SCOPED_TRACE(c.name);
        WriteRaw("control.ini", c.file);
        char buffer[64];
        const int16_t copied = GetPrivateProfileString(c.section, c.key, "<default>", buffer, sizeof buffer,
                                                       "control.ini");
        EXPECT_EQ(std::string(buffer), c.text);
        EXPECT_EQ(copied, static_cast<int16_t>(std::string(c.text).size()));
        EXPECT_EQ(GetPrivateProfileInt(c.section, c.key, 77, "control.ini"), c.number);
    }
}

TEST_F(ProfileRead, TruncatesToTheBufferAndTerminates) {
    WriteRaw("control.ini", "[S]\nk=abcdef\n");
    // Filled with 'x' so that a missing closing zero would show.
    char buffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(GetPrivateProfileString("S", "k", "", buffer, 4, "control.ini"), 3);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(GetPrivateProfileString("S", "missing", "long default", buffer, 4, "control.ini"), 3);
    EXPECT_STREQ(buffer, "lon");
    // A size of 1 has room for the closing zero alone, while a size of 0 or a null buffer leaves
    // nowhere to write.
    EXPECT_EQ(GetPrivateProfileString("S", "k", "", buffer, 1, "control.ini"), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(GetPrivateProfileString("S", "k", "", buffer, 0, "control.ini"), 0);
    EXPECT_EQ(GetPrivateProfileString("S", "k", "", nullptr, 4, "control.ini"), 0);
}

TEST_F(ProfileRead, DefaultIsReturnedAsAnUnsigned16BitValue) {
    // This test writes no file, so the default comes back: -1 cut to 16 bits is 65535.
    EXPECT_EQ(GetPrivateProfileInt("S", "k", -1, "control.ini"), 65535);
    char buffer[8];
    EXPECT_EQ(GetPrivateProfileString("S", "k", nullptr, buffer, sizeof buffer, "control.ini"), 0);
    EXPECT_STREQ(buffer, "");
}

TEST_F(ProfileRead, NullKeyListsKeysAndNullSectionListsSections) {
    WriteRaw("control.ini", "[A]\nx=1\ny=2\nX=3\n[B]\n[a]\nz=1\n");
    char buffer[32];
    // "X" repeats "x" when case is ignored, and z belongs to the second section of that name, so
    // the list is x and y. Two letters with a zero each make 4; the zero that ends the list is not
    // counted.
    EXPECT_EQ(GetPrivateProfileString("A", nullptr, "", buffer, sizeof buffer, "control.ini"), 4);
    EXPECT_EQ(std::string(buffer, 5), std::string("x\0y\0\0", 5));
    // [a] repeats [A], so it is listed once, and the empty section B is listed too.
    EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, "control.ini"), 4);
    EXPECT_EQ(std::string(buffer, 5), std::string("A\0B\0\0", 5));
    // Too small: the last name is cut and the list still ends in two zeros.
    EXPECT_EQ(GetPrivateProfileString("A", nullptr, "", buffer, 3, "control.ini"), 1);
    // Three bytes hold one character and the two zeros. The count is then the size less 2, by
    // which a caller can recognise a list that was cut.
    EXPECT_EQ(std::string(buffer, 3), std::string("x\0\0", 3));
}

TEST_F(ProfileRead, NameWithASlashIsUsedAsGiven) {
    WriteRaw("elsewhere.ini", "[S]\nk=3\n");
    // The full path contains slashes and bypasses the profile directory. The bare name on the next
    // line is looked up in that directory and finds the same file.
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 0, PathOf("elsewhere.ini").c_str()), 3);
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 0, "elsewhere.ini"), 3);
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 9, (directory / "nowhere" / "elsewhere.ini").c_str()), 9);
}

}  // namespace
