// The password prompt and the notice on the layer's dialog manager, with templates of the
// prompt's and the notice's layout made of stand-in controls: the keys reach them through the
// modal loops, the saver animates under both, and Close does nothing in the prompt.
#include <gtest/gtest.h>

#include "dialog_stand_ins.h"
#include "shell_fixture.h"

using zarvo::kernel::FaultPoint;

namespace {

using namespace shell_test;
using dialog_stand_ins::kDefPush;
using dialog_stand_ins::kPush;

// DS_SETFONT goes with the font name and point size that both templates give.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

// 107 is the password entry, the first tab stop. The default style on OK is what lets Enter accept
// the dialog, and the IDCANCEL button is what Escape chooses; the scripts below rely on both.
constexpr zarvo::DialogItemTemplate kPromptItems[] = {
    {"TestLabel", 0xFFFF, WS_GROUP, 31, 3, 140, 40, "The screen saver you are using is password protected."},
    {"TestLabel", 103, WS_GROUP, 31, 45, 40, 14, "Password:"},
    {"TestEdit", 107, WS_BORDER | WS_TABSTOP, 71, 45, 80, 14, nullptr},
    {"TestButton", IDOK, kDefPush | WS_TABSTOP, 31, 66, 40, 14, "OK"},
    {"TestButton", IDCANCEL, kPush | WS_TABSTOP, 111, 66, 40, 14, "Cancel"},
    {"TestLabel", 108, 0, 3, 3, 32, 32, nullptr},
};
constexpr zarvo::DialogItemTemplate kNoticeItems[] = {
    {"TestLabel", 108, 0, 3, 3, 0, 0, nullptr},
    {"TestLabel", 0xFFFF, WS_GROUP, 40, 3, 130, 40, "Incorrect password"},
    {"TestButton", IDOK, kDefPush | WS_TABSTOP, 70, 50, 40, 14, "OK"},
};
const zarvo::DialogTemplate kPrompt = {.id = kPasswordDialogId,
                                       .style = kStyle,
                                       .x = 250,
                                       .y = 175,
                                       .cx = 170,
                                       .cy = 96,
                                       .caption = "",
                                       .fontName = "MS Sans Serif",
                                       .pointSize = 8,
                                       .items = kPromptItems};
const zarvo::DialogTemplate kNotice = {.id = kInvalidPasswordDialogId,
                                       .style = kStyle,
                                       .x = 8,
                                       .y = 16,
                                       .cx = 174,
                                       .cy = 79,
                                       .caption = "",
                                       .fontName = "MS Sans Serif",
                                       .pointSize = 8,
                                       .items = kNoticeItems};
const zarvo::DialogTemplate* const kTemplates[] = {&kPrompt, &kNotice};

// The recording program with its dialogs replaced by the two templates. It is built on the first
// call and kept, so each test gets a reference to the same object.
const zarvo::ProgramResources& ProgramWithDialogs() {
    static const zarvo::ProgramResources program = [] {
        zarvo::ProgramResources p = recording::Program();
        p.dialogs = kTemplates;
        return p;
    }();
    return program;
}

// ch is the character the key types and stays 0 for a key that types none, such as F4.
ScriptedEvent KeyDown(uint32_t tick, WPARAM vk, char ch = 0, bool alt = false) {
    return {tick, {.kind = EventKind::KeyDown, .vk = vk, .ch = ch, .alt = alt}};
}
ScriptedEvent KeyUp(uint32_t tick, WPARAM vk, bool alt = false) {
    return {tick, {.kind = EventKind::KeyUp, .vk = vk, .alt = alt}};
}

class DialogsOnTheManager : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        instance = zarvo::CreateInstance(ProgramWithDialogs());
        dialog_stand_ins::RegisterDialogStandIns(instance);
        dialog_stand_ins::ResetDialogStandIns();
        WriteSetting(recording::kSection, "PWProtected", "1");
    }
};

TEST_F(DialogsOnTheManager, AWrongEntryShowsTheNoticeAndTheSaverAnimatesUnderBoth) {
    // This stored value accepts "abc", so the typed x is a wrong entry.
    WriteSetting("ScreenSaver", "Password", "kiC");
    // One script feeds whichever loop is running: the key at 2000 reaches the saver, those at 2200
    // and 2400 the prompt, and the one at 2800 the notice.
    host->Script({KeyDown(2000, 'A', 'a'), KeyUp(2020, 'A'),                 // starts the close attempt
                  KeyDown(2200, 'X', 'x'), KeyUp(2220, 'X'),                 // typed into the prompt
                  KeyDown(2400, VK_RETURN, '\r'), KeyUp(2420, VK_RETURN),    // OK: wrong, the notice
                  KeyDown(2800, VK_RETURN, '\r'), KeyUp(2820, VK_RETURN)});  // the notice's OK
    int32_t stepsUnderTheDialogs = 0;
    recording::record.onStep = [&](int32_t) {
        // The prompt opens at 2000 and the notice's OK comes at 2800, so only steps made from
        // inside the dialogs' modal loops are counted.
        if (GetTickCount() > 2000 && GetTickCount() < 2800) ++stepsUnderTheDialogs;
    };
    EXPECT_EQ(Run("/s"), 0);
    EXPECT_EQ(host->CallCount(FaultPoint::DialogBox), 2u) << "the prompt and the notice";
    EXPECT_GT(stepsUnderTheDialogs, 20) << "five steps a tick for the dialogs' 800 ms";
    EXPECT_EQ(recording::record.stopTick, kQuitTick) << "the saver ran on after the wrong entry";
    // The flag must be back at 0 once the notice has ended.
    EXPECT_EQ(noticeShown, 0);
}

TEST_F(DialogsOnTheManager, ThePromptCannotBeClosedAndEnterAcceptsTheRightEntry) {
    // Had Alt+F4 closed the prompt at 2200, Escape at 2400 would have reached the saver and opened
    // a second prompt, the b would have been typed into that one, and Enter would have brought up
    // the notice as a third dialog. The count of 2 and the stop after 3200 rule this out.
    host->Script({KeyDown(2000, 'A', 'a'), KeyUp(2020, 'A'), KeyDown(2200, VK_F4, 0, true),
                  KeyUp(2220, VK_F4, true),                                  // Alt+F4: nothing
                  KeyDown(2400, VK_ESCAPE, 0x1B), KeyUp(2420, VK_ESCAPE),    // Cancel: the saver goes on
                  KeyDown(3000, 'B', 'b'), KeyUp(3020, 'B'),                 // a second attempt
                  KeyDown(3200, VK_RETURN, '\r'), KeyUp(3220, VK_RETURN)});  // the empty entry is right
    // SetUp stores no password, so the empty entry is the right one.
    EXPECT_EQ(Run("/s"), 0);
    EXPECT_EQ(host->CallCount(FaultPoint::DialogBox), 2u);
    // A range instead of one tick, since the prompt's loop has to end before the saver's window
    // can close.
    EXPECT_GE(recording::record.stopTick, 3200u);
    EXPECT_LT(recording::record.stopTick, 3300u) << "the saver closed on the accepted entry";
}

}  // namespace
