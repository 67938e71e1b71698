// Writing private-profile files: a write changes one key and keeps everything else, replaces
// the file atomically with its permissions, and never loses another writer's change.
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "profile_fixture.h"
#include "win/kernel.h"

namespace {

class ProfileWrite : public kernel_test::ProfileDirectory {
protected:
    mode_t ModeOf(const std::string& path) const {
        struct stat info;
        return stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
    }
};

const char* const kFile =
    "; settings of the savers\n"
    "[ScreenSaver]\n"
    "Password=kiC\n"
    "\n"
    "[Screen Saver.Cyclic]\n"
    "; how long the trails are\n"
    "TailLength=9\n"
    "Effect=2\n"
    "\n"
    "[Other]\n"
    "a=1\n";

TEST_F(ProfileWrite, ReplacingAValueKeepsEveryOtherLine) {
    WriteRaw("control.ini", kFile);
    EXPECT_EQ(WritePrivateProfileString("screen saver.cyclic", "taillength", "12", "control.ini"), TRUE);
    std::string expected = kFile;
    expected.replace(expected.find("TailLength=9"), 12, "TailLength=12");
    EXPECT_EQ(ReadRaw("control.ini"), expected);
}

TEST_F(ProfileWrite, NewKeyGoesAtTheEndOfItsSectionAndNewSectionAtTheEnd) {
    WriteRaw("control.ini", kFile);
    EXPECT_EQ(WritePrivateProfileString("Screen Saver.Cyclic", "Shifted", "1", "control.ini"), TRUE);
    EXPECT_EQ(WritePrivateProfileString("Screen Saver.Plasma", "Speed", "50", "control.ini"), TRUE);
    std::string expected = kFile;
    expected.insert(expected.find("Effect=2\n") + 9, "Shifted=1\n");
    expected += "\n[Screen Saver.Plasma]\nSpeed=50\n";
    EXPECT_EQ(ReadRaw("control.ini"), expected);
}

TEST_F(ProfileWrite, NullValueRemovesTheKeyAndNullKeyTheSection) {
    WriteRaw("control.ini", kFile);
    EXPECT_EQ(WritePrivateProfileString("Screen Saver.Cyclic", "Effect", nullptr, "control.ini"), TRUE);
    EXPECT_EQ(WritePrivateProfileString("ScreenSaver", nullptr, nullptr, "control.ini"), TRUE);
    EXPECT_EQ(ReadRaw("control.ini"),
              "; settings of the savers\n"
              "[Screen Saver.Cyclic]\n"
              "; how long the trails are\n"
              "TailLength=9\n"
              "\n"
              "[Other]\n"
              "a=1\n");
    EXPECT_EQ(GetPrivateProfileInt("Screen Saver.Cyclic", "Effect", 4, "control.ini"), 4);
}

TEST_F(ProfileWrite, RemovalReachesDuplicatesThatWouldOtherwiseShowThrough) {
    WriteRaw("control.ini", "[S]\nk=1\nk=2\n[T]\n[S]\nk=3\n");
    EXPECT_EQ(WritePrivateProfileString("S", "k", nullptr, "control.ini"), TRUE);
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 9, "control.ini"), 9);
    EXPECT_EQ(WritePrivateProfileString("S", nullptr, nullptr, "control.ini"), TRUE);
    EXPECT_EQ(ReadRaw("control.ini"), "[T]\n");
}

TEST_F(ProfileWrite, CrlfFileKeepsCrlfAndAFileWithoutFinalLineEndGrowsCleanly) {
    WriteRaw("crlf.ini", "[S]\r\nk=1\r\n");
    EXPECT_EQ(WritePrivateProfileString("S", "j", "2", "crlf.ini"), TRUE);
    EXPECT_EQ(WritePrivateProfileString("T", "k", "3", "crlf.ini"), TRUE);
    EXPECT_EQ(ReadRaw("crlf.ini"), "[S]\r\nk=1\r\nj=2\r\n\r\n[T]\r\nk=3\r\n");

    WriteRaw("open.ini", "[S]\nk=1");
    EXPECT_EQ(WritePrivateProfileString("S", "j", "2", "open.ini"), TRUE);
    EXPECT_EQ(ReadRaw("open.ini"), "[S]\nk=1\nj=2");
}

TEST_F(ProfileWrite, WhatIsWrittenReadsBack) {
    EXPECT_EQ(WritePrivateProfileString("ScreenSaver", "Password", "", "control.ini"), TRUE);
    EXPECT_EQ(WritePrivateProfileString("S", "k", "a=b;c", "control.ini"), TRUE);
    char buffer[16] = "x";
    EXPECT_EQ(GetPrivateProfileString("ScreenSaver", "Password", "missing", buffer, sizeof buffer, "control.ini"), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(GetPrivateProfileString("S", "k", "", buffer, sizeof buffer, "control.ini"), 5);
    EXPECT_STREQ(buffer, "a=b;c");
}

TEST_F(ProfileWrite, TextThatWouldBreakTheFileIsRefused) {
    WriteRaw("control.ini", kFile);
    EXPECT_EQ(WritePrivateProfileString("S", "k", "1\n[ScreenSaver]\nPassword=x", "control.ini"), FALSE);
    EXPECT_EQ(WritePrivateProfileString("S", "k=j", "1", "control.ini"), FALSE);
    EXPECT_EQ(WritePrivateProfileString("S]x", "k", "1", "control.ini"), FALSE);
    EXPECT_EQ(WritePrivateProfileString("S", "", "1", "control.ini"), FALSE);
    EXPECT_EQ(ReadRaw("control.ini"), kFile);
}

TEST_F(ProfileWrite, NewFileIsPrivateAndTheDirectoryIsCreated) {
    const std::filesystem::path nested = directory / "config" / "zarvo";
    setenv("ZARVO_WINDIR", nested.c_str(), 1);
    EXPECT_EQ(WritePrivateProfileString("ScreenSaver", "Password", "kiC", "control.ini"), TRUE);
    EXPECT_EQ(ModeOf((nested / "control.ini").string()), 0600u);
    EXPECT_EQ(ModeOf(nested.string()), 0700u);
}

TEST_F(ProfileWrite, ExistingFileKeepsItsPermissions) {
    WriteRaw("control.ini", kFile);
    chmod(PathOf("control.ini").c_str(), 0640);
    EXPECT_EQ(WritePrivateProfileString("Other", "a", "2", "control.ini"), TRUE);
    EXPECT_EQ(ModeOf(PathOf("control.ini")), 0640u);
}

TEST_F(ProfileWrite, SymbolicLinkStaysALink) {
    WriteRaw("real.ini", "[S]\nk=1\n");
    std::filesystem::create_symlink(directory / "real.ini", directory / "control.ini");
    EXPECT_EQ(WritePrivateProfileString("S", "k", "2", "control.ini"), TRUE);
    EXPECT_TRUE(std::filesystem::is_symlink(directory / "control.ini"));
    EXPECT_EQ(ReadRaw("real.ini"), "[S]\nk=2\n");
}

TEST_F(ProfileWrite, UnwritableDirectoryFailsAndLeavesTheFile) {
    WriteRaw("control.ini", kFile);
    const std::string folder = directory.string();
    EXPECT_AS_ORDINARY_USER([&] {
        chmod(folder.c_str(), 0500);
        const bool refused = WritePrivateProfileString("Other", "a", "2", "control.ini") == FALSE;
        chmod(folder.c_str(), 0700);
        return refused;
    });
    EXPECT_EQ(ReadRaw("control.ini"), kFile);
    EXPECT_EQ(std::filesystem::directory_iterator(directory)->path().filename(), "control.ini");
}

TEST_F(ProfileWrite, ReadOnlyOrUnreadableFileIsNotReplaced) {
    for (const mode_t mode : {0400, 0200, 0}) {
        SCOPED_TRACE(mode);
        WriteRaw("control.ini", kFile);
        const std::string path = PathOf("control.ini");
        EXPECT_AS_ORDINARY_USER([&] {
            chmod(path.c_str(), mode);
            const bool refused = WritePrivateProfileString("Other", "a", "2", "control.ini") == FALSE;
            chmod(path.c_str(), 0600);
            return refused;
        });
        EXPECT_EQ(ReadRaw("control.ini"), kFile);
    }
}

TEST_F(ProfileWrite, TwoProcessesWritingAtOnceLoseNothing) {
    constexpr int32_t kKeys = 500;
    const auto writeKeys = [](const char* prefix) {
        char key[16];
        for (int32_t i = 0; i < kKeys; ++i) {
            wsprintf(key, "%s%d", prefix, i);
            if (WritePrivateProfileString("Race", key, "1", "control.ini") != TRUE) return false;
        }
        return true;
    };
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(writeKeys("child") ? 0 : 1);
    const bool parentWrote = writeKeys("parent");
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(parentWrote);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    int32_t missing = 0;
    char key[16];
    for (const char* prefix : {"child", "parent"}) {
        for (int32_t i = 0; i < kKeys; ++i) {
            wsprintf(key, "%s%d", prefix, i);
            if (GetPrivateProfileInt("Race", key, 0, "control.ini") != 1) ++missing;
        }
    }
    EXPECT_EQ(missing, 0);
}

}  // namespace
