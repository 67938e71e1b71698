// Writing private-profile files: a write changes one key and keeps everything else, replaces
// the file atomically with its permissions, and never loses another writer's change.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "child_status.h"
#include "kernel/profile_file.h"
#include "profile_fixture.h"
#include "win/kernel.h"
#include "zarvo/profile.h"
#include "zarvo/secrets.h"

namespace {

// Checks what a profile write does to the file and to the directory around it, mostly by comparing
// the raw bytes afterwards with an expected text. The first tests cover the editing of lines and
// the quoting of values. Later ones cover modes, symbolic links, secrets, and the lock and
// temporary files that a write uses. The last ones run writers in forked children, racing them
// against each other or killing them in mid-write, and then look for lost keys, broken files and
// leftovers.
class ProfileWrite : public kernel_test::ProfileDirectory {
protected:
    static mode_t ModeOf(const std::filesystem::path& path) {
        struct stat info;
        // stat follows symbolic links, so a link gives the mode of its target. The mask drops the
        // file type, and a path that cannot be examined gives 0.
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
    // "TailLength=9" is 12 characters long. The line keeps the file's spelling of the key although
    // the caller wrote it in small letters.
    expected.replace(expected.find("TailLength=9"), 12, "TailLength=12");
    EXPECT_EQ(ReadRaw("control.ini"), expected);
}

TEST_F(ProfileWrite, NewKeyGoesAtTheEndOfItsSectionAndNewSectionAtTheEnd) {
    WriteRaw("control.ini", kFile);
    EXPECT_EQ(WritePrivateProfileString("Screen Saver.Cyclic", "Shifted", "1", "control.ini"), TRUE);
    EXPECT_EQ(WritePrivateProfileString("Screen Saver.Plasma", "Speed", "50", "control.ini"), TRUE);
    std::string expected = kFile;
    // The 9 characters of "Effect=2\n" are skipped, so the new key follows the section's last key
    // and stays before the blank line that separates it from [Other].
    expected.insert(expected.find("Effect=2\n") + 9, "Shifted=1\n");
    // A new section is set off by a blank line.
    expected += "\n[Screen Saver.Plasma]\nSpeed=50\n";
    EXPECT_EQ(ReadRaw("control.ini"), expected);
}

TEST_F(ProfileWrite, NullValueRemovesTheKeyAndNullKeyTheSection) {
    WriteRaw("control.ini", kFile);
    EXPECT_EQ(WritePrivateProfileString("Screen Saver.Cyclic", "Effect", nullptr, "control.ini"), TRUE);
    // A section reaches up to the next header, so the blank line after its last key goes with it,
    // while the comment above its header stays.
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
    // The key stands twice in the first [S] and once in the second. If just the first line went,
    // the next read would find k=2.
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

    // A file of '\r' line ends keeps them, and so does a '\r' alone at the end of another.
    WriteRaw("cr.ini", "[S]\rk=1\r");
    EXPECT_EQ(WritePrivateProfileString("S", "j", "2", "cr.ini"), TRUE);
    EXPECT_EQ(WritePrivateProfileString("T", "k", "3", "cr.ini"), TRUE);
    EXPECT_EQ(ReadRaw("cr.ini"), "[S]\rk=1\rj=2\r\r[T]\rk=3\r");
    WriteRaw("mixed.ini", "[S]\nk=1\r");
    EXPECT_EQ(WritePrivateProfileString("S", "j", "2", "mixed.ini"), TRUE);
    EXPECT_EQ(ReadRaw("mixed.ini"), "[S]\nk=1\rj=2\n");
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 0, "mixed.ini"), 1u);
    EXPECT_EQ(GetPrivateProfileInt("S", "j", 0, "mixed.ini"), 2u);
}

TEST_F(ProfileWrite, AUtf16FileIsRefusedWithANoteAndNeverAppendedTo) {
    constexpr char kLittleEndian[] =
        "\xFF\xFE[\0S\0]\0\n\0k\0=\0"
        "1\0\n\0";
    constexpr char kNoMark[] = "[\0S\0]\0\n\0";
    const std::string littleEndian(kLittleEndian, sizeof kLittleEndian - 1);
    const std::string noMark(kNoMark, sizeof kNoMark - 1);
    for (const std::string& file : {littleEndian, noMark}) {
        WriteRaw("control.ini", file);
        testing::internal::CaptureStderr();
        EXPECT_EQ(GetPrivateProfileInt("S", "k", 7, "control.ini"), 7u);
        EXPECT_EQ(WritePrivateProfileString("S", "k", "2", "control.ini"), FALSE);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("control.ini is UTF-16 text"), std::string::npos) << said;
        EXPECT_EQ(ReadRaw("control.ini"), file);
        EXPECT_EQ(zarvo::LastProfileWriteFailure().error, EILSEQ);
    }
}

TEST_F(ProfileWrite, AWriteThatWouldTakeTheFilePastTheReadLimitIsRefused) {
    namespace profile = zarvo::kernel::profile;
    const std::string head = "[S]\nk=1\n";
    const std::string file = head + std::string(profile::kMaxProfileSize - head.size() - 30, ';') + "\n";
    WriteRaw("control.ini", file);
    EXPECT_EQ(WritePrivateProfileString("S", "j", std::string(100, 'v').c_str(), "control.ini"), FALSE);
    EXPECT_EQ(zarvo::LastProfileWriteFailure().error, EFBIG);
    EXPECT_EQ(ReadRaw("control.ini"), file);
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 0, "control.ini"), 1u);
    // A write that fits still goes through, up to the very limit.
    EXPECT_EQ(WritePrivateProfileString("S", "k", "2", "control.ini"), TRUE);
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 0, "control.ini"), 2u);
    EXPECT_EQ(WritePrivateProfileString("S", "j", std::string(30 - 4, 'v').c_str(), "control.ini"), TRUE);
    EXPECT_EQ(std::filesystem::file_size(PathOf("control.ini")), profile::kMaxProfileSize);
}

TEST_F(ProfileWrite, AWriterGivesUpOnALockHeldTooLongAndSaysWhy) {
    namespace profile = zarvo::kernel::profile;
    WriteRaw("control.ini", kFile);
    const int held = open(PathOf(".control.ini.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(WritePrivateProfileString("Other", "a", "2", "control.ini"), FALSE);
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, profile::kLockWait);
    EXPECT_EQ(ReadRaw("control.ini"), kFile);
    const zarvo::ProfileWriteFailure failure = zarvo::LastProfileWriteFailure();
    EXPECT_EQ(failure.path, PathOf("control.ini"));
    EXPECT_EQ(failure.error, EWOULDBLOCK);
    close(held);
    EXPECT_EQ(WritePrivateProfileString("Other", "a", "2", "control.ini"), TRUE);
}

TEST_F(ProfileWrite, WhatIsWrittenReadsBack) {
    EXPECT_EQ(WritePrivateProfileString("ScreenSaver", "Password", "", "control.ini"), TRUE);
    EXPECT_EQ(WritePrivateProfileString("S", "k", "a=b;c", "control.ini"), TRUE);
    char buffer[16] = "x";
    // An empty value is not a missing key: the result is the empty text, not the default.
    EXPECT_EQ(GetPrivateProfileString("ScreenSaver", "Password", "missing", buffer, sizeof buffer, "control.ini"), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(GetPrivateProfileString("S", "k", "", buffer, sizeof buffer, "control.ini"), 5);
    EXPECT_STREQ(buffer, "a=b;c");
}

// A read strips blanks at a value's ends and one pair of enclosing quotes; a write wraps the
// values that this would change in one more pair, so that each reads back exactly.
TEST_F(ProfileWrite, AValueThatAReadWouldChangeIsQuotedAndReadsBackExactly) {
    struct Case {
        const char* value;
        const char* line;  // as it stands in the file
    };
    const Case cases[] = {
        {"'Lz'", "k=\"'Lz'\""},  // an old encoded password
        {"\"a b\"", "k=\"\"a b\"\""}, {"''", "k=\"''\""},   {"\"\"", "k=\"\"\"\""},
        {" x", "k=\" x\""},           {"x\t", "k=\"x\t\""}, {"'", "k='"},  // one quote alone is no pair
        {"'a\"", "k='a\""},           {"a'", "k=a'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ASSERT_EQ(WritePrivateProfileString("S", "k", c.value, "control.ini"), TRUE);
        EXPECT_EQ(ReadRaw("control.ini"), std::string("[S]\n") + c.line + "\n");
        char buffer[16];
        GetPrivateProfileString("S", "k", "", buffer, sizeof buffer, "control.ini");
        EXPECT_STREQ(buffer, c.value);
        // The same value written again changes nothing.
        ASSERT_EQ(WritePrivateProfileString("S", "k", c.value, "control.ini"), TRUE);
        EXPECT_EQ(ReadRaw("control.ini"), std::string("[S]\n") + c.line + "\n");
    }
}

TEST_F(ProfileWrite, ArbitraryValuesReadBackExactly) {
    // Values drawn mostly from the characters a read treats specially.
    const char alphabet[] = "\"' \t=;[]aZ\x91\xFF";
    // A fixed start value gives the same 300 values on every run, so a failure can be repeated.
    uint32_t state = 12345;
    // The upper 16 bits are used because the low bits of such a generator repeat after a few
    // steps.
    const auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
    for (int n = 0; n < 300; ++n) {
        std::string value(next() % 7, ' ');
        // The alphabet's closing zero is left out, since it would end the value early.
        for (char& c : value) c = alphabet[next() % (sizeof alphabet - 1)];
        SCOPED_TRACE("\"" + value + "\"");
        ASSERT_EQ(WritePrivateProfileString("S", "k", value.c_str(), "control.ini"), TRUE);
        char buffer[16];
        // '-' is not in the alphabet, so a lost key cannot pass for a value, not even for the
        // empty one.
        GetPrivateProfileString("S", "k", "-", buffer, sizeof buffer, "control.ini");
        EXPECT_EQ(std::string(buffer), value);
    }
}

TEST_F(ProfileWrite, TextThatWouldBreakTheFileIsRefused) {
    WriteRaw("control.ini", kFile);
    // The line ends would turn one value into a new section header and a password line.
    EXPECT_EQ(WritePrivateProfileString("S", "k", "1\n[ScreenSaver]\nPassword=x", "control.ini"), FALSE);
    // A read splits at the first '=', so this would come back as key "k" with the value "j=1".
    EXPECT_EQ(WritePrivateProfileString("S", "k=j", "1", "control.ini"), FALSE);
    EXPECT_EQ(WritePrivateProfileString("S]x", "k", "1", "control.ini"), FALSE);
    // An empty key is refused, unlike a null key, which removes the section.
    EXPECT_EQ(WritePrivateProfileString("S", "", "1", "control.ini"), FALSE);
    EXPECT_EQ(ReadRaw("control.ini"), kFile);
}

TEST_F(ProfileWrite, NewFileIsPrivateAndTheDirectoryIsCreated) {
    const std::filesystem::path nested = directory / "config" / "zarvo";
    // Neither folder exists yet, so the write has to create both levels. They lie inside the
    // test's directory and are removed with it.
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

TEST_F(ProfileWrite, ASymbolicLinkIsWrittenThroughAndStaysALink) {
    namespace fs = std::filesystem;
    fs::create_directory(directory / "real");
    struct Case {
        const char* name;
        const char* target;   // what the link "control.ini" holds
        const char* written;  // the file that the write must create or change; nullptr: none
    };
    const Case cases[] = {
        {"to a file", "real/a.ini", "real/a.ini"},
        {"dangling, into a folder that exists", "real/new.ini", "real/new.ini"},
        {"through a second link", "hop.ini", "real/b.ini"},
        {"dangling, into a folder that does not exist", "missing/c.ini", nullptr},
        {"to a FIFO", "real/fifo", nullptr},
        {"to /dev/null", "/dev/null", nullptr},
        {"to itself", "control.ini", nullptr},
    };
    WriteRaw("real/a.ini", "[S]\nk=1\n");
    fs::create_symlink("real/b.ini", directory / "hop.ini");
    ASSERT_EQ(mkfifo(PathOf("real/fifo").c_str(), 0600), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(directory / "control.ini");
        fs::create_symlink(c.target, directory / "control.ini");
        EXPECT_EQ(WritePrivateProfileString("S", "k", "2", "control.ini"), c.written != nullptr ? TRUE : FALSE);
        EXPECT_TRUE(fs::is_symlink(directory / "control.ini"));
        if (c.written != nullptr) {
            EXPECT_EQ(GetPrivateProfileInt("S", "k", 0, PathOf(c.written).c_str()), 2u);
            EXPECT_EQ(GetPrivateProfileInt("S", "k", 0, "control.ini"), 2u);
        }
        // The lock is the written file's, whatever name reached it; a file that is not
        // written gets none, not even where it cannot be written (/dev).
        if (c.written != nullptr) {
            const fs::path written = directory / c.written;
            const std::string lock = std::string(".").append(written.filename().string()).append(".lock");
            EXPECT_TRUE(fs::exists(written.parent_path() / lock));
        }
        EXPECT_FALSE(fs::exists(directory / ".control.ini.lock"));
        EXPECT_FALSE(fs::exists("/dev/.null.lock"));
    }
}

TEST_F(ProfileWrite, ASecretLeavesTheFilePrivateAndSaysWhenItTightensTheMode) {
    WriteRaw("real.ini", kFile);
    // Others may read the file at this point, which a password must not allow.
    chmod(PathOf("real.ini").c_str(), 0644);
    std::filesystem::create_symlink("real.ini", directory / "control.ini");
    testing::internal::CaptureStderr();
    EXPECT_EQ(zarvo::WritePrivateProfileSecret("ScreenSaver", "Password", "$y$x", "control.ini"), TRUE);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ModeOf(PathOf("real.ini")), 0600u);
    // The message names the file behind the link, as that is the one whose mode changed.
    EXPECT_NE(said.find("real.ini holds a password: its mode 0644 is now 0600"), std::string::npos) << said;

    // Also when the value does not change, and never a word when the file is private already.
    chmod(PathOf("real.ini").c_str(), 0660);
    testing::internal::CaptureStderr();
    EXPECT_EQ(zarvo::WritePrivateProfileSecret("ScreenSaver", "Password", "$y$x", "control.ini"), TRUE);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(ModeOf(PathOf("real.ini")), 0600u);
    testing::internal::CaptureStderr();
    // The value differs this time, but the mode is already 0600, so there is nothing to report.
    EXPECT_EQ(zarvo::WritePrivateProfileSecret("ScreenSaver", "Password", "$y$z", "control.ini"), TRUE);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(ProfileWrite, TheNextWriteRemovesTheTemporaryFilesOfWritersThatAreGone) {
    WriteRaw("control.ini", kFile);
    const auto make = [&](const std::string& name) {
        WriteRaw(name, "Password=kiC\n");
        return PathOf(name);
    };
    make(".control.ini.Ab12Cd");   // a killed writer's
    make(".control.ini.zzzzzz");   // another killed writer's
    make(".control.ini.Ab12Cd7");  // not of our naming
    make(".other.ini.Ab12Cd");     // another file's
    make("control.ini.Ab12Cd");
    // A writer still at work holds its temporary file locked.
    const int live = open(make(".control.ini.LIVE00").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(live, 0);
    // A flock belongs to the open file, not to the process, so the write below meets this lock
    // although it runs in the same process.
    ASSERT_EQ(flock(live, LOCK_EX), 0);

    EXPECT_EQ(WritePrivateProfileString("Other", "a", "2", "control.ini"), TRUE);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) left.push_back(entry.path().filename());
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{".control.ini.Ab12Cd7", ".control.ini.LIVE00", ".control.ini.lock",
                                              ".other.ini.Ab12Cd", "control.ini", "control.ini.Ab12Cd"}));
    close(live);
}

TEST_F(ProfileWrite, UnwritableDirectoryFailsAndLeavesTheFile) {
    WriteRaw("control.ini", kFile);
    const std::string folder = directory.string();
    EXPECT_AS_ORDINARY_USER([&] {
        // Mode 0500 lets the user read and enter the folder but not create a file in it. The old
        // mode returns before the check ends, so that later steps can work in the folder.
        chmod(folder.c_str(), 0500);
        const bool refused = WritePrivateProfileString("Other", "a", "2", "control.ini") == FALSE;
        chmod(folder.c_str(), 0700);
        return refused;
    });
    EXPECT_EQ(ReadRaw("control.ini"), kFile);
    EXPECT_EQ(std::filesystem::directory_iterator(directory)->path().filename(), "control.ini");
}

TEST_F(ProfileWrite, ReadOnlyOrUnreadableFileIsNotReplaced) {
    // Replacing a file by a rename needs rights on the directory alone, so a write has to respect
    // the file's own mode. With 0400 the file may not be written; with 0200 or 0 its other lines
    // cannot be read and so could not be kept.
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

// A child and this process each write keys of their own at the same time, keys "child0".. into
// childName and "parent0".. into parentName (both "control.ini" unless given), with the value
// 1; both must have written every one.
void WriteFromTwoProcessesAtOnce(int32_t keys, const char* childName = "control.ini",
                                 const char* parentName = "control.ini") {
    const auto writeKeys = [keys](const char* prefix, const char* name) {
        char key[16];
        for (int32_t i = 0; i < keys; ++i) {
            wsprintf(key, "%s%d", prefix, i);
            if (WritePrivateProfileString("Race", key, "1", name) != TRUE) return false;
        }
        return true;
    };
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(writeKeys("child", childName) ? 0 : 1);
    const bool parentWrote = writeKeys("parent", parentName);
    const std::optional<int> status = test_support::WaitStatus(child);
    ASSERT_TRUE(status);
    EXPECT_TRUE(parentWrote);
    EXPECT_TRUE(test_support::ExitedWith(status, 0)) << test_support::DescribeStatus(status);
}

// How many of the keys that WriteFromTwoProcessesAtOnce wrote the file at path lacks.
int32_t MissingRaceKeys(int32_t keys, const char* path) {
    int32_t missing = 0;
    char key[16];
    for (const char* prefix : {"child", "parent"}) {
        for (int32_t i = 0; i < keys; ++i) {
            wsprintf(key, "%s%d", prefix, i);
            // The default 0 differs from the written 1, so a key that is absent counts as missing.
            if (GetPrivateProfileInt("Race", key, 0, path) != 1) ++missing;
        }
    }
    return missing;
}

TEST_F(ProfileWrite, TwoProcessesWritingAtOnceLoseNothing) {
    // A write reads the file, changes one key and replaces the whole file. If the two processes
    // overlapped in this, the later one would drop the other's key, and one of the 1000 keys would
    // be missing.
    constexpr int32_t kKeys = 500;
    WriteFromTwoProcessesAtOnce(kKeys);
    EXPECT_EQ(MissingRaceKeys(kKeys, "control.ini"), 0);
}

TEST_F(ProfileWrite, TwoProcessesWritingThroughALinkAtOnceLoseNothing) {
    std::filesystem::create_directory(directory / "real");
    std::filesystem::create_symlink("real/control.ini", directory / "control.ini");
    constexpr int32_t kKeys = 200;
    WriteFromTwoProcessesAtOnce(kKeys);
    EXPECT_TRUE(std::filesystem::is_symlink(directory / "control.ini"));
    // The path leads to the target directly, so the keys must have arrived there and not in a file
    // that took the link's place.
    EXPECT_EQ(MissingRaceKeys(kKeys, PathOf("real/control.ini").c_str()), 0);
}

TEST_F(ProfileWrite, AWriterThroughALinkAndAWriterOfItsTargetLoseNothing) {
    std::filesystem::create_directory(directory / "real");
    std::filesystem::create_symlink("real/control.ini", directory / "control.ini");
    const std::string target = PathOf("real/control.ini");
    constexpr int32_t kKeys = 200;
    WriteFromTwoProcessesAtOnce(kKeys, "control.ini", target.c_str());
    EXPECT_EQ(MissingRaceKeys(kKeys, target.c_str()), 0);
}

TEST_F(ProfileWrite, AWriterKilledAtAnyMomentLeavesAWholeFileAndOnlyPrivateLeftovers) {
    // A file of some size, so that a write takes long enough to be cut short now and then.
    std::string file = kFile;
    for (int32_t i = 0; i < 2000; ++i) file += "; a comment line that makes the file bigger\n";
    WriteRaw("control.ini", file);
    chmod(PathOf("control.ini").c_str(), 0644);
    constexpr int32_t kKills = 40;
    int32_t leftovers = 0;
    for (int32_t kill = 0; kill < kKills; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            char key[16];
            for (int32_t i = 0;; ++i) {
                wsprintf(key, "k%d", i % 50);
                WritePrivateProfileString("Killed", key, "1", "control.ini");
            }
        }
        usleep(static_cast<useconds_t>(500 + 397 * kill % 5000));
        ::kill(child, SIGKILL);
        ASSERT_TRUE(test_support::WaitStatus(child));

        for (const auto& entry : std::filesystem::directory_iterator(directory)) {
            const std::string name = entry.path().filename();
            if (!name.starts_with(".control.ini.") || name == ".control.ini.lock") continue;
            ++leftovers;
            EXPECT_EQ(ModeOf(entry.path()), 0600u) << name;
        }
        // The file is always one whole version: it still ends as it did, and it kept its mode
        // (or, when the kill came between the rename and the change of mode, is private).
        ASSERT_TRUE(ReadRaw("control.ini").ends_with(file.substr(file.size() - 100)) ||
                    ReadRaw("control.ini").find("[Killed]") != std::string::npos);
        EXPECT_EQ(GetPrivateProfileInt("Other", "a", 0, "control.ini"), 1u);
        const mode_t mode = ModeOf(PathOf("control.ini"));
        EXPECT_TRUE(mode == 0644u || mode == 0600u) << std::oct << mode;
        chmod(PathOf("control.ini").c_str(), 0644);
    }
    // The next write removes every leftover.
    EXPECT_EQ(WritePrivateProfileString("Other", "a", "2", "control.ini"), TRUE);
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        const std::string name = entry.path().filename();
        EXPECT_TRUE(name == "control.ini" || name == ".control.ini.lock") << name;
    }
    RecordProperty("leftovers", leftovers);
}

}  // namespace
