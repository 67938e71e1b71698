// OK in the setup dialog when the settings cannot be saved: a message box names the file and the
// system's reason, the dialog stays open, and Cancel then leaves it with the file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "setup_dialog_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace setup_dialog;

constexpr WORD kMessageTextId = 0xFFFF;

class SetupSave : public SetupDialogRun {
protected:
    SetupSave() : SetupDialogRun("setup-save") {}
    void SetUp() override {
        SetupDialogRun::SetUp();
        fs::create_directories(Folder());
    }

    static fs::path Folder() { return std::getenv("ZARVO_WINDIR"); }

    // Runs "/c", turns password protection on and presses OK; then records the message box
    // that follows, answers it, and presses Cancel in the dialog if it is still there.
    void RunAndAcceptWithProtection() {
        driver
            .Then([&] {
                dialog = GetActiveWindow();
                driver.Click(GetDlgItem(dialog, kProtectedBox));
            })
            .Then([&] { driver.Key(VK_RETURN); })
            .Then([&] {
                const HWND box = GetActiveWindow();
                if (box == dialog) return;
                char text[512] = "";
                GetDlgItemText(box, kMessageTextId, text, sizeof text);
                boxText = text;
                GetWindowText(box, text, sizeof text);
                boxCaption = text;
                driver.Key(VK_RETURN);
            })
            .Then([&] {
                stayedOpen = GetActiveWindow() == dialog && IsWindowVisible(dialog);
                driver.Key(VK_ESCAPE);
            });
        testing::internal::CaptureStderr();
        Run();
        said = testing::internal::GetCapturedStderr();
    }

    HWND dialog = 0;
    std::string boxText = "(none)";
    std::string boxCaption;
    bool stayedOpen = false;
    std::string said;
};

TEST_F(SetupSave, OKThatCannotSaveSaysWhereAndWhyAndKeepsTheDialogOpen) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* where;   // the file named, under the folder
        const char* reason;  // the system's words
    };
    const Case cases[] = {
        {"a link to /dev/null", [] { fs::create_symlink("/dev/null", Folder() / "control.ini"); }, "",
         "Invalid argument"},
        {"a folder in the file's place", [] { fs::create_directory(Folder() / "control.ini"); }, "control.ini",
         "Is a directory"},
        {"a file past the size limit",
         [] {
             std::ofstream(Folder() / "control.ini") << "[Screen Saver.Test]\n";
             fs::resize_file(Folder() / "control.ini", (4u << 20) + 1);
         },
         "control.ini", "File too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        c.arrange();
        RunAndAcceptWithProtection();
        EXPECT_TRUE(driver.Done());
        const std::string where = *c.where != '\0' ? (Folder() / c.where).string() : std::string("/dev/null");
        EXPECT_EQ(boxText, "The settings could not be saved to " + where + ":\n\n" + c.reason + ".");
        EXPECT_EQ(boxCaption, "Test Setup");
        EXPECT_TRUE(stayedOpen);
        EXPECT_NE(said.find("could not be saved to " + where + ": " + c.reason), std::string::npos) << said;
        EXPECT_EQ(GetPrivateProfileInt(setup_test::kSection, "PWProtected", 0, "control.ini"), 0u);
        Restart();
        boxText = "(none)";
    }
}

}  // namespace
