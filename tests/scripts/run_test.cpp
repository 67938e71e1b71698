// scripts/run in the modes that end before anything is built: its help, a saver it does not
// know, and the setup dialog with no display to show it on.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const std::string kTop = ZARVO_SOURCE_DIR;

struct Ran {
    int code = -1;
    std::string output;
};

// Runs scripts/run with arguments (each given to the shell as it stands) after the environment
// assignments in environment.
Ran RunScript(const std::string& environment, const std::string& arguments) {
    const std::string command = "env -u ZARVO_WINDIR -u XDG_CONFIG_HOME " + environment + " '" + kTop +
                                "/scripts/run' " + arguments + " 2>&1";
    Ran ran;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return ran;
    char chunk[4096];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, pipe)) > 0) ran.output.append(chunk, got);
    const int status = pclose(pipe);
    ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

struct Case {
    const char* name;
    const char* environment;
    const char* arguments;
    int code;
    std::vector<std::string> said;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class ScriptsRun : public testing::TestWithParam<Case> {};

TEST_P(ScriptsRun, SaysWhatFitsTheModeAndEndsWithItsCode) {
    const Case& c = GetParam();
    const Ran ran = RunScript(c.environment, c.arguments);
    EXPECT_EQ(ran.code, c.code) << ran.output;
    for (const std::string& text : c.said)
        EXPECT_NE(ran.output.find(text), std::string::npos) << text << "\n" << ran.output;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ScriptsRun,
    testing::Values(
        Case{"Help",
             "",
             "--help",
             0,
             {"trails", "moire", "clouds", "shapes", "/s", "/c", "--window", "control.ini", "$ZARVO_WINDIR",
              "[Screen Saver.Polygon]"}},
        Case{"UnknownSaver", "", "nosuch /s", 2, {"no saver named 'nosuch'", "trails, moire, clouds or shapes"}},
        // The setup dialog needs a display; without one the script says where the settings are.
        Case{"SetupInTheWindowsFolder",
             "-u DISPLAY -u WAYLAND_DISPLAY ZARVO_WINDIR=/settings/here",
             "moire /c",
             1,
             {"needs a display", "[Screen Saver.Pattern]", "/settings/here/control.ini"}},
        // Compared without regard to case, as the programs compare it; a hosting option with
        // something else left does not make it /s.
        Case{"SetupAnyCaseAndHosted",
             "-u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME=/config",
             "clouds --window -C",
             1,
             {"needs a display", "[Screen Saver.Plasma]", "/config/zarvo/control.ini"}},
        // A relative XDG_CONFIG_HOME does not count, as the settings do not count it.
        Case{"SetupRelativeConfigHome",
             "-u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME=relative HOME=/home/someone",
             "shapes /c",
             1,
             {"needs a display", "[Screen Saver.Polygon]", "/home/someone/.config/zarvo/control.ini"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
