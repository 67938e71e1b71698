// The real program's command line before any display: the usage and the version, and a clear
// one-line error instead of an invisible run when there is no display to draw on.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "processes.h"

namespace e2e {
namespace {

using std::chrono::milliseconds;

struct Outcome {
    std::optional<int> status;
    std::string output;
    std::string errors;
};

std::string ReadAll(const std::filesystem::path& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

// Runs the saver with args in an environment without DISPLAY or WAYLAND_DISPLAY.
Outcome RunWithoutDisplay(const std::vector<std::string>& args) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("zarvo-e2e-command-line-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path out = folder / "out", err = folder / "err";
    FILE* outFile = std::fopen(out.c_str(), "w");
    FILE* errFile = std::fopen(err.c_str(), "w");
    std::vector<std::string> argv = {ZARVO_E2E_SAVER};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> environment = {"HOME=" + folder.string(), "ZARVO_WINDIR=" + folder.string(),
                                            "XDG_RUNTIME_DIR=" + folder.string()};
    for (const char* name : {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name)) environment.push_back(std::string(name) + "=" + value);
    }
    pid_t pid = Spawn(argv, {.environment = environment, .outputTo = fileno(outFile), .errorTo = fileno(errFile)});
    std::fclose(outFile);
    std::fclose(errFile);
    Outcome outcome;
    outcome.status = WaitFor(pid, Scaled(milliseconds(2000)));
    if (!outcome.status) Kill(pid);
    outcome.output = ReadAll(out);
    outcome.errors = ReadAll(err);
    std::filesystem::remove_all(folder);
    return outcome;
}

TEST(CommandLine, HelpAndVersionNeedNoDisplay) {
    Outcome help = RunWithoutDisplay({"--help"});
    EXPECT_TRUE(ExitedWith(help.status, 0)) << Describe(help.status);
    EXPECT_EQ(help.output.rfind("Usage: ", 0), 0u) << help.output;
    EXPECT_EQ(help.errors, "");
    Outcome version = RunWithoutDisplay({"--version"});
    EXPECT_TRUE(ExitedWith(version.status, 0)) << Describe(version.status);
    EXPECT_NE(version.output.find("(zarvo) "), std::string::npos) << version.output;
}

// Every mode needs the display, "/?" too: it opens the setup dialog, as any command line that
// is not a run-mode switch does. Each ends at once with one line that names what is missing and
// what it was wanted for.
TEST(CommandLine, WithoutADisplayEveryModeEndsAtOnceWithOneLine) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{"/s"},
                                                                                      {"--root"},
                                                                                      {"--window"},
                                                                                      {"/c"},
                                                                                      {"/?"},
                                                                                      {"--root", "--fps"},
                                                                                      {"--root", "--mono"},
                                                                                      {"--cyclics", "9", "/s"}}) {
        Outcome outcome = RunWithoutDisplay(args);
        const std::string name = args.back();
        ASSERT_TRUE(outcome.status) << name << ": still running without a display";
        EXPECT_TRUE(ExitedWith(outcome.status, 1)) << name << ": " << Describe(outcome.status);
        std::string errors = outcome.errors;
        if (name == "--mono") {
            const std::string note = "ignoring XScreenSaver options that this saver does not use: --mono\n";
            ASSERT_NE(errors.find(note), std::string::npos) << errors;
            errors.erase(0, errors.find(note) + note.size());
        }
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << name << ": " << errors;
        EXPECT_NE(errors.find("DISPLAY"), std::string::npos) << name << ": " << errors;
        const bool setup = name == "/c" || name == "/?";
        EXPECT_EQ(errors.find("setup dialog") != std::string::npos, setup) << name << ": " << errors;
    }
}

// A setting's option with a value it cannot take, or none, ends the program before anything
// else with one line that repeats it as typed; --help still prints the usage.
TEST(CommandLine, ABadSettingValueEndsWithStatusTwoAndOneLine) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--cyclics", "many", "/s"}, "--cyclics many: not a number"},
        {{"-Effect", "sparkle", "--root"}, "-Effect sparkle: not an effect"},
        {{"/c", "--spasticity", "70000"}, "--spasticity 70000: not a number"},
        {{"/s", "--tweak"}, "--tweak needs a value"},
    };
    for (const auto& [args, line] : cases) {
        Outcome outcome = RunWithoutDisplay(args);
        SCOPED_TRACE(line);
        EXPECT_TRUE(ExitedWith(outcome.status, 2)) << Describe(outcome.status);
        EXPECT_EQ(std::count(outcome.errors.begin(), outcome.errors.end(), '\n'), 1) << outcome.errors;
        EXPECT_NE(outcome.errors.find(line), std::string::npos) << outcome.errors;
    }
    Outcome help = RunWithoutDisplay({"--cyclics", "many", "--help"});
    EXPECT_TRUE(ExitedWith(help.status, 0)) << Describe(help.status);
    EXPECT_NE(help.output.find("--cyclics N"), std::string::npos) << help.output;
}

// --display names the display to open, and one that cannot be opened is named in the one line.
TEST(CommandLine, ADisplayThatCannotBeOpenedIsNamed) {
    Outcome outcome = RunWithoutDisplay({"--display", ":199", "/s"});
    ASSERT_TRUE(outcome.status) << "still running without a display";
    EXPECT_TRUE(ExitedWith(outcome.status, 1)) << Describe(outcome.status);
    EXPECT_NE(outcome.errors.find("cannot open the display :199 to draw on"), std::string::npos) << outcome.errors;
    Outcome setup = RunWithoutDisplay({"--display", ":199", "/c"});
    EXPECT_TRUE(ExitedWith(setup.status, 1)) << Describe(setup.status);
    EXPECT_NE(setup.errors.find("cannot open the display :199 to show the setup dialog on"), std::string::npos)
        << setup.errors;
}

}  // namespace
}  // namespace e2e
