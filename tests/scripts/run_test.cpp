// scripts/run in the modes that end before anything is built: its help, a saver it does not
// know, and the setup dialog with no display to show it on (or while the layer cannot draw
// dialogs).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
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

bool DialogsAreStubs() {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kTop + "/platform")) {
        if (entry.path().filename() == "dialog_stubs.cpp") return true;
    }
    return false;
}

struct Case {
    const char* name;
    const char* environment;
    const char* arguments;
    int code;
    std::vector<std::string> said;
    bool setup = false;  // run without a display; says why the dialog does not open
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class ScriptsRun : public testing::TestWithParam<Case> {};

TEST_P(ScriptsRun, SaysWhatFitsTheModeAndEndsWithItsCode) {
    const Case& c = GetParam();
    std::vector<std::string> said = c.said;
    int code = c.code;
    std::string environment = c.environment;
    if (c.setup) {
        environment = "-u DISPLAY -u WAYLAND_DISPLAY " + environment;
        // Without a dialog manager /c is no error: the script says where the settings are.
        const bool stubs = DialogsAreStubs();
        said.push_back(stubs ? "not drawn yet" : "needs a display");
        code = stubs ? 0 : 1;
    }
    const Ran ran = RunScript(environment, c.arguments);
    EXPECT_EQ(ran.code, code) << ran.output;
    for (const std::string& text : said) EXPECT_NE(ran.output.find(text), std::string::npos) << text << "\n" << ran.output;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ScriptsRun,
    testing::Values(
        Case{"Help", "", "--help", 0,
             {"trails", "moire", "clouds", "shapes", "/s", "/c", "--window", "control.ini", "$ZARVO_WINDIR",
              "[Screen Saver.Polygon]"}},
        Case{"UnknownSaver", "", "nosuch /s", 2, {"no saver named 'nosuch'", "trails, moire, clouds or shapes"}},
        Case{"SetupInTheWindowsFolder", "ZARVO_WINDIR=/settings/here", "moire /c", 0,
             {"[Screen Saver.Pattern]", "/settings/here/control.ini"}, true},
        // Compared without regard to case, as the programs compare it; a hosting option with
        // something else left does not make it /s.
        Case{"SetupAnyCaseAndHosted", "XDG_CONFIG_HOME=/config", "clouds --window -C", 0,
             {"[Screen Saver.Plasma]", "/config/zarvo/control.ini"}, true},
        // A relative XDG_CONFIG_HOME does not count, as the settings do not count it.
        Case{"SetupRelativeConfigHome", "XDG_CONFIG_HOME=relative HOME=/home/someone", "shapes /c", 0,
             {"[Screen Saver.Polygon]", "/home/someone/.config/zarvo/control.ini"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
