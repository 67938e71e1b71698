// The password dialogs as a user meets them on the headless host: the prompt over a running
// saver, the notice, the change-password dialog with its message boxes, and the help key, all
// driven with keys and clicks through the dialog manager's modal loops.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "dialog_driver.h"
#include "shell_fixture.h"
#include "user/dialog/system_menu.h"
#include "user/help/viewer.h"

namespace {

using namespace shell_test;

constexpr UINT kClosedState = MF_GRAYED | MF_DISABLED;

class DrivenPasswordDialogs : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        hInstance = instance;
        LoadString(instance, 1007, saverSection, sizeof saverSection);
        LoadShellStrings();
    }
    void TearDown() override {
        driver.Clear();
        ShellTest::TearDown();
    }

    // Runs dialog id with its procedure, the driver's steps inside its loop; its result.
    int16_t RunDialog(int16_t id, DLGPROC proc) {
        driver.Start(*host);
        host->QuitAt(kQuitTick);
        FARPROC instanceProc = MakeProcInstance(ToFarProc(proc), instance);
        const int16_t result = DialogBox(instance, MAKEINTRESOURCE(id), 0, instanceProc);
        FreeProcInstance(instanceProc);
        return result;
    }

    static std::string Caption(HWND window) {
        char text[64] = "";
        GetWindowText(window, text, sizeof text);
        return text;
    }
    static std::string Text(HWND dialog, int16_t id) {
        char text[64] = "";
        GetDlgItemText(dialog, id, text, sizeof text);
        return text;
    }
    // Whether this build's message boxes are modal dialogs that wait for an answer; a build
    // without them answers 0 at once, and the tests can only look at what follows the box.
    bool MessageBoxesShown() {
        DialogDriver probe;
        probe.Then([&] { probe.Key(VK_RETURN); });
        probe.Start(*host);
        const int16_t answer = MessageBox(0, "", "", MB_OK);
        probe.Clear();
        return answer == IDOK;
    }
    // The caption of the message box up over dialog, answered with Enter; "(none)" without one.
    std::string AnswerBox(HWND dialog) {
        const HWND box = GetActiveWindow();
        if (box == dialog) return "(none)";
        driver.Key(VK_RETURN);
        return Caption(box);
    }

    static std::string StoredValue() {
        char value[kStoredPasswordSize];
        ReadStoredPassword(value);
        return value;
    }

    DialogDriver driver;
};

// A protected saver asks for the password on a key press and goes on animating under the prompt
// and the notice; Alt+F4 does not close the prompt, whose Close is greyed; a wrong password
// shows the notice and the saver keeps running; the right one, in any letter case, ends it.
TEST_F(DrivenPasswordDialogs, AProtectedSaverEndsOnlyOnTheRightPasswordInAnyCase) {
    WriteSetting(recording::kSection, "PWProtected", "1");
    ASSERT_TRUE(StorePassword("Secret"));
    HWND prompt = 0;
    int32_t stepsBefore = 0;
    driver.Then([&] { driver.Key('A', 'a'); })
        .Then([&] {
            prompt = GetActiveWindow();
            ASSERT_NE(prompt, saverWindow);
            EXPECT_EQ(Caption(prompt), "Test Saver");
            EXPECT_EQ(GetFocus(), GetDlgItem(prompt, 107));
            EXPECT_NE(EnableMenuItem(GetSystemMenu(prompt, FALSE), SC_CLOSE, kClosedState) & MF_GRAYED, 0)
                << "Close is greyed";
            driver.Key(VK_F4, 0, true);
        })
        .Then([&] {
            EXPECT_TRUE(IsWindowVisible(prompt)) << "Alt+F4 leaves the prompt";
            SendMessage(prompt, WM_SYSCOMMAND, SC_CLOSE, 0);
            EXPECT_TRUE(IsWindowVisible(prompt)) << "so does Close";
            stepsBefore = recording::record.steps;
            driver.Type("wrong");
            driver.Key(VK_RETURN);
        })
        .Then([&] {
            const HWND notice = GetActiveWindow();
            EXPECT_NE(notice, prompt);
            EXPECT_EQ(Caption(notice), "Test Saver");
            EXPECT_GT(recording::record.steps, stepsBefore) << "the saver animates under the dialogs";
            driver.Key(VK_RETURN);
        })
        .Then([&] {
            EXPECT_EQ(GetActiveWindow(), saverWindow);
            EXPECT_TRUE(IsWindow(saverWindow));
            driver.Key('B', 'b');
        })
        .Then([&] {
            EXPECT_NE(GetActiveWindow(), saverWindow);
            driver.Type("sEcReT");
            driver.Key(VK_RETURN);
        });
    driver.Start(*host);
    EXPECT_EQ(Run("/s"), 0);
    EXPECT_TRUE(driver.Done());
    EXPECT_FALSE(IsWindow(saverWindow));
    EXPECT_LT(GetTickCount(), kQuitTick) << "the saver ended before the host's deadline";
}

// With no password stored (no key, or an empty one) only the empty entry passes; any other
// shows the notice, and the prompt then ends without success. An old encoded value accepts its
// password in any case too.
TEST_F(DrivenPasswordDialogs, ThePromptAcceptsWhatTheStoredValueAllows) {
    struct Case {
        const char* stored;  // nullptr: no "Password" key
        const char* typed;
        int16_t result;
    };
    const Case cases[] = {
        {nullptr, "", 1},  {nullptr, "x", 0}, {"", "", 1},    {"", "x", 0},
        {"kiC", "abc", 1}, {"kiC", "AbC", 1}, {"kiC", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.stored ? c.stored : "(none)") << " typed \"" << c.typed << "\"");
        StartAfresh();
        driver.Clear();
        hInstance = instance;
        LoadShellStrings();
        if (c.stored != nullptr) WriteSetting("ScreenSaver", "Password", c.stored);
        bool noticeSeen = false;
        driver.Then([&] {
            driver.Type(c.typed);
            driver.Key(VK_RETURN);
        });
        if (c.result == 0) {
            driver.Then([&] {
                noticeSeen = noticeShown != 0;
                driver.Key(VK_RETURN);
            });
        }
        EXPECT_EQ(RunDialog(kPasswordDialogId, DLGGETPASSWORD), c.result);
        EXPECT_TRUE(driver.Done());
        EXPECT_EQ(noticeSeen, c.result == 0);
    }
}

// With a password stored only the old edit can be used until it holds something; with none the
// old edit is off, OK is off and Cancel is the default until the new edit holds something.
TEST_F(DrivenPasswordDialogs, TheChangeDialogEnablesItsEditsAsTheyFill) {
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "a password stored" : "no password");
        StartAfresh();
        driver.Clear();
        hInstance = instance;
        LoadShellStrings();
        if (stored) {
            ASSERT_TRUE(StorePassword("old"));
        }
        const auto enabled = [](int16_t id) { return IsWindowEnabled(GetDlgItem(GetActiveWindow(), id)) != 0; };
        const auto defaultId = [] { return LOWORD(SendMessage(GetActiveWindow(), DM_GETDEFID, 0, 0)); };
        if (stored) {
            driver
                .Then([&] {
                    EXPECT_TRUE(enabled(104));
                    EXPECT_FALSE(enabled(105));
                    EXPECT_FALSE(enabled(106));
                    EXPECT_FALSE(enabled(101));
                    EXPECT_EQ(GetFocus(), GetDlgItem(GetActiveWindow(), 104));
                    driver.Type("o");
                })
                .Then([&] {
                    EXPECT_TRUE(enabled(105));
                    EXPECT_TRUE(enabled(106));
                    EXPECT_TRUE(enabled(102));
                    driver.Key(VK_BACK, '\b');
                })
                .Then([&] {
                    EXPECT_FALSE(enabled(105)) << "emptied again";
                    EXPECT_FALSE(enabled(106));
                    driver.Key(VK_ESCAPE);
                });
        } else {
            driver
                .Then([&] {
                    EXPECT_FALSE(enabled(104));
                    EXPECT_FALSE(enabled(100));
                    EXPECT_FALSE(enabled(IDOK));
                    EXPECT_EQ(defaultId(), IDCANCEL);
                    EXPECT_EQ(GetFocus(), GetDlgItem(GetActiveWindow(), 105));
                    driver.Type("n");
                })
                .Then([&] {
                    EXPECT_TRUE(enabled(IDOK));
                    EXPECT_EQ(defaultId(), IDOK);
                    driver.Key(VK_BACK, '\b');
                })
                .Then([&] {
                    EXPECT_FALSE(enabled(IDOK));
                    EXPECT_EQ(defaultId(), IDCANCEL);
                    driver.Key(VK_ESCAPE);
                });
        }
        EXPECT_EQ(RunDialog(kChangePasswordDialogId, DLGCHANGEPASSWORD), 0);
        EXPECT_TRUE(driver.Done());
    }
}

// A wrong old password says so and empties all three edits (which turns the new and retype
// edits off again); a retyped password that differs says so and empties both; nothing is written
// until both agree, in any letter case.
TEST_F(DrivenPasswordDialogs, TheChangeDialogWritesOnlyARightOldAndAMatchingNewPassword) {
    ASSERT_TRUE(StorePassword("old"));
    const std::string before = StoredValue();
    HWND dialog = 0;
    const std::string box = MessageBoxesShown() ? "Change Password" : "(none)";
    std::string boxText;
    const auto readBox = [&] { boxText = AnswerBox(dialog); };
    driver
        .Then([&] {
            dialog = GetActiveWindow();
            driver.Type("wrong");
            driver.Key(VK_TAB);
            driver.Type("new");
            driver.Key(VK_TAB);
            driver.Type("new");
            driver.Key(VK_RETURN);
        })
        .Then(readBox)
        .Then([&] {
            EXPECT_EQ(boxText, box);
            for (int16_t id : {104, 105, 106}) EXPECT_EQ(Text(dialog, id), "") << id;
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 105)));
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 104));
            EXPECT_EQ(StoredValue(), before);
            driver.Type("OLD");
            driver.Key(VK_TAB);
            driver.Type("new");
            driver.Key(VK_TAB);
            driver.Type("newer");
            driver.Key(VK_RETURN);
        })
        .Then(readBox)
        .Then([&] {
            EXPECT_EQ(boxText, box);
            EXPECT_EQ(Text(dialog, 104), "OLD");
            EXPECT_EQ(Text(dialog, 105), "");
            EXPECT_EQ(Text(dialog, 106), "");
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 105));
            EXPECT_EQ(StoredValue(), before);
            driver.Type("new");
            driver.Key(VK_TAB);
            driver.Type("NEW");
            driver.Key(VK_RETURN);
        });
    EXPECT_EQ(RunDialog(kChangePasswordDialogId, DLGCHANGEPASSWORD), 1);
    EXPECT_TRUE(driver.Done());
    EXPECT_TRUE(PasswordMatches(StoredValue().c_str(), "new"));
}

// A new password that cannot be written is said so, and the dialog stays open with the old
// password still in effect.
TEST_F(DrivenPasswordDialogs, AFolderThatCannotBeWrittenKeepsTheChangeDialogOpen) {
    const std::string windir = std::getenv("ZARVO_WINDIR");
    // The folder's place is taken by a regular file, which even the superuser cannot write into.
    const std::filesystem::path blocker = std::filesystem::path(windir) / "not-a-folder";
    { std::ofstream(blocker) << "x"; }
    setenv("ZARVO_WINDIR", (blocker / "zarvo").c_str(), 1);
    const std::string box = MessageBoxesShown() ? "Change Password" : "(none)";
    std::string boxText;
    HWND dialog = 0;
    driver
        .Then([&] {
            dialog = GetActiveWindow();
            driver.Type("new");
            driver.Key(VK_TAB);
            driver.Type("new");
            driver.Key(VK_RETURN);
        })
        .Then([&] { boxText = AnswerBox(dialog); })
        .Then([&] {
            EXPECT_EQ(GetActiveWindow(), dialog) << "the dialog stays";
            EXPECT_TRUE(IsWindowVisible(dialog));
            driver.Key(VK_ESCAPE);
        });
    const int16_t result = RunDialog(kChangePasswordDialogId, DLGCHANGEPASSWORD);
    setenv("ZARVO_WINDIR", windir.c_str(), 1);
    std::filesystem::remove(blocker);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(boxText, box);
    EXPECT_EQ(StoredValue(), "");
}

// F1 in any control of the change-password dialog asks for help (here there is no help file,
// so the message says so); in the prompt and the notice it does nothing.
TEST_F(DrivenPasswordDialogs, F1AsksForHelpOnlyInTheChangeDialog) {
    // The hook that turns F1 into the help request, as WinMain installs it.
    helpMessage = RegisterWindowMessage(saverSection);
    FARPROC hook = MakeProcInstance(ToFarProc(HELPMESSAGEFILTERHOOKFUNCTION), instance);
    previousHook = SetWindowsHook(WH_MSGFILTER, hook);

    const bool boxes = MessageBoxesShown();
    lstrcpy(helpFileName, "nohelp.hlp");  // help that fails shows its message box, which is seen
    const std::pair<int16_t, DLGPROC> dialogs[] = {{kChangePasswordDialogId, DLGCHANGEPASSWORD},
                                                   {kPasswordDialogId, DLGGETPASSWORD},
                                                   {kInvalidPasswordDialogId, DLGINVALIDPASSWORD}};
    for (const auto& [dialogId, proc] : dialogs) {
        const int16_t id = dialogId;  // a lambda below captures it, which clang 14 refuses for a binding
        SCOPED_TRACE(id);
        driver.Clear();
        HWND dialog = 0;
        std::string seen;
        driver
            .Then([&] {
                dialog = GetActiveWindow();
                driver.Key(VK_F1);
            })
            .Then([&] { seen = AnswerBox(dialog); })
            .Then([&] {
                SetFocus(GetDlgItem(dialog, id == kInvalidPasswordDialogId ? IDOK : IDCANCEL));
                driver.Key(VK_F1);
            })
            .Then([&] { seen.append(",").append(AnswerBox(dialog)); })
            .Then([&] { driver.Key(VK_ESCAPE); });
        RunDialog(id, proc);
        EXPECT_TRUE(driver.Done());
        const bool asks = id == kChangePasswordDialogId && boxes;
        EXPECT_EQ(seen, asks ? "Test Saver,Test Saver" : "(none),(none)");
    }
    UnhookWindowsHook(WH_MSGFILTER, hook);
    FreeProcInstance(hook);
}

// The prompt over a running saver: owned by the saver window, centred on the screen, with the
// exclamation icon and a 20-character entry; its system menu opens with Close greyed. The notice
// it opens has the hand icon and is owned by the prompt.
TEST_F(DrivenPasswordDialogs, ThePromptAndTheNoticeAsTheyOpen) {
    WriteSetting(recording::kSection, "PWProtected", "1");
    ASSERT_TRUE(StorePassword("Secret"));
    HWND prompt = 0;
    driver.Then([&] { driver.Key('A', 'a'); })
        .Then([&] {
            prompt = GetActiveWindow();
            EXPECT_EQ(GetWindowWord(prompt, GWW_HWNDPARENT), saverWindow);
            EXPECT_EQ(static_cast<HICON>(SendDlgItemMessage(prompt, 108, STM_GETICON, 0, 0)),
                      LoadIcon(0, IDI_EXCLAMATION));
            RECT r;
            GetWindowRect(prompt, &r);
            EXPECT_EQ(r.left, 640 / 2 - (r.right - r.left) / 2);
            EXPECT_EQ(r.top, 480 / 2 - (r.bottom - r.top) / 2);
            driver.Type("abcdefghijklmnopqrstuvwxy");
            driver.Key(VK_SPACE, ' ', true);  // the system menu
        })
        .Then([&] {
            EXPECT_EQ(Text(prompt, 107).size(), 20u) << "the entry holds 20 characters";
            EXPECT_TRUE(zarvo::user::IsSystemMenuOpen());
            driver.Key('C');  // greyed: nothing
        })
        .Then([&] {
            EXPECT_TRUE(zarvo::user::IsSystemMenuOpen()) << "a greyed Close is not chosen";
            driver.Key(VK_ESCAPE);
        })
        .Then([&] {
            EXPECT_FALSE(zarvo::user::IsSystemMenuOpen());
            EXPECT_TRUE(IsWindowVisible(prompt));
            driver.Key(VK_RETURN);  // a wrong entry
        })
        .Then([&] {
            const HWND notice = GetActiveWindow();
            EXPECT_EQ(GetWindowWord(notice, GWW_HWNDPARENT), prompt);
            EXPECT_EQ(static_cast<HICON>(SendDlgItemMessage(notice, 108, STM_GETICON, 0, 0)), LoadIcon(0, IDI_HAND));
            driver.Key(VK_RETURN);
        })
        .Then([&] { driver.Key('B', 'b'); })
        .Then([&] {
            driver.Type("secret");
            driver.Key(VK_RETURN);
        });
    driver.Start(*host);
    EXPECT_EQ(Run("/s"), 0);
    EXPECT_TRUE(driver.Done());
}

// The change-password dialog's three edits hold 20 characters each.
TEST_F(DrivenPasswordDialogs, TheChangeDialogsEditsHoldTwentyCharacters) {
    ASSERT_TRUE(StorePassword("old"));
    std::string old, fresh, retyped;
    driver.Then([&] { driver.Type("abcdefghijklmnopqrstuvwxy"); })
        .Then([&] {
            driver.Key(VK_TAB);
            driver.Type("abcdefghijklmnopqrstuvwxy");
            driver.Key(VK_TAB);
            driver.Type("abcdefghijklmnopqrstuvwxy");
        })
        .Then([&] {
            const HWND dialog = GetActiveWindow();
            old = Text(dialog, 104);
            fresh = Text(dialog, 105);
            retyped = Text(dialog, 106);
            driver.Key(VK_ESCAPE);
        });
    RunDialog(kChangePasswordDialogId, DLGCHANGEPASSWORD);
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(old, "abcdefghijklmnopqrst");
    EXPECT_EQ(fresh, "abcdefghijklmnopqrst");
    EXPECT_EQ(retyped, "abcdefghijklmnopqrst");
}

// Help opens topic 9000 of the help file (not its first topic) in a viewer owned by the
// dialog; the dialog's end quits help only when it was shown, so a viewer that something else
// opened stays up after a dialog that showed none.
TEST_F(DrivenPasswordDialogs, HelpOpensTopic9000AndTheDialogsEndQuitsItOnlyAfterHelp) {
    const auto viewer = [] { return zarvo::user::help::Help().viewer; };
    // No help asked for: a viewer opened beforehand stays.
    ASSERT_TRUE(WinHelp(0, helpFileName, HELP_CONTEXT, 1));
    driver.Then([&] { driver.Key(VK_ESCAPE); });
    RunDialog(kChangePasswordDialogId, DLGCHANGEPASSWORD);
    EXPECT_TRUE(IsWindow(viewer())) << "no HELP_QUIT without help";
    EXPECT_EQ(helpShown, 0);

    // The Help button: topic 9000, owned by the dialog; then Cancel, one click though the viewer
    // is active, ends the dialog and its help.
    driver.Clear();
    HWND dialog = 0, shown = 0;
    std::string topic;
    driver
        .Then([&] {
            dialog = GetActiveWindow();
            driver.Click(GetDlgItem(dialog, 109));
        })
        .Then([&] {
            shown = GetActiveWindow();
            topic = Caption(shown);
            EXPECT_EQ(shown, viewer());
            EXPECT_EQ(GetWindowWord(shown, GWW_HWNDPARENT), dialog);
            MoveWindow(shown, 500, 400, 120, 60, TRUE);  // clear of the dialog's buttons
            driver.Click(GetDlgItem(dialog, IDCANCEL));
        });
    EXPECT_EQ(RunDialog(kChangePasswordDialogId, DLGCHANGEPASSWORD), 0);
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(topic, "The Password Topic");
    EXPECT_NE(helpShown, 0);
    EXPECT_FALSE(IsWindow(shown));

    // Once help was shown, the end by OK quits help too, whoever opened the viewer.
    ASSERT_TRUE(WinHelp(0, helpFileName, HELP_CONTEXT, 1));
    driver.Clear();
    driver.Then([&] { driver.Type("old"); }).Then([&] {
        driver.Key(VK_TAB);
        driver.Type("new");
        driver.Key(VK_TAB);
        driver.Type("new");
        driver.Key(VK_RETURN);
    });
    ASSERT_TRUE(StorePassword("old"));
    EXPECT_EQ(RunDialog(kChangePasswordDialogId, DLGCHANGEPASSWORD), 1);
    EXPECT_TRUE(driver.Done());
    EXPECT_FALSE(IsWindow(viewer())) << "HELP_QUIT after help";
}

}  // namespace
