// Files that are damaged, huge or absent are read without harm and as the platform would.
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "profile_fixture.h"
#include "win/kernel.h"

namespace {

class ProfileInput : public kernel_test::ProfileDirectory {};

TEST_F(ProfileInput, MissingFileGivesDefaults) {
    char buffer[8];
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 5, "control.ini"), 5);
    EXPECT_EQ(GetPrivateProfileString("S", "k", "d", buffer, sizeof buffer, "control.ini"), 1);
    EXPECT_STREQ(buffer, "d");
}

TEST_F(ProfileInput, UnreadableFileReadsAsEmpty) {
    WriteRaw("control.ini", "[S]\nk=1\n");
    const std::string path = PathOf("control.ini");
    EXPECT_AS_ORDINARY_USER([&] {
        chmod(path.c_str(), 0);
        return GetPrivateProfileInt("S", "k", 5, "control.ini") == 5;
    });
}

TEST_F(ProfileInput, DirectoryOrFifoInPlaceOfTheFileReadsAsEmpty) {
    std::filesystem::create_directory(directory / "control.ini");
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 5, "control.ini"), 5);
    ASSERT_EQ(mkfifo(PathOf("fifo.ini").c_str(), 0600), 0);
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 6, "fifo.ini"), 6);  // and does not block
}

TEST_F(ProfileInput, HugeLinesAndBinaryJunkAroundTheKey) {
    std::string file = "[S]\n" + std::string(100 * 1024, 'x') + "=" + std::string(100 * 1024, 'y') + "\n";
    for (int32_t byte = 0; byte < 256; ++byte) file += static_cast<char>(byte);
    file += "\n[T]\nlong=" + std::string(100 * 1024, '7') + "\nk=42";
    WriteRaw("control.ini", file);

    EXPECT_EQ(GetPrivateProfileInt("T", "k", 0, "control.ini"), 42);
    char buffer[16];
    EXPECT_EQ(GetPrivateProfileString("T", "long", "", buffer, sizeof buffer, "control.ini"), 15);
    EXPECT_EQ(std::string(buffer), std::string(15, '7'));
    EXPECT_EQ(GetPrivateProfileString("S", std::string(100 * 1024, 'X').c_str(), "", buffer, sizeof buffer, "control.ini"), 15);
    EXPECT_EQ(std::string(buffer), std::string(15, 'y'));
}

TEST_F(ProfileInput, NullAndEmptyNamesAreHarmless) {
    char buffer[8];
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 3, nullptr), 3);
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 3, ""), 3);
    EXPECT_EQ(GetPrivateProfileInt(nullptr, "k", 3, "control.ini"), 3);
    EXPECT_EQ(GetPrivateProfileString("S", "k", "d", buffer, sizeof buffer, nullptr), 1);
    EXPECT_EQ(WritePrivateProfileString("S", "k", "v", nullptr), FALSE);
    EXPECT_EQ(WritePrivateProfileString("S", "k", "v", ""), FALSE);
    EXPECT_EQ(WritePrivateProfileString(nullptr, "k", "v", "control.ini"), FALSE);
}

}  // namespace
