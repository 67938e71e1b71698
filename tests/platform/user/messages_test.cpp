// Registered messages, the queue's order and the dialog calls' failures.
#include "user_fixture.h"

using zarvo::kernel::FaultPoint;

namespace user_test {
namespace {

using Messages = UserTest;

TEST_F(Messages, RegisteredMessagesAreSharedByNameWithoutRegardToCase) {
    UINT cyclic = RegisterWindowMessage("Screen Saver.Cyclic");
    EXPECT_GE(cyclic, 0xC000);
    EXPECT_EQ(RegisterWindowMessage("SCREEN SAVER.CYCLIC"), cyclic);
    UINT plasma = RegisterWindowMessage("Screen Saver.Plasma");
    EXPECT_GE(plasma, 0xC000);
    EXPECT_NE(plasma, cyclic);
    EXPECT_EQ(RegisterWindowMessage(""), 0);
    host->FailCall(FaultPoint::RegisterWindowMessage);
    EXPECT_EQ(RegisterWindowMessage("Screen Saver.Cyclic"), 0);
}

TEST_F(Messages, PostedMessagesComeInOrderAndBeforeQuit) {
    HWND window = MakeWindow();
    PostMessage(window, WM_USER + 1, 1, 2);
    // The quit is posted between the two messages on purpose: it is delivered only once the queue
    // has run empty, so WM_USER + 2 still comes first.
    PostQuitMessage(4);
    PostMessage(window, WM_USER + 2, 0, 0);
    MSG msg;
    std::vector<UINT> got;
    BOOL more;
    // GetMessage runs before the size check and returns 0 for WM_QUIT, so msg still holds the quit
    // when the loop ends. The limit of 10 stops the test from running on if no quit comes.
    while ((more = GetMessage(&msg, 0, 0, 0)) && got.size() < 10) {
        if (msg.message != WM_PAINT) got.push_back(msg.message);
    }
    EXPECT_EQ(got, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 4);
}

TEST_F(Messages, MessagesForADestroyedWindowAreDropped) {
    HWND window = MakeWindow();
    HWND other = MakeWindow();
    PostMessage(window, WM_USER, 0, 0);
    PostMessage(other, WM_USER, 0, 0);
    DestroyWindow(window);
    MSG msg;
    // The message for the destroyed window was posted first, so getting the other window's message
    // here shows that the first was dropped and not just delayed.
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.hwnd, other);
    EXPECT_EQ(msg.message, WM_USER);
}

TEST_F(Messages, AnInvalidatedWindowGetsOnePaintAndTheEraseItAskedFor) {
    HWND window = MakeWindow();
    auto paintsAndErases = [&] {
        seen.clear();
        // Setting timer 1 again on each call restarts it, so every call has a fresh 100 ms in
        // which pending paints are dispatched before WM_TIMER ends the loop.
        SetTimer(window, 1, 100, nullptr);  // something to wait for after the paint
        std::vector<UINT> got;
        MSG msg;
        while (GetMessage(&msg, 0, 0, 0)) {
            DispatchMessage(&msg);
            if (msg.message == WM_TIMER) break;
        }
        for (const Seen& s : SeenOf({WM_PAINT, WM_ERASEBKGND})) got.push_back(s.message);
        return got;
    };
    EXPECT_EQ(paintsAndErases(), (std::vector<UINT>{WM_PAINT}));  // the first show's paint
    EXPECT_EQ(paintsAndErases(), (std::vector<UINT>{}));
    InvalidateRect(window, nullptr, TRUE);
    EXPECT_EQ(paintsAndErases(), (std::vector<UINT>{WM_ERASEBKGND, WM_PAINT}));
    seen.clear();
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    EXPECT_EQ(SeenOf({WM_PAINT}).size(), 1u);
    EXPECT_EQ(paintsAndErases(), (std::vector<UINT>{}));
}

TEST_F(Messages, DialogCallsFailWithoutADialogManager) {
    EXPECT_EQ(DialogBox(instance, MAKEINTRESOURCE(2001), 0, nullptr), -1);
    EXPECT_EQ(host->CallCount(FaultPoint::DialogBox), 1u);
    host->FailCall(FaultPoint::DialogBox);
    EXPECT_EQ(DialogBox(instance, MAKEINTRESOURCE(2001), 0, nullptr), -1);
    HWND window = MakeWindow();
    EXPECT_EQ(GetDlgItem(window, 1), 0);
    BOOL translated = TRUE;
    EXPECT_EQ(GetDlgItemInt(window, 1, &translated, FALSE), 0);
    EXPECT_FALSE(translated);
    EXPECT_EQ(MessageBox(window, "text", "caption", MB_OK), 0);
    EXPECT_FALSE(WinHelp(window, "no-such-help-file.hlp", HELP_CONTEXT, 9000));
}

}  // namespace
}  // namespace user_test
