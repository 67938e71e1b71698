// The password dialogs' procedures, called directly with a handle that is no dialog: what they
// decide on OK (every entry reads as the empty text), and which activation and system commands
// they refuse. password_dialogs_driven_test.cpp runs the dialogs themselves.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "shell_fixture.h"

using zarvo::kernel::FaultPoint;

namespace {

using namespace shell_test;

class PasswordDialogs : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        hInstance = instance;
        LoadString(instance, 1007, saverSection, sizeof saverSection);
        LoadShellStrings();
    }

    static std::string StoredPassword() {
        char value[40];
        GetPrivateProfileString("ScreenSaver", "Password", "(none)", value, sizeof value, "control.ini");
        return value;
    }

    const HWND dialog = 1;  // the procedures only hand it on
};

TEST_F(PasswordDialogs, ThePromptAcceptsAnEmptyEntryOnlyWhenNoPasswordIsStored) {
    struct Case {
        const char* stored;  // nullptr: no "Password" key
        bool accepted;
    };
    const Case cases[] = {{nullptr, true}, {"", true}, {"kiC", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        StartAfresh();
        if (c.stored != nullptr) WriteSetting("ScreenSaver", "Password", c.stored);
        EXPECT_EQ(DLGGETPASSWORD(dialog, WM_COMMAND, IDOK, 0), c.accepted ? TRUE : FALSE);
        // A wrong entry shows the notice first.
        EXPECT_EQ(host->CallCount(FaultPoint::DialogBox), c.accepted ? 0u : 1u);
        EXPECT_EQ(noticeShown, 0);
        EXPECT_EQ(zarvo::CountLiveObjects().procInstances, 0u);
    }
}

TEST_F(PasswordDialogs, AWrongEntryEndsThePromptAlsoWhenTheNoticeCannotBeMade) {
    WriteSetting("ScreenSaver", "Password", "kiC");
    host->FailCall(FaultPoint::MakeProcInstance);
    EXPECT_EQ(DLGGETPASSWORD(dialog, WM_COMMAND, IDOK, 0), FALSE);
    EXPECT_EQ(host->CallCount(FaultPoint::DialogBox), 0u);
    EXPECT_EQ(noticeShown, 0);
}

TEST_F(PasswordDialogs, TheChangeDialogChecksTheOldPasswordBeforeItWrites) {
    // No password yet: the new one (empty in both edits here) is written, also when empty.
    DLGCHANGEPASSWORD(dialog, WM_INITDIALOG, 0, 0);
    EXPECT_EQ(DLGCHANGEPASSWORD(dialog, WM_COMMAND, IDOK, 0), TRUE);
    EXPECT_EQ(StoredPassword(), "");

    // A stored password and a wrong (empty) old entry: nothing is written.
    WriteSetting("ScreenSaver", "Password", "kiC");
    DLGCHANGEPASSWORD(dialog, WM_INITDIALOG, 0, 0);
    EXPECT_STREQ(storedPassword, "kiC");
    EXPECT_EQ(DLGCHANGEPASSWORD(dialog, WM_COMMAND, IDOK, 0), FALSE);
    EXPECT_EQ(StoredPassword(), "kiC");
}

TEST_F(PasswordDialogs, TheChangeDialogDoesNotEndWhenTheNewPasswordCannotBeWritten) {
    DLGCHANGEPASSWORD(dialog, WM_INITDIALOG, 0, 0);
    // A profile directory that cannot be made: its parent is a file.
    const std::string windir = std::getenv("ZARVO_WINDIR");
    const std::filesystem::path blocker = std::filesystem::path(windir) / "not-a-directory";
    { std::ofstream(blocker) << "x"; }
    setenv("ZARVO_WINDIR", (blocker / "windir").c_str(), 1);
    const BOOL result = DLGCHANGEPASSWORD(dialog, WM_COMMAND, IDOK, 0);
    setenv("ZARVO_WINDIR", windir.c_str(), 1);
    std::filesystem::remove(blocker);
    EXPECT_EQ(result, FALSE);
}

TEST_F(PasswordDialogs, ThePromptAndTheNoticeKeepTheActivationUntilTheyEnd) {
    struct Case {
        DLGPROC proc;
        UINT message;
        WPARAM wParam;
        int16_t noticeShownBefore;
        int16_t noticeEndedBefore;
        BOOL result;
    };
    const BOOL itself = static_cast<BOOL>(dialog);
    const Case cases[] = {
        // The prompt refuses deactivation and window switching, except to its notice.
        {DLGGETPASSWORD, WM_NCACTIVATE, FALSE, 0, 0, TRUE},
        {DLGGETPASSWORD, WM_ACTIVATE, WA_INACTIVE, 0, 0, TRUE},
        {DLGGETPASSWORD, WM_ACTIVATEAPP, FALSE, 0, 0, TRUE},
        {DLGGETPASSWORD, WM_NCACTIVATE, FALSE, 1, 0, FALSE},
        {DLGGETPASSWORD, WM_NCACTIVATE, TRUE, 0, 0, FALSE},
        {DLGGETPASSWORD, WM_SYSCOMMAND, SC_NEXTWINDOW, 0, 0, itself},
        {DLGGETPASSWORD, WM_SYSCOMMAND, SC_PREVWINDOW, 1, 0, FALSE},
        {DLGGETPASSWORD, WM_SYSCOMMAND, SC_CLOSE, 0, 0, TRUE},
        {DLGGETPASSWORD, WM_SYSCOMMAND, SC_TASKLIST, 1, 0, TRUE},
        {DLGGETPASSWORD, WM_SYSCOMMAND, SC_HOTKEY, 0, 0, TRUE},
        {DLGGETPASSWORD, WM_SYSCOMMAND, SC_MOVE, 0, 0, FALSE},
        // The notice keeps it until it has had its command; Close goes on to become Cancel.
        {DLGINVALIDPASSWORD, WM_NCACTIVATE, FALSE, 0, 0, TRUE},
        {DLGINVALIDPASSWORD, WM_NCACTIVATE, FALSE, 0, 1, FALSE},
        {DLGINVALIDPASSWORD, WM_SYSCOMMAND, SC_NEXTWINDOW, 0, 0, itself},
        {DLGINVALIDPASSWORD, WM_SYSCOMMAND, SC_TASKLIST, 0, 0, TRUE},
        {DLGINVALIDPASSWORD, WM_SYSCOMMAND, SC_CLOSE, 0, 0, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.proc == DLGGETPASSWORD ? "prompt " : "notice ") << c.message << " "
                                        << c.wParam);
        noticeShown = c.noticeShownBefore;
        noticeEnded = c.noticeEndedBefore;
        EXPECT_EQ(c.proc(dialog, c.message, c.wParam, 0), c.result);
    }
}

}  // namespace
