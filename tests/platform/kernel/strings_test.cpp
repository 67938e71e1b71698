// The kernel's string functions: upper-casing and comparing in the ANSI code page, and
// wsprintf's conversions.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "win/kernel.h"

namespace {

TEST(AnsiUpper, UpperCasesByTheAnsiCodePage) {
    struct Case {
        uint8_t from;
        uint8_t to;
    };
    const Case cases[] = {
        {'a', 'A'},   {'z', 'Z'},   {'A', 'A'},   {'0', '0'},   {'{', '{'},   {'`', '`'},
        {0xE0, 0xC0}, {0xE9, 0xC9}, {0xFE, 0xDE}, {0xF7, 0xF7}, {0xDF, 0xDF}, {0x9A, 0x8A},
        {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F}, {0xB5, 0xB5}, {0x80, 0x80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.from));
        char text[] = {static_cast<char>(c.from), 'b', '\0'};
        EXPECT_EQ(AnsiUpper(text), text);
        EXPECT_EQ(static_cast<uint8_t>(text[0]), c.to);
        EXPECT_EQ(text[1], 'B');
        // A character given in place of a pointer comes back the same way.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(AnsiUpper(reinterpret_cast<LPSTR>(uintptr_t{c.from}))), c.to);
    }
}

TEST(Lstrcmpi, ComparesUpperCasedBytes) {
    struct Case {
        const char* a;
        const char* b;
        int16_t sign;
    };
    const Case cases[] = {
        {"/s", "/S", 0},
        {"Password", "PASSWORD", 0},
        {"\xE9t\xE9", "\xC9T\xC9", 0},
        {"\xFF", "\x9F", 0},
        {"\xF7", "\xD7", 1},
        {"abc", "abd", -1},
        {"abc", "ab", 1},
        {"", "", 0},
        {"", "a", -1},
        // Upper-cased, '_' (0x5F) sorts after the letters.
        {"_", "a", 1},
        {"\x80", "a", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(lstrcmpi(c.a, c.b), c.sign);
        EXPECT_EQ(lstrcmpi(c.b, c.a), -c.sign);
    }
    EXPECT_EQ(lstrcmp("abc", "ABC"), 1);
    EXPECT_EQ(lstrcmp("\x80", "a"), 1);  // bytes compare unsigned
    EXPECT_EQ(lstrcmp("same", "same"), 0);
}

TEST(Lstr, LengthAndCopy) {
    char buffer[8];
    EXPECT_EQ(lstrcpy(buffer, "kiC"), buffer);
    EXPECT_STREQ(buffer, "kiC");
    EXPECT_EQ(lstrlen(buffer), 3);
    EXPECT_EQ(lstrlen(nullptr), 0);
}

struct FormatCase {
    std::string expected;
    std::string actual;
};

// The buffer exceeds wsprintf's 1024-byte limit, and the returned length is checked against the
// text up to its terminator, so a wrong count fails even when the text is right.
std::string Format(const char* format, auto... args) {
    char buffer[1100];
    const int16_t length = wsprintf(buffer, format, args...);
    EXPECT_EQ(length, static_cast<int16_t>(std::string(buffer).size()));
    return buffer;
}

TEST(Wsprintf, Conversions) {
    const UINT word = 65535;
    const int16_t negative = -5;
    const DWORD big = 4000000000u;
    const LONG low = -2000000000;
    // Precision applies before width: 7 under %5.3d becomes 007, then gets two spaces. With zero
    // padding the sign counts towards the width, so -42 in five places gets two zeros. An unknown
    // letter is copied without its %, and a lone % at the end vanishes.
    const std::vector<FormatCase> cases = {
        {"65535", Format("%u", word)},
        {"-5", Format("%d", negative)},
        {"4000000000", Format("%lu", big)},
        {"-2000000000", Format("%ld", low)},
        {"ffff", Format("%x", word)},
        {"EE6B2800", Format("%lX", big)},
        {"0x1f", Format("%#x", 31)},
        {"A", Format("%c", 'A')},
        {"100%", Format("%d%%", 100)},
        {"[   42]", Format("[%5d]", 42)},
        {"[42   ]", Format("[%-5d]", 42)},
        {"[00042]", Format("[%05d]", 42)},
        {"[-0042]", Format("[%05d]", -42)},
        {"[  007]", Format("[%5.3d]", 7)},
        {"[ab]", Format("[%.2s]", "abcdef")},
        {"[  abc]", Format("[%5s]", "abc")},
        {"[abc  ]", Format("[%-5s]", "abc")},
        {"[    x]", Format("[%5c]", 'x')},
        {"(null)", Format("%s", static_cast<const char*>(nullptr))},
        {"x=1, y=2: SCRNSAVE", Format("x=%d, y=%u: %s", 1, 2, "SCRNSAVE")},
        {"0", Format("%u", 0)},
        {"-32768", Format("%d", int16_t{-32768})},
        {"q", Format("%q")},
        {"end", Format("end%")},
    };
    for (const FormatCase& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(Wsprintf, StopsAt1024BytesWithTheTerminator) {
    const std::string longText(2000, 'z');
    char buffer[1100];
    // The first string alone overfills the limit, so nothing of "tail" fits. The terminator is not
    // counted in the result.
    EXPECT_EQ(wsprintf(buffer, "%s%s", longText.c_str(), "tail"), 1023);
    EXPECT_EQ(std::string(buffer), std::string(1023, 'z'));
}

}  // namespace
