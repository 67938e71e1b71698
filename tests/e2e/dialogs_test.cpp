// The real saver's dialogs on a real X server, driven with xdotool: the setup dialog changed by
// keys and clicks and written by OK, and the password prompt of a protected saver.
#include "saver_fixture.h"

#include <csignal>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "setup_template.h"
#include "template_layout.h"
#include "waiting.h"

namespace e2e {
namespace {

constexpr milliseconds kBound = Scaled(milliseconds{5000});

const zarvo::DialogTemplate& kSetupTemplate = SetupTemplate();

class Dialogs : public SaverOnX {
protected:
    // The window manager draws the frame: the program's window is the dialog's client area.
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
        Window found = 0;
        WaitUntil([&] { return (found = x.ViewableWindowNamed(title)) != 0; }, kBound);
        return found;
    }

    bool Tool(const std::vector<std::string>& argv) { return RunTool(argv, x.Environment()) == 0; }
    // Gives the input and waits until the dialog's picture shows its answer (each key and click
    // here moves the focus, a thumb or a check mark); false when the input failed or nothing
    // changed within kBound.
    bool Answered(Window dialog, const std::function<bool()>& input) {
        const std::vector<uint32_t> before = x.Picture(dialog);
        return input() && WaitUntil([&] { return x.Picture(dialog) != before; }, kBound);
    }
    bool Keys(Window dialog, const std::vector<std::string>& keys) {
        for (const std::string& key : keys) {
            if (!Answered(dialog, [&] { return x.Key(key); })) return false;
        }
        return true;
    }
    // A click at the middle of the template's item of that id.
    bool ClickItem(Window dialog, WORD id) {
        XWindowAttributes a;
        if (XGetWindowAttributes(x.display(), dialog, &a) == 0) return false;
        const std::optional<Point> middle = ItemMiddle(kSetupTemplate, id, a.width, a.height);
        return middle && Answered(dialog, [&] {
                   return Tool({"xdotool", "mousemove", "--sync", "--window", std::to_string(dialog),
                                std::to_string(middle->x), std::to_string(middle->y)}) &&
                          Tool({"xdotool", "click", "1"});
               });
    }
};

// Three steps of the first slider by key, "Bugify" and "Password Protected" by click, "Shifted"
// cleared from the keyboard, and Enter for OK: every key is written, in the saver's order.
TEST_F(Dialogs, TheSetupDialogChangesByKeysAndClicksAndOKWritesEveryKey) {
    pid_t program = Start({"/c"});
    Window dialog = WaitForWindow("Cyclic Setup");
    ASSERT_NE(dialog, 0u) << "no window titled Cyclic Setup";
    ASSERT_TRUE(Tool({"xdotool", "windowfocus", "--sync", std::to_string(dialog)}));
    ASSERT_TRUE(Keys(dialog, {"Right", "Right", "Right"}));
    ASSERT_TRUE(ClickItem(dialog, setup_dialog::kEffectButtons[0]));  // Bugify
    ASSERT_TRUE(ClickItem(dialog, setup_dialog::kProtectedBox));
    ASSERT_TRUE(Keys(dialog, {"Tab", "Tab", "Tab", "space"}));  // Set Password..., Bugify, Shifted
    ASSERT_TRUE(x.Key("Return"));
    const std::optional<int> status = WaitFor(program, kBound);
    ASSERT_TRUE(status) << "the setup dialog is still open";
    EXPECT_TRUE(ExitedWith(status, 1)) << Describe(status);
    EXPECT_EQ(Settings(),
              "[Screen Saver.Cyclic]\nCyclics=7\nSpasticity=25\nTailLength=100\nPenWidth=100\nEffect=0\n"
              "Tweak=15\nPWProtected=1\nShifted=0\n");
}

// A runner's SIGTERM ends setup mode too while its dialog is up, and the process dies of it.
TEST_F(Dialogs, SigtermEndsTheSetupDialogAndTheProcessDiesOfIt) {
    pid_t program = Start({"/c"});
    ASSERT_NE(WaitForWindow("Cyclic Setup"), 0u) << "no window titled Cyclic Setup";
    ASSERT_EQ(kill(program, SIGTERM), 0);
    const std::optional<int> status = WaitFor(program, kBound);
    ASSERT_TRUE(status) << "the setup dialog is still open after SIGTERM";
    EXPECT_TRUE(KilledBy(status, SIGTERM)) << Describe(status);
}

// A key brings up the prompt over the running saver; a wrong password shows the notice and the
// saver goes on; the right one, in another letter case, ends it with exit code 0.
TEST_F(Dialogs, AProtectedSaverAsksForItsPasswordAndEndsOnTheRightOne) {
    std::filesystem::create_directories(Folder());
    // "kiC" is the old stored form of "abc", still accepted.
    std::ofstream(Folder() / "control.ini") << "[ScreenSaver]\nPassword=kiC\n\n[Screen Saver.Cyclic]\nPWProtected=1\n";
    pid_t saver = Start({"/s"});
    ASSERT_TRUE(WaitUntilDrawn(x.root(), kBound)) << "the saver never drew";

    ASSERT_TRUE(x.Key("a"));
    EXPECT_TRUE(GoesOnDrawing(saver, kBound)) << "a protected saver ended on a key";
    for (const char* key : {"x", "y", "z", "Return"}) ASSERT_TRUE(x.Key(key));
    EXPECT_TRUE(GoesOnDrawing(saver, kBound)) << "a wrong password ended the saver";
    ASSERT_TRUE(x.Key("Return"));  // the notice
    EXPECT_TRUE(GoesOnDrawing(saver, kBound)) << "the saver did not go on after the notice";

    for (const char* key : {"a", "A", "b", "C", "Return"}) ASSERT_TRUE(x.Key(key));
    const std::optional<int> status = WaitFor(saver, kBound);
    ASSERT_TRUE(status) << "the right password did not end the saver";
    EXPECT_TRUE(ExitedWith(status, 0)) << Describe(status);
}

}  // namespace
}  // namespace e2e
