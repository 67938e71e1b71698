// A fresh private-profile directory per test: ZARVO_WINDIR points at a new temporary directory,
// removed with everything in it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "child_status.h"

namespace kernel_test {

class ProfileDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "zarvo-profile-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
        setenv("ZARVO_WINDIR", directory.c_str(), 1);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::permissions(directory, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(directory, ignored);
    }

    std::string PathOf(const std::string& name) const { return (directory / name).string(); }

    void WriteRaw(const std::string& name, const std::string& bytes) const {
        std::ofstream out(directory / name, std::ios::binary);
        out << bytes;
    }

    std::string ReadRaw(const std::string& name) const {
        std::ifstream in(directory / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Permission checks mean nothing to root, so a test that needs them runs check as an
    // ordinary user: in this process when it is one, else in a child that hands the directory
    // to "nobody" and gives up root. The outcome of check; Cannot when no such user can be had.
    enum class Outcome { Passed, Failed, Cannot };
    Outcome AsOrdinaryUser(const std::function<bool()>& check) const {
        if (geteuid() != 0) return check() ? Outcome::Passed : Outcome::Failed;
        constexpr uid_t kNobody = 65534;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
            if (lchown(entry.path().c_str(), kNobody, kNobody) != 0) return Outcome::Cannot;
        }
        if (chown(directory.c_str(), kNobody, kNobody) != 0) return Outcome::Cannot;
        const pid_t child = fork();
        if (child < 0) return Outcome::Cannot;
        if (child == 0) {
            if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(77);
            _exit(check() ? 0 : 1);
        }
        const int code = test_support::ExitCode(test_support::WaitStatus(child));
        if (code == 77) return Outcome::Cannot;
        return code == 0 ? Outcome::Passed : Outcome::Failed;
    }

    std::filesystem::path directory;
};

// Runs check as an ordinary user and fails or skips the test accordingly.
#define EXPECT_AS_ORDINARY_USER(check)                                                          \
    do {                                                                                        \
        const auto outcome = AsOrdinaryUser(check);                                             \
        if (outcome == Outcome::Cannot) GTEST_SKIP() << "no ordinary user to run the check as"; \
        EXPECT_EQ(outcome, Outcome::Passed);                                                    \
    } while (false)

}  // namespace kernel_test
