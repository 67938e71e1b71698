// The real saver's dialogs on a real X server, driven with xdotool: the setup dialog changed by
// keys and clicks and written by OK, and the password prompt of a protected saver.
#include "saver_fixture.h"

#include <csignal>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {
namespace {

constexpr milliseconds kBound = Scaled(milliseconds{5000});
// Long enough for a key or a click to have reached the program and been answered.
constexpr milliseconds kSettle = Scaled(milliseconds{400});

bool ExitedWith(const std::optional<int>& status, int code) {
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == code;
}

class Dialogs : public SaverOnX {
protected:
    // The window manager draws the frame: the clicks' places are the client area's.
    void SetUp() override {
        SaverOnX::SetUp();
        ASSERT_TRUE(StartWindowManager());
    }
    // The private-profile folder that the programs on this server use.
    std::filesystem::path Folder() const {
        for (const std::string& entry : x.Environment()) {
            if (entry.rfind("ZARVO_WINDIR=", 0) == 0) return entry.substr(13);
        }
        return {};
    }
    std::string Settings() const {
        std::ifstream in(Folder() / "control.ini");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // A viewable top-level window of that title, waited for at most kBound; 0 when none comes.
    Window WaitForWindow(const std::string& title) {
        auto end = std::chrono::steady_clock::now() + kBound;
        do {
            Window found = x.ViewableWindowNamed(title);
            if (found != 0) return found;
            std::this_thread::sleep_for(milliseconds(20));
        } while (std::chrono::steady_clock::now() < end);
        return 0;
    }

    bool Tool(const std::vector<std::string>& argv) { return RunTool(argv, x.Environment()) == 0; }
    bool Keys(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) {
            if (!x.Key(key)) return false;
            std::this_thread::sleep_for(milliseconds(60));
        }
        std::this_thread::sleep_for(kSettle);
        return true;
    }
    // A click at a point of the dialog given in its dialog units (the template's "Helv" at 8
    // points: 6 pixels per 4 units across, 13 per 8 down).
    bool ClickAt(Window window, int unitsX, int unitsY) {
        const bool clicked = Tool({"xdotool", "mousemove", "--sync", "--window", std::to_string(window),
                                   std::to_string(unitsX * 6 / 4), std::to_string(unitsY * 13 / 8)}) &&
                             Tool({"xdotool", "click", "1"});
        std::this_thread::sleep_for(kSettle);
        return clicked;
    }
};

// Three steps of the first slider by key, "Bugify" and "Password Protected" by click, "Shifted"
// cleared from the keyboard, and Enter for OK: every key is written, in the saver's order.
TEST_F(Dialogs, TheSetupDialogChangesByKeysAndClicksAndOKWritesEveryKey) {
    pid_t program = Start({"/c"});
    Window dialog = WaitForWindow("Cyclic Setup");
    ASSERT_NE(dialog, 0u) << "no window titled Cyclic Setup";
    ASSERT_TRUE(Tool({"xdotool", "windowfocus", "--sync", std::to_string(dialog)}));
    ASSERT_TRUE(Keys({"Right", "Right", "Right"}));
    ASSERT_TRUE(ClickAt(dialog, 214, 23));   // Bugify
    ASSERT_TRUE(ClickAt(dialog, 49, 120));   // Password Protected
    ASSERT_TRUE(Keys({"Tab", "Tab", "Tab", "space", "Return"}));  // Set Password..., Bugify, Shifted
    const std::optional<int> status = WaitFor(program, kBound);
    ASSERT_TRUE(status) << "the setup dialog is still open";
    EXPECT_TRUE(ExitedWith(status, 1)) << Describe(status);
    EXPECT_EQ(Settings(), "[Screen Saver.Cyclic]\nCyclics=7\nSpasticity=25\nTailLength=100\nPenWidth=100\nEffect=0\n"
                          "Tweak=15\nPWProtected=1\nShifted=0\n");
}

// A runner's SIGTERM ends setup mode too while its dialog is up, and the process dies of it.
TEST_F(Dialogs, SigtermEndsTheSetupDialogAndTheProcessDiesOfIt) {
    pid_t program = Start({"/c"});
    ASSERT_NE(WaitForWindow("Cyclic Setup"), 0u) << "no window titled Cyclic Setup";
    ASSERT_EQ(kill(program, SIGTERM), 0);
    const std::optional<int> status = WaitFor(program, kBound);
    ASSERT_TRUE(status) << "the setup dialog is still open after SIGTERM";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << Describe(status);
}

// A key brings up the prompt over the running saver; a wrong password shows the notice and the
// saver goes on; the right one, in another letter case, ends it with exit code 0.
TEST_F(Dialogs, AProtectedSaverAsksForItsPasswordAndEndsOnTheRightOne) {
    std::filesystem::create_directories(Folder());
    // "kiC" is the old stored form of "abc", still accepted.
    std::ofstream(Folder() / "control.ini") << "[ScreenSaver]\nPassword=kiC\n\n[Screen Saver.Cyclic]\nPWProtected=1\n";
    pid_t saver = Start({"/s"});
    ASSERT_TRUE(WaitUntilDrawn(x.root(), kBound)) << "the saver never drew";
    const std::vector<uint32_t> before = x.Screen();

    ASSERT_TRUE(Keys({"a"}));
    EXPECT_FALSE(WaitFor(saver, milliseconds(100))) << "a protected saver ended on a key";
    ASSERT_TRUE(Keys({"x", "y", "z", "Return"}));
    EXPECT_FALSE(WaitFor(saver, milliseconds(100))) << "a wrong password ended the saver";
    ASSERT_TRUE(Keys({"Return"}));  // the notice
    EXPECT_FALSE(WaitFor(saver, milliseconds(300))) << "the saver did not go on after the notice";
    EXPECT_NE(x.Screen(), before) << "the saver stopped drawing";

    ASSERT_TRUE(Keys({"a", "A", "b", "C", "Return"}));
    const std::optional<int> status = WaitFor(saver, kBound);
    ASSERT_TRUE(status) << "the right password did not end the saver";
    EXPECT_TRUE(ExitedWith(status, 0)) << Describe(status);
}

}  // namespace
}  // namespace e2e
