// The help key: F1 in a dialog becomes the registered help message, posted to the dialog's
// top-level window; everything else goes on down the hook chain.
#include <gtest/gtest.h>

#include "shell_fixture.h"

namespace {

using namespace shell_test;

int32_t nextHookCalls = 0;

// The hook installed before the shell's, which the shell's hands on to.
LRESULT NextHook(int16_t, WPARAM, LPARAM) {
    ++nextHookCalls;
    return 77;
}

LRESULT PlainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class HelpHook : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        nextHookCalls = 0;
        WNDCLASS wc{};
        wc.lpfnWndProc = PlainWindowProc;
        wc.hInstance = instance;
        wc.lpszClassName = "HelpHookTest";
        ASSERT_NE(RegisterClass(&wc), 0);
        dialog = CreateWindowEx(0, "HelpHookTest", "", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100, 0, 0, instance,
                                nullptr);
        group = CreateWindowEx(0, "HelpHookTest", "", WS_CHILD | WS_VISIBLE, 5, 5, 100, 50, dialog, 0, instance,
                               nullptr);
        edit = CreateWindowEx(0, "HelpHookTest", "", WS_CHILD | WS_VISIBLE, 5, 5, 50, 20, group, 0, instance, nullptr);
        ASSERT_NE(edit, 0);

        helpMessage = RegisterWindowMessage(recording::kSection);
        ASSERT_NE(SetWindowsHook(WH_MSGFILTER, ToFarProc(NextHook)), ToFarProc(NextHook));
        previousHook = SetWindowsHook(WH_MSGFILTER, ToFarProc(HELPMESSAGEFILTERHOOKFUNCTION));
        ASSERT_EQ(previousHook, ToFarProc(NextHook));
    }

    static LRESULT Filter(int16_t code, HWND window, UINT message, WPARAM wParam) {
        MSG msg = {window, message, wParam, 0, 0, {0, 0}};
        return HELPMESSAGEFILTERHOOKFUNCTION(code, 0, reinterpret_cast<LPARAM>(&msg));
    }

    // The window that the next posted message is for, 0 when it is not the help message.
    static HWND HelpPostedTo() {
        MSG msg{};
        if (!GetMessage(&msg, 0, 0, 0) || msg.message != helpMessage) return 0;
        return msg.hwnd;
    }

    HWND dialog = 0;
    HWND group = 0;
    HWND edit = 0;
};

TEST_F(HelpHook, F1InAControlIsConsumedAndPostedToItsTopLevelWindow) {
    for (HWND window : {edit, group, dialog}) {
        EXPECT_EQ(Filter(MSGF_DIALOGBOX, window, WM_KEYDOWN, VK_F1), 1);
        EXPECT_EQ(HelpPostedTo(), dialog);
    }
    EXPECT_EQ(nextHookCalls, 0);
}

TEST_F(HelpHook, AChildWithoutAParentIsItsOwnTopLevelWindow) {
    const HWND orphan = CreateWindowEx(0, "HelpHookTest", "", WS_POPUP, 0, 0, 10, 10, 0, 0, instance, nullptr);
    SetWindowLong(orphan, GWL_STYLE, static_cast<LONG>(WS_CHILD));
    EXPECT_EQ(Filter(MSGF_DIALOGBOX, orphan, WM_KEYDOWN, VK_F1), 1);
    EXPECT_EQ(HelpPostedTo(), orphan);
}

TEST_F(HelpHook, EverythingElseGoesOnDownTheChainOrIsLeftAlone) {
    struct Case {
        int16_t code;
        UINT message;
        WPARAM wParam;
        LRESULT result;
        int32_t nextCalls;
    };
    const Case cases[] = {
        {MSGF_DIALOGBOX, WM_KEYDOWN, VK_F4, 77, 1},                                  // another key
        {MSGF_DIALOGBOX, WM_KEYUP, VK_F1, 77, 1},                                    // F1's release
        {MSGF_DIALOGBOX, WM_CHAR, VK_F1, 77, 1},    {-1, WM_KEYDOWN, VK_F1, 77, 1},  // negative codes always go on
        {MSGF_MESSAGEBOX, WM_KEYDOWN, VK_F1, 0, 0},  // message boxes and menus: untouched
        {MSGF_MENU, WM_KEYDOWN, VK_F1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.message << " " << c.wParam);
        nextHookCalls = 0;
        EXPECT_EQ(Filter(c.code, edit, c.message, c.wParam), c.result);
        EXPECT_EQ(nextHookCalls, c.nextCalls);
    }
}

}  // namespace
