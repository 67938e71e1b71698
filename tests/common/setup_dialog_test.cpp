// The setup dialog of a test saver, run through WinMain's setup mode on the headless host and
// driven with keys and clicks: what it shows, how the sliders move, and what OK and Cancel write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "setup_dialog_fixture.h"

namespace {

using namespace setup_dialog;

class SetupDialog : public SetupDialogRun {
protected:
    SetupDialog() : SetupDialogRun("setup-dialog") {}

    // Values go in as text with no range check, which lets a test store what the sliders could not
    // hold.
    void Store(const char* key, const char* value) {
        WritePrivateProfileString(setup_test::kSection, key, value, "control.ini");
    }

    // A file that does not exist reads as an empty string.
    std::string File() const {
        std::ifstream in(folder.path() / "control.ini");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static HWND Dialog() { return GetActiveWindow(); }
    static HWND Item(int16_t id) { return GetDlgItem(Dialog(), id); }
    // The number a box shows, or nothing when its text is not one: no number can stand in for
    // an empty or garbled box.
    static std::optional<UINT> Box(int16_t id) {
        BOOL translated = FALSE;
        const UINT value = GetDlgItemInt(Dialog(), id, &translated, FALSE);
        if (!translated) return std::nullopt;
        return value;
    }
    static int16_t Position(int16_t sliderId) { return GetScrollPos(Item(sliderId), SB_CTL); }
    static void Scroll(int16_t sliderId, WPARAM code, int16_t thumb = 0) {
        SendMessage(Dialog(), WM_HSCROLL, code, MAKELONG(thumb, Item(sliderId)));
    }
    std::vector<UINT> Checks() const {
        std::vector<UINT> checks;
        for (int16_t id : kEffectButtons) checks.push_back(IsDlgButtonChecked(Dialog(), id));
        return checks;
    }
};

TEST_F(SetupDialog, AFreshSystemShowsTheDefaultsAndOKWritesEveryKeyInWriteOrder) {
    driver.Then([&] {
        char caption[32] = "";
        GetWindowText(Dialog(), caption, sizeof caption);
        EXPECT_STREQ(caption, "Test Setup");
        const int16_t sliders[] = {1010, 1007, 1008, 1009, 1011};
        const int16_t boxes[] = {104, 102, 103, 1005, 1006};
        const UINT defaults[] = {4, 25, 100, 0, 15};
        for (size_t r = 0; r < 5; ++r) {
            EXPECT_EQ(Box(boxes[r]), defaults[r]);
            EXPECT_EQ(Position(sliders[r]), static_cast<int16_t>(defaults[r]));
        }
        EXPECT_EQ(Checks(), (std::vector<UINT>{0, 0, 0, 0, 1})) << "Random";
        EXPECT_EQ(IsDlgButtonChecked(Dialog(), kShiftedBox), 1u);
        EXPECT_EQ(IsDlgButtonChecked(Dialog(), kProtectedBox), 0u);
        EXPECT_FALSE(IsWindowEnabled(Item(kSetPasswordButton)));
        EXPECT_EQ(GetFocus(), Item(1010)) << "the first tab stop";
        driver.Key(VK_RETURN);
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(File(),
              "[Screen Saver.Test]\nCount=4\nSpeed=25\nLength=100\nWidth=0\nEffect=4\nTweak=15\n"
              "PWProtected=0\nShifted=1\n");
}

// A value outside its slider's range shows in its box while the slider keeps within its range,
// and OK stores the slider's position; an effect outside 0..4 leaves every button clear, and OK
// stores Random unless the user chooses one: Tab still reaches the group, whose first button
// checks itself as it takes the focus.
TEST_F(SetupDialog, StoredValuesOutsideTheRangesShowAsStoredAndOKStoresWhatTheControlsHold) {
    for (const bool chooseBugify : {false, true}) {
        SCOPED_TRACE(chooseBugify ? "Bugify chosen" : "no effect chosen");
        TearDown();
        SetUp();
        std::filesystem::remove(folder.path() / "control.ini");
        Store("Count", "500");
        Store("Speed", "0");
        Store("Effect", "7");
        driver.Clear();
        driver.Then([&] {
            EXPECT_EQ(Box(104), 500u);
            EXPECT_EQ(Position(1010), 99);
            EXPECT_EQ(Box(102), 0u);
            EXPECT_EQ(Position(1007), 1);
            EXPECT_EQ(Checks(), (std::vector<UINT>{0, 0, 0, 0, 0}));
            if (chooseBugify) {
                SetFocus(Item(kProtectedBox));
                driver.Key(VK_TAB);
            }
        });
        driver.Then([&] {
            if (chooseBugify) {
                EXPECT_EQ(GetFocus(), Item(kEffectButtons[0])) << "the Effects group keeps its tab stop";
            }
        });
        driver.Then([&] { driver.Key(VK_RETURN); });
        EXPECT_EQ(Run(), 1);
        EXPECT_TRUE(driver.Done());
        const std::string file = File();
        EXPECT_NE(file.find("Count=99\n"), std::string::npos) << file;
        EXPECT_NE(file.find("Speed=1\n"), std::string::npos) << file;
        EXPECT_NE(file.find(chooseBugify ? "Effect=0\n" : "Effect=4\n"), std::string::npos) << file;
    }
}

// Every scroll code on a slider: a page moves by one like a line, the ends clamp, the thumb's
// position counts only once it is released; then every box shows its slider's position.
TEST_F(SetupDialog, ScrollCodesMoveASliderByOneWithinItsRange) {
    Store("Width", "900");
    driver.Then([&] {
        EXPECT_EQ(Box(1005), 900u);
        struct Case {
            int16_t start;
            WPARAM code;
            int16_t thumb;
            int16_t expected;
        };
        const Case cases[] = {
            {4, SB_LINEDOWN, 0, 5},         {4, SB_PAGEDOWN, 0, 5},
            {4, SB_LINEUP, 0, 3},           {4, SB_PAGEUP, 0, 3},
            {1, SB_LINEUP, 0, 1},           {99, SB_LINEDOWN, 0, 99},
            {99, SB_PAGEDOWN, 0, 99},       {4, SB_TOP, 0, 1},
            {4, SB_BOTTOM, 0, 99},          {4, SB_THUMBPOSITION, 42, 42},
            {4, SB_THUMBPOSITION, 300, 99}, {4, SB_THUMBTRACK, 42, 4},
            {4, SB_ENDSCROLL, 0, 4},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "from " << c.start << ", code " << c.code);
            SetScrollPos(Item(1010), SB_CTL, c.start, FALSE);
            SetDlgItemInt(Dialog(), 104, 777, FALSE);
            Scroll(1010, c.code, c.thumb);
            EXPECT_EQ(Position(1010), c.expected);
            EXPECT_EQ(Box(104), static_cast<UINT>(c.expected));
        }
        EXPECT_EQ(Box(1005), 200u) << "every box shows its slider once one moves";
        driver.Key(VK_ESCAPE);
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_TRUE(driver.Done());
}

// The keyboard and the mouse on the real scroll bars: an arrow key steps the focused slider; a
// dragged thumb leaves the box alone until it is released.
TEST_F(SetupDialog, TheBoxFollowsAKeyAtOnceAndADraggedThumbOnlyWhenReleased) {
    // Declared outside the steps because the second one fills it and the later ones use it.
    RECT bar = {};
    // The focus starts on the Count slider, so the arrow takes it from its default 4 to 5.
    driver.Then([&] { driver.Key(VK_RIGHT); })
        .Then([&] {
            EXPECT_EQ(Box(104), 5u);
            GetWindowRect(Item(1009), &bar);
            const int32_t height = bar.bottom - bar.top;
            const int32_t y = (bar.top + bar.bottom) / 2;
            // Width is at 0, so its thumb lies against the left arrow. One and a half bar heights
            // skip the square arrow and reach the middle of the thumb: with a height of 16, x is
            // 24 from the left edge.
            driver.Press(bar.left + height * 3 / 2, y);
            driver.MoveTo(bar.left + height * 3 / 2 + 40, y);
        })
        .Then([&] {
            EXPECT_EQ(Box(1005), 0u) << "the thumb is still held";
            const int32_t height = bar.bottom - bar.top;
            driver.Release(bar.left + height * 3 / 2 + 40, (bar.top + bar.bottom) / 2);
        })
        .Then([&] {
            // The exact value depends on the bar's width in pixels, so it only has to be above 0
            // and equal to the slider's.
            EXPECT_GT(Box(1005), 0u);
            EXPECT_EQ(Box(1005), static_cast<UINT>(Position(1009)));
            driver.Key(VK_RETURN);
        });
    EXPECT_EQ(Run(), 1);
    EXPECT_TRUE(driver.Done());
    EXPECT_NE(File().find("Count=5\n"), std::string::npos) << File();
}

// "Password Protected" enables "Set Password..." while it is on; Cancel writes nothing, the
// option included.
TEST_F(SetupDialog, CancelWritesNothingAfterTheOptionsChanged) {
    // Gives the file some content, so that the comparison at the end is not between two empty
    // strings.
    Store("PWProtected", "0");
    const std::string before = File();
    driver.Then([&] { driver.Click(Item(kProtectedBox)); })
        .Then([&] {
            EXPECT_EQ(IsDlgButtonChecked(Dialog(), kProtectedBox), 1u);
            EXPECT_TRUE(IsWindowEnabled(Item(kSetPasswordButton)));
            driver.Click(Item(kProtectedBox));
        })
        .Then([&] {
            EXPECT_EQ(IsDlgButtonChecked(Dialog(), kProtectedBox), 0u);
            EXPECT_FALSE(IsWindowEnabled(Item(kSetPasswordButton)));
            // The third click leaves the option on, unlike the stored 0, so a Cancel that saved it
            // would show in the file.
            driver.Click(Item(kProtectedBox));
        })
        .Then([&] {
            // Puts the focus back on the slider, so that the arrow key changes Count and not the
            // control clicked last.
            SetFocus(Item(1010));
            driver.Key(VK_RIGHT);
            driver.Click(Item(kEffectButtons[2]));
        })
        .Then([&] { driver.Key(VK_ESCAPE); });
    // OK and Cancel both give 1, so only the file tells them apart.
    EXPECT_EQ(Run(), 1);
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(File(), before);
}

TEST_F(SetupDialog, SetPasswordRunsTheChangePasswordDialogAndThenFocusesOK) {
    Store("PWProtected", "1");
    HWND setup = 0;
    driver
        .Then([&] {
            setup = Dialog();
            EXPECT_EQ(IsDlgButtonChecked(setup, kProtectedBox), 1u) << "the stored 1 shows";
            EXPECT_TRUE(IsWindowEnabled(Item(kSetPasswordButton)));
            driver.Click(Item(kSetPasswordButton));
        })
        .Then([&] {
            char caption[32] = "";
            GetWindowText(GetActiveWindow(), caption, sizeof caption);
            EXPECT_STREQ(caption, "Change Password");
            EXPECT_FALSE(IsWindowEnabled(setup)) << "the setup dialog owns it";
            driver.Key(VK_ESCAPE);
        })
        .Then([&] {
            EXPECT_EQ(GetActiveWindow(), setup);
            EXPECT_EQ(GetFocus(), Item(IDOK));
            driver.Key(VK_ESCAPE);
        });
    EXPECT_EQ(Run(), 1);
    EXPECT_TRUE(driver.Done());
}

// F1, which setup mode's hook turns into the help message, opens nothing here: the dialog
// offers no help, stays active and goes on taking keys.
TEST_F(SetupDialog, F1OpensNothing) {
    HWND setup = 0;
    size_t windows = 0;
    driver
        .Then([&] {
            setup = Dialog();
            windows = zarvo::CountLiveObjects().windows;
            driver.Key(VK_F1);
        })
        .Then([&] {
            EXPECT_EQ(Dialog(), setup);
            EXPECT_EQ(zarvo::CountLiveObjects().windows, windows) << "no help viewer, no message box";
            EXPECT_EQ(Position(1010), 4) << "the focused slider did not move";
            driver.Key(VK_ESCAPE);
        });
    EXPECT_EQ(Run(), 1);
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(File(), "") << "Cancel wrote nothing";
}

}  // namespace
