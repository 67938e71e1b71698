// Where the activation and the keyboard go when a window of a nested set closes, and when the
// display activates one of the program's windows: a setup-like dialog opens a modal dialog, which
// opens the help viewer, and every key typed afterwards must reach a control.
#include <string>

#include "dialog_driver.h"
#include "user/help/viewer.h"
#include "user_fixture.h"

namespace user_test {
namespace {

using zarvo::DialogItemTemplate;
using zarvo::DialogTemplate;
using zarvo::host::Event;
using zarvo::host::EventKind;

constexpr int16_t kOuterEdit = 10, kOpenInner = 11, kInnerFirst = 20, kInnerSecond = 21, kHelp = 22;
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_ABSALIGN;

constexpr DialogItemTemplate kOuterItems[] = {
    {"EDIT", kOuterEdit, ES_LEFT | WS_BORDER | WS_TABSTOP, 4, 4, 80, 12, ""},
    {"BUTTON", kOpenInner, BS_PUSHBUTTON | WS_TABSTOP, 4, 20, 40, 14, "&Inner"},
    {"BUTTON", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 50, 20, 40, 14, "OK"},
    {"BUTTON", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 96, 20, 40, 14, "Cancel"},
};
const DialogTemplate kOuter = {.style = kStyle,
                               .x = 10,
                               .y = 10,
                               .cx = 150,
                               .cy = 40,
                               .caption = "Outer",
                               .fontName = "MS Sans Serif",
                               .pointSize = 8,
                               .items = kOuterItems};

constexpr DialogItemTemplate kInnerItems[] = {
    {"EDIT", kInnerFirst, ES_LEFT | WS_BORDER | WS_TABSTOP, 4, 4, 80, 12, ""},
    {"EDIT", kInnerSecond, ES_LEFT | WS_BORDER | WS_TABSTOP, 4, 20, 80, 12, ""},
    {"BUTTON", kHelp, BS_PUSHBUTTON | WS_TABSTOP, 90, 4, 40, 14, "&Help"},
    {"BUTTON", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 90, 20, 40, 14, "Cancel"},
};
const DialogTemplate kInner = {.style = kStyle,
                               .x = 60,
                               .y = 80,
                               .cx = 140,
                               .cy = 40,
                               .caption = "Inner",
                               .fontName = "MS Sans Serif",
                               .pointSize = 8,
                               .items = kInnerItems};

HINSTANCE program = 0;
HWND outer = 0, inner = 0;

BOOL InnerProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) inner = dialog;
    if (message == WM_COMMAND && wParam == kHelp) WinHelp(dialog, "control.hlp", HELP_CONTEXT, 9000);
    if (message == WM_COMMAND && wParam == IDCANCEL) EndDialog(dialog, IDCANCEL);
    return FALSE;
}

BOOL OuterProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) outer = dialog;
    if (message == WM_COMMAND && wParam == kOpenInner)
        DialogBoxIndirect(program, &kInner, dialog, ToFarProc(&InnerProc));
    if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL))
        EndDialog(dialog, static_cast<int16_t>(wParam));
    return FALSE;
}

class ActivationTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        program = instance;
        outer = inner = 0;
    }
    void TearDown() override {
        driver.Clear();
        UserTest::TearDown();
    }
    int16_t RunOuter() {
        driver.Start(*host);
        host->QuitAt(60000);
        return DialogBoxIndirect(instance, &kOuter, 0, ToFarProc(&OuterProc));
    }
    static std::string Text(HWND dialog, int16_t id) {
        char text[32] = "";
        GetDlgItemText(dialog, id, text, sizeof text);
        return text;
    }
    static int16_t FocusId() { return GetDlgCtrlID(GetFocus()); }
    void Display(EventKind kind, HWND window = 0) {
        host->Script({{GetTickCount() + 1, Event{.kind = kind, .window = window}}});
    }

    DialogDriver driver;
};

// The user's path: typing in the inner dialog, help, Esc out of the viewer, typing again, Esc
// out of the inner dialog, Esc out of the outer one. Every key reaches a control.
TEST_F(ActivationTest, AfterEachNestedWindowClosesTheKeysReachTheWindowBelow) {
    HWND viewer = 0;
    std::string typed;
    driver
        .Then([&] { driver.Type("x"); })            // in the outer edit
        .Then([&] { driver.Key('I', 'i', true); })  // Alt+I opens the inner dialog
        .Then([&] { driver.Key(VK_TAB); })          // to the second edit
        .Then([&] { driver.Type("a"); })
        .Then([&] { PostMessage(inner, WM_COMMAND, kHelp, 0); })  // help, as F1 asks for it
        .Then([&] {
            viewer = zarvo::user::help::Help().viewer;
            ASSERT_TRUE(IsWindow(viewer));
            EXPECT_EQ(GetActiveWindow(), viewer);
            EXPECT_EQ(GetWindowWord(viewer, GWW_HWNDPARENT), inner) << "the viewer is owned by who asked";
            driver.Key(VK_ESCAPE);
        })
        .Then([&] {
            EXPECT_FALSE(IsWindow(viewer));
            EXPECT_EQ(GetActiveWindow(), inner);
            EXPECT_EQ(FocusId(), kInnerSecond) << "the control that had the focus has it again";
            driver.Type("b");
        })
        .Then([&] {
            typed = Text(inner, kInnerSecond);
            driver.Key(VK_ESCAPE);
        })
        .Then([&] {
            EXPECT_EQ(GetActiveWindow(), outer);
            EXPECT_EQ(FocusId(), kOpenInner);
            driver.Key(VK_ESCAPE);
        });
    EXPECT_EQ(RunOuter(), IDCANCEL) << "Esc reached the outer dialog";
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(typed, "ab");
}

// The window that goes hands the activation to its owner when that is enabled, else to the
// topmost window that can take it; with none left nothing is active.
TEST_F(ActivationTest, AGoingWindowPassesTheActivationToItsOwnerElseTheTopmostWindow) {
    const HWND back = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, {0, 0, 100, 100});
    const HWND owner = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, {0, 0, 100, 100});
    const HWND front = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, {0, 0, 100, 100});
    const HWND owned = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, {0, 0, 50, 50}, owner);
    ASSERT_EQ(GetActiveWindow(), owned);
    DestroyWindow(owned);
    EXPECT_EQ(GetActiveWindow(), owner) << "the owner, though another window lies above it";
    EXPECT_EQ(GetFocus(), owner);

    const HWND second = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, {0, 0, 50, 50}, owner);
    EnableWindow(owner, FALSE);
    ShowWindow(second, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), front) << "a disabled owner is passed over";
    ShowWindow(front, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), back) << "hidden windows are passed over";
    DestroyWindow(back);
    EXPECT_EQ(GetActiveWindow(), 0);
    EXPECT_EQ(GetFocus(), 0);
}

// The display activates a window: the one it names, or the modal window of a disabled owner;
// an already active window whose keyboard went nowhere takes it back.
TEST_F(ActivationTest, TheDisplayActivatesTheWindowItNamesOrTheModalWindowAboveIt) {
    driver.Then([&] { driver.Key('I', 'i', true); })
        .Then([&] { driver.Key(VK_TAB); })
        .Then([&] {
            ASSERT_EQ(FocusId(), kInnerSecond);
            Display(EventKind::FocusLost);
        })
        .Then([&] {
            SetFocus(0);  // as when the display gave the keyboard to no window
            Display(EventKind::FocusGained, outer);
        })
        .Then([&] {
            EXPECT_EQ(GetActiveWindow(), inner) << "the disabled owner hands it to its modal window";
            EXPECT_EQ(FocusId(), kInnerSecond);
            SetFocus(0);
            Display(EventKind::FocusGained, inner);
        })
        .Then([&] {
            EXPECT_EQ(FocusId(), kInnerSecond);
            driver.Key(VK_ESCAPE);
        })
        .Then([&] { driver.Key(VK_ESCAPE); });
    EXPECT_EQ(RunOuter(), IDCANCEL);
    EXPECT_TRUE(driver.Done());
}

}  // namespace
}  // namespace user_test
