// The real program when memory runs out: a window whose pixels cannot be had is not made, and
// the program says so and ends with 1; nowhere does an allocation failure abort it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "processes.h"

namespace e2e {
namespace {

struct Limited {
    const char* name;
    const char* size;        // ZARVO_SIZE of the headless screen
    const char* depth;       // ZARVO_DEPTH
    const char* virtualKiB;  // ulimit -v
    const char* said;        // a part of the line on standard error
};

TEST(OutOfMemory, EndsTheProgramWithAWordAndOneNeverAnAbort) {
    if (ZARVO_E2E_SANITIZED) GTEST_SKIP() << "the sanitizers reserve more address space than any limit leaves";
    const Limited cases[] = {
        // 60 MB leave room for the program and its libraries, whatever the compiler made of
        // them, and none for a window's 64 MB.
        {"the saver window's pixels", "8000x8000", "8", "60000", "not enough memory for a window of 8000x8000"},
        {"the largest screen", "32767x32767", "24", "300000", "zarvo: "},
        {"the screen's own pixels", "8000x8000", "24", "300000", "out of memory"},
    };
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("zarvo-e2e-memory-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path err = folder / "err";
    for (const Limited& c : cases) {
        SCOPED_TRACE(c.name);
        FILE* errFile = std::fopen(err.c_str(), "w");
        const std::vector<std::string> environment = {"PATH=/usr/bin:/bin",
                                                      "HOME=" + folder.string(),
                                                      "ZARVO_WINDIR=" + folder.string(),
                                                      "XDG_RUNTIME_DIR=" + folder.string(),
                                                      "ZARVO_HOST=headless",
                                                      std::string("ZARVO_SIZE=") + c.size,
                                                      std::string("ZARVO_DEPTH=") + c.depth,
                                                      "ZARVO_END_TICK=3000"};
        const pid_t pid = Spawn(
            {"/bin/sh", "-c", std::string("ulimit -v ") + c.virtualKiB + " && exec \"$0\" /s", ZARVO_E2E_SAVER},
            {.environment = environment, .errorTo = fileno(errFile)});
        std::fclose(errFile);
        const std::optional<int> status = WaitFor(pid, Scaled(std::chrono::milliseconds(20000)));
        if (!status) Kill(pid);
        std::stringstream said;
        said << std::ifstream(err).rdbuf();
        EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << Describe(status) << said.str();
        EXPECT_NE(said.str().find(c.said), std::string::npos) << said.str();
        EXPECT_EQ(said.str().find("bad_alloc"), std::string::npos) << said.str();
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace e2e
