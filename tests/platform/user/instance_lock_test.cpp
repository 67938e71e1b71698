// The instance lock: one per program and display (or hosting window), in a private folder of
// the user's, gone with its program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "child_status.h"
#include "user/program/instance_lock.h"

namespace user_test {
namespace {

namespace fs = std::filesystem;
using zarvo::user::InstanceLockDirectory;
using zarvo::user::InstanceLockName;
using zarvo::user::kPreviousInstance;
using zarvo::user::TakeInstanceLock;

// Sets a variable for the test's length and puts the old value back.
class Variable {
public:
    Variable(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        if (had_) old_ = old;
        if (value != nullptr) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~Variable() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

class InstanceLock : public testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("zarvo-lock-test-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Runs body in a child process and returns its wait status; the child ends with exit(0)
    // when body returns, so that what a program does at its end runs too.
    template <typename Body>
    static int InChild(Body body) {
        const pid_t child = fork();
        if (child == 0) {
            body();
            std::exit(0);
        }
        return test_support::WaitStatus(child).value_or(-1);
    }

    fs::path folder;
};

TEST(InstanceLockName, NamesTheProgramTheDisplayAndScreenAndTheHostingWindow) {
    struct Case {
        const char* x11;
        const char* wayland;
        std::string part;
    };
    const Case cases[] = {
        {":0", nullptr, ":0.0"},        {":0.1", nullptr, ":0.1"},         {"host:10", "w", "host:10.0"},
        {"", "wayland-1", "wayland-1"}, {nullptr, "/run/w 0", "_run_w_0"}, {nullptr, nullptr, ""},
        {"a/b:1", nullptr, "a_b:1.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.x11 ? c.x11 : "(unset)") + " / " + (c.wayland ? c.wayland : "(unset)"));
        EXPECT_EQ(zarvo::user::DisplayLockPart(c.x11, c.wayland), c.part);
    }
    Variable display("DISPLAY", ":3"), wayland("WAYLAND_DISPLAY", nullptr);
    EXPECT_EQ(InstanceLockName("trails", ""), "zarvo-trails-:3.0.lock");
    EXPECT_EQ(InstanceLockName("trails", "0x2a"), "zarvo-trails-:3.0-0x2a.lock");
    Variable none("DISPLAY", nullptr);
    EXPECT_EQ(InstanceLockName("trails", ""), "zarvo-trails.lock");
}

TEST_F(InstanceLock, WithoutARuntimeFolderTheLockGoesToAPrivateFolderUnderTheTemporaryOne) {
    const std::string user = "/zarvo-" + std::to_string(geteuid());
    struct Case {
        const char* runtime;
        const char* temporary;
        std::string directory;
    };
    const std::string tmp = folder.string(), tmpSlash = tmp + "/";
    const Case cases[] = {
        {"relative", tmp.c_str(), tmp + user}, {nullptr, tmpSlash.c_str(), tmp + user}, {"", "relative", "/tmp" + user},
        {nullptr, nullptr, "/tmp" + user},     {tmp.c_str(), "/elsewhere", tmp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.runtime ? c.runtime : "(unset)") + " / " + (c.temporary ? c.temporary : "(unset)"));
        Variable runtime("XDG_RUNTIME_DIR", c.runtime), temporary("TMPDIR", c.temporary);
        EXPECT_EQ(InstanceLockDirectory(), c.directory);
    }

    Variable runtime("XDG_RUNTIME_DIR", nullptr), temporary("TMPDIR", tmp.c_str());
    EXPECT_EQ(InChild([] { _exit(TakeInstanceLock("fresh", "") == 0 ? 0 : 1); }), 0);
    struct stat made;
    ASSERT_EQ(lstat((tmp + user).c_str(), &made), 0);
    EXPECT_TRUE(S_ISDIR(made.st_mode));
    EXPECT_EQ(made.st_mode & 0777, 0700u);
    EXPECT_EQ(made.st_uid, geteuid());
}

// A folder that others can reach, or a link planted in its place, is refused: the program runs
// with no lock rather than keep one where another user could take or remove it.
TEST_F(InstanceLock, AFolderThatIsNotPrivateIsRefused) {
    const std::string tmp = folder.string();
    const fs::path mine = folder / ("zarvo-" + std::to_string(geteuid()));
    Variable runtime("XDG_RUNTIME_DIR", nullptr), temporary("TMPDIR", tmp.c_str());
    for (const char* kind : {"open to others", "a link"}) {
        SCOPED_TRACE(kind);
        fs::remove_all(mine);
        const fs::path target = folder / "target";
        fs::create_directories(target);
        if (std::string(kind) == "a link") {
            chmod(target.c_str(), 0700);
            fs::create_directory_symlink(target, mine);
        } else {
            fs::create_directories(mine);
            chmod(mine.c_str(), 0755);
        }
        testing::internal::CaptureStderr();
        const int status = InChild([] { _exit(TakeInstanceLock("refused", "") == 0 ? 0 : 1); });
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 0);
        EXPECT_NE(said.find("is not a private folder of this user"), std::string::npos) << said;
        EXPECT_TRUE(fs::is_empty(target));
        if (fs::is_directory(mine)) {
            EXPECT_TRUE(fs::is_empty(mine));
        }
        fs::remove_all(target);
        fs::remove(mine);
    }
}

// A program's lock file goes when it ends; one left by a killed program goes at the next start
// in that folder, while one a live program holds stays and keeps its second copy out.
TEST_F(InstanceLock, TheFileGoesWithItsProgramAndStaleOnesGoAtTheNextStart) {
    Variable runtime("XDG_RUNTIME_DIR", folder.c_str()), display("DISPLAY", ":7");
    const fs::path ended = folder / InstanceLockName("ended", "");
    EXPECT_EQ(InChild([&] {
                  if (TakeInstanceLock("ended", "") != 0 || !fs::exists(ended)) _exit(1);
              }),
              0);
    EXPECT_FALSE(fs::exists(ended)) << "the lock file outlived its program";

    const fs::path killed = folder / InstanceLockName("killed", "0x2a");
    EXPECT_EQ(InChild([] { _exit(TakeInstanceLock("killed", "0x2a") == 0 ? 0 : 1); }), 0);  // no cleanup
    ASSERT_TRUE(fs::exists(killed));

    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        close(ready[0]);
        close(release[1]);
        const char held = TakeInstanceLock("live", "") == 0 ? 'y' : 'n';
        (void)!write(ready[1], &held, 1);
        char ignored;
        (void)!read(release[0], &ignored, 1);
        _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');

    EXPECT_EQ(InChild([] { _exit(TakeInstanceLock("other", "") == 0 ? 0 : 1); }), 0);
    EXPECT_FALSE(fs::exists(killed)) << "a stale lock file stayed";
    EXPECT_TRUE(fs::exists(folder / InstanceLockName("live", "")));
    EXPECT_EQ(InChild([] { _exit(TakeInstanceLock("live", "") == kPreviousInstance ? 0 : 1); }), 0);
    {
        Variable another("DISPLAY", ":8");
        EXPECT_EQ(InChild([] { _exit(TakeInstanceLock("live", "") == 0 ? 0 : 1); }), 0) << "another display is held";
    }
    close(release[1]);
    test_support::WaitStatus(holder);
    close(ready[0]);
}

}  // namespace
}  // namespace user_test
