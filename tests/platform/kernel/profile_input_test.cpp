// Files that are damaged, huge or absent are read without harm and as the platform would.
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "kernel/profile_file.h"
#include "profile_fixture.h"
#include "win/kernel.h"

namespace {

// Puts missing, unusable, oversized and oddly encoded files where a profile is expected, then
// reads and writes them through the private-profile calls. The fixture gives each test its own
// directory, so a bare file name in a call and a raw write by the test reach the same file. A file
// that can't be used acts as an empty one, so the caller gets its default. Parsed keys are kept
// between reads, which the tests observe through the difference in ProfileParseCount.
class ProfileInput : public kernel_test::ProfileDirectory {};

TEST_F(ProfileInput, MissingFileGivesDefaults) {
    char buffer[8];
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 5, "control.ini"), 5);
    // The default is copied like a value that was found, and the count leaves out the terminator.
    EXPECT_EQ(GetPrivateProfileString("S", "k", "d", buffer, sizeof buffer, "control.ini"), 1);
    EXPECT_STREQ(buffer, "d");
}

TEST_F(ProfileInput, UnreadableFileReadsAsEmpty) {
    WriteRaw("control.ini", "[S]\nk=1\n");
    const std::string path = PathOf("control.ini");
    // The check may run in a child process under another user, who owns the file by then and so
    // may change its mode. It returns a bool because a failed expectation inside the child would
    // not reach this process.
    EXPECT_AS_ORDINARY_USER([&] {
        chmod(path.c_str(), 0);
        return GetPrivateProfileInt("S", "k", 5, "control.ini") == 5;
    });
}

TEST_F(ProfileInput, DirectoryOrFifoInPlaceOfTheFileReadsAsEmpty) {
    std::filesystem::create_directory(directory / "control.ini");
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 5, "control.ini"), 5);
    // Opening a FIFO for reading normally waits for a writer, and there is none here, so a plain
    // blocking open would hang the test.
    ASSERT_EQ(mkfifo(PathOf("fifo.ini").c_str(), 0600), 0);
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 6, "fifo.ini"), 6);  // and does not block
}

TEST_F(ProfileInput, HugeLinesAndBinaryJunkAroundTheKey) {
    // Key and value are 102,400 characters each, more than a 16-bit length can hold.
    std::string file = "[S]\n" + std::string(100 * 1024, 'x') + "=" + std::string(100 * 1024, 'y') + "\n";
    for (int32_t byte = 0; byte < 256; ++byte) file += static_cast<char>(byte);
    // The leading line end puts [T] on a line of its own after the junk, and k=42 ends the file
    // without one.
    file += "\n[T]\nlong=" + std::string(100 * 1024, '7') + "\nk=42";
    WriteRaw("control.ini", file);

    EXPECT_EQ(GetPrivateProfileInt("T", "k", 0, "control.ini"), 42);
    char buffer[16];
    EXPECT_EQ(GetPrivateProfileString("T", "long", "", buffer, sizeof buffer, "control.ini"), 15);
    EXPECT_EQ(std::string(buffer), std::string(15, '7'));
    // The key is asked for in upper case but stored in lower case, so the match has to ignore case
    // over its whole length.
    EXPECT_EQ(
        GetPrivateProfileString("S", std::string(100 * 1024, 'X').c_str(), "", buffer, sizeof buffer, "control.ini"),
        15);
    EXPECT_EQ(std::string(buffer), std::string(15, 'y'));
}

TEST_F(ProfileInput, NullAndEmptyNamesAreHarmless) {
    char buffer[8];
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 3, nullptr), 3);
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 3, ""), 3);
    EXPECT_EQ(GetPrivateProfileInt(nullptr, "k", 3, "control.ini"), 3);
    EXPECT_EQ(GetPrivateProfileString("S", "k", "d", buffer, sizeof buffer, nullptr), 1);
    // Without a file name or a section there is nowhere to put the key, so the write reports
    // FALSE.
    EXPECT_EQ(WritePrivateProfileString("S", "k", "v", nullptr), FALSE);
    EXPECT_EQ(WritePrivateProfileString("S", "k", "v", ""), FALSE);
    EXPECT_EQ(WritePrivateProfileString(nullptr, "k", "v", "control.ini"), FALSE);
}

TEST_F(ProfileInput, AFileBeyondTheSizeLimitReadsAsEmptyAndIsNeverReplaced) {
    namespace profile = zarvo::kernel::profile;
    // The start of the file is valid, so reading just the beginning of an oversized file would
    // give 1 instead of the default 5.
    const std::string head = "[S]\nk=1\n";
    struct Case {
        const char* name;
        off_t size;  // made sparse, with truncate
    };
    const Case cases[] = {
        {"one byte over the limit", static_cast<off_t>(profile::kMaxProfileSize) + 1},
        {"a terabyte, sparse", off_t{1} << 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteRaw("control.ini", head);
        // Extends the file with zero bytes that take no space where the file system supports
        // sparse files.
        ASSERT_EQ(truncate(PathOf("control.ini").c_str(), c.size), 0);
        char buffer[8] = "x";
        EXPECT_EQ(GetPrivateProfileInt("S", "k", 5, "control.ini"), 5);
        EXPECT_EQ(GetPrivateProfileString("S", "k", "d", buffer, sizeof buffer, "control.ini"), 1);
        // A null section asks for the list of section names; 0 shows that not even [S] was seen.
        EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, "control.ini"), 0);
        // Since the file reads as empty, writing it back would leave only the new key and lose the
        // rest, so the write has to be refused.
        EXPECT_EQ(WritePrivateProfileString("S", "k", "2", "control.ini"), FALSE);
        EXPECT_EQ(std::filesystem::file_size(PathOf("control.ini")), static_cast<uintmax_t>(c.size));
    }
    // At the limit the file is still read.
    WriteRaw("control.ini", head + std::string(profile::kMaxProfileSize - head.size(), ';'));
    // The filler makes the file exactly kMaxProfileSize bytes long, and as one comment line it
    // doesn't disturb the key.
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 5, "control.ini"), 1);
}

TEST_F(ProfileInput, AFileIsParsedOncePerChangeNotOncePerKey) {
    namespace profile = zarvo::kernel::profile;
    // A big file, last changed an hour ago: every read after the first takes the parsed keys.
    std::string file = "[S]\nk=1\nj=2\n";
    while (file.size() < 1000000) file += "; filler line of a big file\n";
    WriteRaw("control.ini", file);
    // Changes the modification time alone; UTIME_OMIT leaves the access time as it is. A failed
    // ASSERT in here only leaves the lambda, and the test goes on.
    const auto setModified = [&](time_t secondsAgo) {
        const timespec times[2] = {{0, UTIME_OMIT}, {time(nullptr) - secondsAgo, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, PathOf("control.ini").c_str(), times, 0), 0);
    };
    setModified(3600);
    const uint32_t before = profile::ProfileParseCount();
    for (int32_t i = 0; i < 50; ++i) {
        ASSERT_EQ(GetPrivateProfileInt("S", "k", 0, "control.ini"), 1);
        ASSERT_EQ(GetPrivateProfileInt("S", "j", 0, "control.ini"), 2);
    }
    // Fifty rounds of two keys make 100 reads for a single parse.
    EXPECT_EQ(profile::ProfileParseCount() - before, 1u);

    // A change of the file (here only its time) is seen at the next read; so is a new file.
    setModified(1800);
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 0, "control.ini"), 1);
    EXPECT_EQ(profile::ProfileParseCount() - before, 2u);
    ASSERT_EQ(WritePrivateProfileString("S", "k", "3", "control.ini"), TRUE);
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 0, "control.ini"), 3);

    // A file just written is read afresh every time, since a second write within the file
    // system's timestamp granularity could keep its identity.
    WriteRaw("control.ini", "[S]\nk=4\n");
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 0, "control.ini"), 4);
    // This text is as long as the one before, so the file's size can't give the change away.
    WriteRaw("control.ini", "[S]\nk=5\n");
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 0, "control.ini"), 5);
}

TEST_F(ProfileInput, AByteOrderMarkBeforeTheFirstSectionIsSkippedAndKept) {
    const std::string bom = "\xEF\xBB\xBF";
    WriteRaw("control.ini", bom + "[ScreenSaver]\r\nPassword=kiC\r\n");
    char buffer[16];
    EXPECT_EQ(GetPrivateProfileString("ScreenSaver", "Password", "", buffer, sizeof buffer, "control.ini"), 3);
    EXPECT_STREQ(buffer, "kiC");
    // 12 is the 11 characters of the name plus its terminator; the extra terminator that closes
    // the list is not counted.
    EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, "control.ini"), 12);
    EXPECT_STREQ(buffer, "ScreenSaver");

    EXPECT_EQ(WritePrivateProfileString("ScreenSaver", "Password", "x", "control.ini"), TRUE);
    // Only the value changes: the mark and the \r\n line ends stay.
    EXPECT_EQ(ReadRaw("control.ini"), bom + "[ScreenSaver]\r\nPassword=x\r\n");
    // A null key removes the whole section, which leaves the mark as the file's only content.
    EXPECT_EQ(WritePrivateProfileString("ScreenSaver", nullptr, nullptr, "control.ini"), TRUE);
    EXPECT_EQ(ReadRaw("control.ini"), bom);
    // The mark must stay in front of a section added to an otherwise empty file. The \r\n lines
    // went with the old section, and the new lines end in plain \n.
    EXPECT_EQ(WritePrivateProfileString("S", "k", "1", "control.ini"), TRUE);
    EXPECT_EQ(ReadRaw("control.ini"), bom +
                                          "[S]\n"
                                          "k=1\n");

    // A mark anywhere else is text: here it makes the header line mean nothing.
    WriteRaw("other.ini", "\n" + bom + "[S]\nk=1\n");
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 7, "other.ini"), 7);
}

}  // namespace
