// The dialog manager's modal loop: templates by number and name, the owner disabled while a
// dialog runs, every other window going on, nesting, EndDialog at any time, failures that leave
// nothing behind; and the dialog calls.
#include "dialog_fixture.h"

#include "core/layer.h"
#include "gdi/colour.h"
#include "user/dialog/dialog.h"

using zarvo::kernel::FaultPoint;

namespace user_test {
namespace {

using zarvo::DialogItemTemplate;
using zarvo::DialogTemplate;

// A dialog test sets dialogAnswer, the body of the shared dialog procedure, runs a modal dialog
// from one of these templates or a changed copy, and checks the result and what is left behind.
// Run returns only when the dialog is over, so whatever holds during its life is checked inside
// the answer, either in WM_INITDIALOG or on a timer. EndOnTimer and InDialog wrap these two ways.
// The timer is needed for the first focus and for visibility, which are settled only after
// WM_INITDIALOG has been answered. Afterwards the recorded messages, the counts of live objects
// and the owner's state show how the dialog was taken down.
constexpr DialogItemTemplate kItems[] = {
    {"TestLabel", 100, WS_GROUP, 4, 4, 40, 10, "&Value:"},
    {"TestEdit", 101, WS_TABSTOP | WS_BORDER, 48, 4, 40, 12, ""},
    {"TestButton", IDOK, kDefPush | WS_GROUP | WS_TABSTOP, 4, 40, 40, 14, "OK"},
    {"TestButton", IDCANCEL, kPush | WS_TABSTOP, 60, 40, 40, 14, "Cancel"},
};
// Found by its number, 300, and also copied by tests that change its place or its items. Position
// and size are in dialog units, not pixels.
const DialogTemplate kSmall = {.id = 300,
                               .style = kDialogStyle,
                               .x = 10,
                               .y = 10,
                               .cx = 170,
                               .cy = 96,
                               .caption = "Small",
                               .fontName = "MS Sans Serif",
                               .pointSize = 8,
                               .items = kItems};
// Has a name and no number, for the lookup by string.
const DialogTemplate kNamed = {.name = "Named",
                               .style = kDialogStyle,
                               .x = 10,
                               .y = 10,
                               .cx = 100,
                               .cy = 50,
                               .caption = "Named",
                               .fontName = "MS Sans Serif",
                               .pointSize = 8,
                               .items = kItems};
const DialogTemplate* const kTemplates[] = {&kSmall, &kNamed};
// A program of its own that carries the templates, since the fixture's instance has none. There is
// no winMain because the test makes the dialog calls itself.
const zarvo::ProgramResources kWithDialogs = {.programName = "dialogtest",
                                              .moduleDescription = "",
                                              .stringTables = {},
                                              .exports = {},
                                              .dialogs = kTemplates,
                                              .winMain = nullptr};

// Ends the dialog with result once its timer fires, after what the test wants done first.
DialogAnswer EndOnTimer(int16_t result, std::function<void(HWND)> first = nullptr) {
    // Captures by value, because the returned procedure runs long after this function's parameters
    // are gone.
    return [result, first](HWND dialog, UINT message, WPARAM, LPARAM) -> BOOL {
        if (message == WM_INITDIALOG) SetTimer(dialog, 1, 55, nullptr);
        if (message == WM_TIMER) {
            // Stopped before first runs, so the timer cannot fire a second time and run it again.
            KillTimer(dialog, 1);
            if (first) first(dialog);
            EndDialog(dialog, result);
        }
        return message == WM_INITDIALOG;
    };
}

using Dialogs = DialogTest;

TEST_F(Dialogs, ATemplateIsFoundByNumberOrNameAndAMissingOneFails) {
    HINSTANCE program = zarvo::CreateInstance(kWithDialogs);
    RegisterControls(program);
    FARPROC proc = ToFarProc(&TestDialogProc);
    dialogAnswer = EndOnTimer(4);
    EXPECT_EQ(DialogBox(program, MAKEINTRESOURCE(300), 0, proc), 4);
    EXPECT_EQ(DialogBoxParam(program, "named", 0, proc, 77), 4) << "names compare without regard to case";
    ASSERT_FALSE(DialogSaw(WM_INITDIALOG).empty());
    // back() picks the second dialog, the one given 77, since the messages of both runs gather in
    // dialogSeen.
    EXPECT_EQ(DialogSaw(WM_INITDIALOG).back().lParam, 77);
    EXPECT_EQ(DialogBox(program, MAKEINTRESOURCE(301), 0, proc), -1);
    EXPECT_EQ(DialogBox(program, "Other", 0, proc), -1);
    EXPECT_EQ(DialogBox(instance, MAKEINTRESOURCE(300), 0, proc), -1) << "another instance has no such template";
    // Template 300 was found and run above, so the -1 that follows comes from the injected failure
    // and not from the lookup.
    host->FailCall(FaultPoint::DialogBox);
    EXPECT_EQ(DialogBox(program, MAKEINTRESOURCE(300), 0, proc), -1);
    EXPECT_EQ(zarvo::CountLiveObjects().windows, 0u);
}

TEST_F(Dialogs, TheFontGivesTheBaseUnitsAndTheTemplateTheClientArea) {
    dialogAnswer = [](HWND dialog, UINT message, WPARAM, LPARAM) -> BOOL {
        if (message != WM_INITDIALOG) return FALSE;
        // A rectangle of 4 by 8 dialog units maps to exactly one pair of base units, here 6 by 13
        // pixels. Every other size in this test follows as x * 6 / 4 and y * 13 / 8.
        RECT units = {0, 0, 4, 8};
        MapDialogRect(dialog, &units);
        EXPECT_EQ(units.right, 6);
        EXPECT_EQ(units.bottom, 13);
        RECT client;
        GetClientRect(dialog, &client);
        // The template's size is that of the client area, without caption and frame: 170 * 6 / 4 =
        // 255 and 96 * 13 / 8 = 156.
        EXPECT_EQ(client.right, 170 * 6 / 4);
        EXPECT_EQ(client.bottom, 96 * 13 / 8);
        RECT edit;
        GetWindowRect(GetDlgItem(dialog, 101), &edit);
        // GetWindowRect answers in screen coordinates, so the client area's origin is taken off to
        // get the control's place in the dialog.
        POINT origin = {0, 0};
        ClientToScreen(dialog, &origin);
        EXPECT_EQ(edit.left - origin.x, 48 * 6 / 4);
        // Integer division drops the half: 12 * 13 / 8 is 156 / 8, so 19 pixels.
        EXPECT_EQ(edit.bottom - edit.top, 12 * 13 / 8);
        EXPECT_EQ(origin.x, 10 * 6 / 4) << "without an owner the position is on the screen";
        EndDialog(dialog, 1);
        return TRUE;
    };
    EXPECT_EQ(Run(kSmall), 1);
}

TEST_F(Dialogs, AnOffScreenDialogIsMovedBackOntoTheScreen) {
    // With base units of 6 by 13 this asks for x = 900 and y = 650, both beyond the 640 by 480
    // screen. The dialog should end flush with the right and bottom edges, and be there already in
    // WM_INITDIALOG.
    DialogTemplate far = kSmall;
    far.x = 600;
    far.y = 400;
    dialogAnswer = [](HWND dialog, UINT message, WPARAM, LPARAM) -> BOOL {
        if (message != WM_INITDIALOG) return FALSE;
        RECT r;
        GetWindowRect(dialog, &r);
        EXPECT_EQ(r.right, 640);
        EXPECT_EQ(r.bottom, 480);
        EndDialog(dialog, 1);
        return TRUE;
    };
    EXPECT_EQ(Run(far), 1);
}

TEST_F(Dialogs, SetFontComesBeforeInitDialogAndTheFirstTabStopTakesTheFocus) {
    // Looked at on the timer, because the dialog manager gives the focus only after WM_INITDIALOG
    // has returned TRUE.
    dialogAnswer = EndOnTimer(1, [](HWND dialog) { EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 101)); });
    EXPECT_EQ(Run(kSmall), 1);
    ASSERT_GE(dialogSeen.size(), 2u);
    std::vector<UINT> order;
    for (const Seen& s : dialogSeen) {
        // Only these two are kept, so other messages may come between them without upsetting the
        // comparison.
        if (s.message == WM_SETFONT || s.message == WM_INITDIALOG) order.push_back(s.message);
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_SETFONT, WM_INITDIALOG}));
    // wParam of WM_INITDIALOG is the control about to get the focus. Its handle is dead once Run
    // has returned, so asking for its id gives 0.
    const Seen init = DialogSaw(WM_INITDIALOG).front();
    EXPECT_EQ(GetDlgCtrlID(init.wParam), 0) << "the control is gone with its dialog";
    ASSERT_EQ(selectedAll.size(), 1u) << "the edit that takes the first focus has its text selected";
}

TEST_F(Dialogs, AProcedureThatSetsTheFocusItselfKeepsIt) {
    dialogAnswer = [](HWND dialog, UINT message, WPARAM, LPARAM) -> BOOL {
        if (message == WM_INITDIALOG) {
            SetFocus(GetDlgItem(dialog, IDCANCEL));
            SetTimer(dialog, 1, 55, nullptr);
            // FALSE tells the dialog manager that the procedure has placed the focus itself; TRUE
            // would have it moved to the first tab stop.
            return FALSE;
        }
        if (message == WM_TIMER) {
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDCANCEL));
            EndDialog(dialog, 2);
        }
        return FALSE;
    };
    EXPECT_EQ(Run(kSmall), 2);
}

TEST_F(Dialogs, TheOwnerIsDisabledWhileTheDialogRunsThenEnabledAndActive) {
    HWND owner = MakeWindow();
    ASSERT_NE(owner, 0);
    HWND seenDialog = 0;
    // Captures by reference, which holds because Run returns before owner and seenDialog go out of
    // scope.
    dialogAnswer = EndOnTimer(7, [&](HWND dialog) {
        seenDialog = dialog;
        EXPECT_FALSE(IsWindowEnabled(owner));
        EXPECT_TRUE(IsWindowVisible(dialog)) << "the dialog is shown once WM_INITDIALOG is answered";
        // For a popup this word holds the owner's handle.
        EXPECT_EQ(GetWindowWord(dialog, GWW_HWNDPARENT), owner);
    });
    EXPECT_EQ(Run(kSmall, owner), 7);
    EXPECT_FALSE(IsWindow(seenDialog));
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    // The one window left is the owner itself.
    EXPECT_EQ(zarvo::CountLiveObjects().windows, 1u);
    EXPECT_EQ(zarvo::CountLiveObjects().fonts, 0u) << "the dialog's font goes with it";
}

// The dialog must put back the owner's earlier state and not simply enable it.
TEST_F(Dialogs, AnOwnerThatWasDisabledStaysDisabled) {
    HWND owner = MakeWindow();
    EnableWindow(owner, FALSE);
    dialogAnswer = EndOnTimer(1);
    EXPECT_EQ(Run(kSmall, owner), 1);
    EXPECT_FALSE(IsWindowEnabled(owner));
}

TEST_F(Dialogs, OtherWindowsTimersKeepFiringUnderTheDialog) {
    HWND owner = MakeWindow();
    // Set before the dialog starts, so the ticks can only come from the dialog's own loop passing
    // on messages of other windows.
    SetTimer(owner, 9, 55, nullptr);
    dialogAnswer = [](HWND dialog, UINT message, WPARAM, LPARAM) -> BOOL {
        if (message == WM_INITDIALOG) SetTimer(dialog, 1, 550, nullptr);
        if (message == WM_TIMER) EndDialog(dialog, 3);
        return message == WM_INITDIALOG;
    };
    const DWORD start = GetTickCount();
    EXPECT_EQ(Run(kSmall, owner), 3);
    EXPECT_GE(GetTickCount() - start, 550u);
    size_t ownerTicks = 0;
    for (const Seen& s : SeenOf({WM_TIMER})) ownerTicks += s.hwnd == owner && s.wParam == 9;
    // 550 / 55 is 10 ticks; asking for 9 leaves room for one that falls on the edge of the
    // interval.
    EXPECT_GE(ownerTicks, 9u) << "the owner's 55 ms timer went on for the dialog's 550 ms";
}

TEST_F(Dialogs, ThePointerShowsWhileADialogIsUpOverAWindowThatHidesIt) {
    // This answers for the fixture's ordinary windows, not for the dialog, whose procedure uses
    // dialogAnswer. TRUE stops the default handling from setting a cursor again.
    answer = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_SETCURSOR) return std::nullopt;
        SetCursor(0);  // as the saver window does
        return TRUE;
    };
    HWND owner = MakeWindow();
    host->Script({{1010, {.kind = zarvo::host::EventKind::MouseMove, .x = 5, .y = 5}}});
    while (SeenOf({WM_MOUSEMOVE}).empty()) Pump(1);
    // Without a hidden pointer to begin with, the check inside the dialog would prove nothing.
    ASSERT_FALSE(host->CursorShown());
    dialogAnswer = EndOnTimer(1, [&](HWND) { EXPECT_TRUE(host->CursorShown()); });
    EXPECT_EQ(Run(kSmall, owner), 1);
    EXPECT_FALSE(host->CursorShown()) << "hidden again after";
}

TEST_F(Dialogs, DialogsNestAndEachOwnerComesBack) {
    HWND owner = MakeWindow();
    int16_t inner = 0;
    // One answer serves both dialogs, which it tells apart by their owner: the outer one belongs
    // to owner, the inner one to the outer dialog.
    dialogAnswer = [&](HWND dialog, UINT message, WPARAM, LPARAM) -> BOOL {
        if (message == WM_INITDIALOG) SetTimer(dialog, 1, 55, nullptr);
        if (message != WM_TIMER) return message == WM_INITDIALOG;
        // Must come before the nested Run. The inner loop also delivers the outer dialog's timer,
        // which would otherwise start another dialog inside the first.
        KillTimer(dialog, 1);
        if (GetWindowWord(dialog, GWW_HWNDPARENT) != owner) {
            // The inner dialog: both the outer one and the first owner are disabled.
            EXPECT_FALSE(IsWindowEnabled(GetWindowWord(dialog, GWW_HWNDPARENT)));
            EXPECT_FALSE(IsWindowEnabled(owner));
            EndDialog(dialog, 5);
            return TRUE;
        }
        inner = Run(kSmall, dialog);
        EXPECT_TRUE(IsWindowEnabled(dialog));
        EXPECT_EQ(GetActiveWindow(), dialog);
        // The inner dialog ends with 5 and the outer one with 5 + 1 = 6, so each result is seen to
        // reach its own caller.
        EndDialog(dialog, static_cast<int16_t>(inner + 1));
        return TRUE;
    };
    EXPECT_EQ(Run(kSmall, owner), 6);
    EXPECT_EQ(inner, 5);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(zarvo::CountLiveObjects().windows, 1u);
}

TEST_F(Dialogs, EndDialogInInitDialogEndsItUnshown) {
    HWND owner = MakeWindow();
    dialogAnswer = [](HWND dialog, UINT message, WPARAM, LPARAM) -> BOOL {
        // The result has to be kept although the modal loop has not yet begun; 42 comes back from
        // Run all the same.
        if (message == WM_INITDIALOG) EndDialog(dialog, 42);
        return TRUE;
    };
    EXPECT_EQ(Run(kSmall, owner), 42);
    EXPECT_TRUE(DialogSaw(WM_SHOWWINDOW).empty()) << "the dialog was never shown";
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(zarvo::CountLiveObjects().windows, 1u);
    EXPECT_FALSE(EndDialog(owner, 1)) << "a window that is no dialog";
}

TEST_F(Dialogs, AControlThatCannotBeMadeFailsTheDialogAndLeavesNothing) {
    HWND owner = MakeWindow();
    // The edit can be made and the second control cannot, so the failure comes when there is
    // already a control to take down again.
    constexpr DialogItemTemplate kBad[] = {{"TestEdit", 101, WS_TABSTOP, 0, 0, 10, 10, ""},
                                           {"NoSuchClass", 102, 0, 0, 0, 10, 10, ""}};
    DialogTemplate bad = kSmall;
    bad.items = kBad;
    EXPECT_EQ(Run(bad, owner), -1);
    // The procedure is told of WM_INITDIALOG only once the controls exist, so a failure among them
    // comes before it.
    EXPECT_TRUE(DialogSaw(WM_INITDIALOG).empty());
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(zarvo::CountLiveObjects().windows, 1u);
    EXPECT_EQ(zarvo::CountLiveObjects().fonts, 0u);
    EXPECT_EQ(Run(kSmall, static_cast<HWND>(0x7777)), -1) << "an owner that is no window";
    dialogAnswer = EndOnTimer(3);
    EXPECT_EQ(Run(kSmall, GetDesktopWindow()), 3) << "the desktop owns nothing";
}

TEST_F(Dialogs, AProcedureThatDestroysItsOwnControlGoesOn) {
    dialogAnswer = [](HWND dialog, UINT message, WPARAM, LPARAM) -> BOOL {
        if (message == WM_INITDIALOG) {
            // The edit is the first tab stop and the control that would get the first focus, so
            // the dialog manager has to choose again after the procedure returns.
            DestroyWindow(GetDlgItem(dialog, 101));
            SetTimer(dialog, 1, 55, nullptr);
        }
        if (message == WM_TIMER) {
            KillTimer(dialog, 1);
            EXPECT_EQ(GetDlgItem(dialog, 101), 0);
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK)) << "the first tab stop left";
            // With both parameters 0 this means the next tab stop, which takes the focus from OK
            // to Cancel.
            SendMessage(dialog, WM_NEXTDLGCTL, 0, 0);
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDCANCEL));
            EndDialog(dialog, 1);
        }
        return message == WM_INITDIALOG;
    };
    EXPECT_EQ(Run(kSmall), 1);
}

TEST_F(Dialogs, EveryMessageOfTheLoopPassesTheMessageFilterFirst) {
    // Static because the hook must become a plain function pointer, which a lambda with captures
    // cannot; cleared so that a repeated run starts empty.
    static std::vector<UINT> filtered;
    filtered.clear();
    static FARPROC next = nullptr;
    auto hook = [](int16_t code, WPARAM wParam, LPARAM lParam) -> LRESULT {
        auto* msg = reinterpret_cast<MSG*>(lParam);
        if (code == MSGF_DIALOGBOX) filtered.push_back(msg->message);
        // A non-zero answer tells the loop that the message is dealt with, and it is not
        // dispatched.
        if (code == MSGF_DIALOGBOX && msg->message == WM_TIMER && msg->wParam == 2) return 1;  // consumed
        return DefHookProc(code, wParam, lParam, &next);
    };
    // Naming the pointer type turns the lambda into a function that ToFarProc can take, both here
    // and for the removal.
    LRESULT (*hookProc)(int16_t, WPARAM, LPARAM) = hook;
    next = SetWindowsHook(WH_MSGFILTER, ToFarProc(hookProc));
    dialogAnswer = [](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> BOOL {
        if (message == WM_INITDIALOG) {
            SetTimer(dialog, 2, 55, nullptr);
            SetTimer(dialog, 1, 300, nullptr);
        }
        EXPECT_FALSE(message == WM_TIMER && wParam == 2) << "a consumed message never reaches the dialog";
        if (message == WM_TIMER && wParam == 1) EndDialog(dialog, 1);
        return message == WM_INITDIALOG;
    };
    EXPECT_EQ(Run(kSmall), 1);
    // In 300 ms the 55 ms timer comes due 5 times, at 55 to 275, and timer 1 adds one more, so at
    // least 5 must have passed the filter.
    EXPECT_GE(std::count(filtered.begin(), filtered.end(), WM_TIMER), 5);
    UnhookWindowsHook(WH_MSGFILTER, ToFarProc(hookProc));
}

TEST_F(Dialogs, QuittingEndsTheDialogAndLeavesTheQuitToTheLoopOutside) {
    dialogAnswer = [](HWND dialog, UINT message, WPARAM, LPARAM) -> BOOL {
        if (message == WM_INITDIALOG) SetTimer(dialog, 1, 55, nullptr);
        // The dialog is never ended by EndDialog here, so -1 is the loop's own result on meeting
        // the quit.
        if (message == WM_TIMER) PostQuitMessage(3);
        return message == WM_INITDIALOG;
    };
    EXPECT_EQ(Run(kSmall), -1);
    MSG msg;
    // The dialog's loop took the quit message and has to post it anew; the outer loop must still
    // find it, with its exit code 3.
    EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.wParam, 3);
}

TEST_F(Dialogs, ArrowsClickAPlainRadioButtonForItsDialogToCheck) {
    // kRadio is not an automatic button: a click only sends WM_COMMAND, and the check mark is up
    // to the dialog procedure.
    constexpr DialogItemTemplate kRadios[] = {
        {"TestButton", 11, kRadio | WS_GROUP | WS_TABSTOP, 4, 4, 40, 12, "One"},
        {"TestButton", 12, kRadio, 4, 16, 40, 12, "Two"},
        {"TestButton", IDOK, kDefPush | WS_GROUP | WS_TABSTOP, 4, 40, 40, 14, "OK"},
    };
    DialogTemplate radios = kSmall;
    radios.items = kRadios;
    using zarvo::host::EventKind;
    // The focus starts on button 11, the first tab stop, so Down moves it to 12 and clicks it;
    // Enter then chooses the default button.
    host->Script({{1100, {.kind = EventKind::KeyDown, .vk = VK_DOWN}},
                  {1120, {.kind = EventKind::KeyUp, .vk = VK_DOWN}},
                  {1200, {.kind = EventKind::KeyDown, .vk = VK_RETURN, .ch = '\r'}}});
    std::vector<WPARAM> commands;
    dialogAnswer = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> BOOL {
        if (message == WM_COMMAND) {
            commands.push_back(wParam);
            if (wParam == 11 || wParam == 12) CheckRadioButton(dialog, 11, 12, static_cast<int16_t>(wParam));
            // Ends with 2 if button 12 is checked and with 1 if it is not, so Run's result tells
            // whether the check took hold.
            if (wParam == IDOK) EndDialog(dialog, static_cast<int16_t>(IsDlgButtonChecked(dialog, 12) + 1));
        }
        return message == WM_INITDIALOG;
    };
    EXPECT_EQ(Run(radios), 2);
    EXPECT_EQ(commands, (std::vector<WPARAM>{12, IDOK}));
}

TEST_F(Dialogs, AMessageBoxsLoopFiltersWithItsOwnCode) {
    static std::vector<int16_t> codes;
    codes.clear();
    static FARPROC next = nullptr;
    HOOKPROC hook = [](int16_t code, WPARAM wParam, LPARAM lParam) -> LRESULT {
        codes.push_back(code);
        return DefHookProc(code, wParam, lParam, &next);
    };
    next = SetWindowsHook(WH_MSGFILTER, ToFarProc(hook));
    dialogAnswer = EndOnTimer(1);
    // Calls the loop below DialogBox directly to give it another filter code. Going round
    // DialogBox also leaves its fault counter at 0, which is checked at the end.
    EXPECT_EQ(zarvo::user::RunDialog(instance, kSmall, 0, ToFarProc(&TestDialogProc), 0, MSGF_MESSAGEBOX), 1);
    UnhookWindowsHook(WH_MSGFILTER, ToFarProc(hook));
    ASSERT_FALSE(codes.empty());
    // The count must equal the size, so a single call with MSGF_DIALOGBOX would fail the test.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), MSGF_MESSAGEBOX), static_cast<long>(codes.size()));
    EXPECT_EQ(host->CallCount(FaultPoint::DialogBox), 0u) << "no fault-injection point of DialogBox";
}

TEST_F(Dialogs, TheFocusComesBackToItsControlWhenTheDialogIsActivatedAgain) {
    // A second top-level window, not the dialog's owner: an owner would be disabled while the
    // dialog runs.
    HWND other = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, {400, 300, 500, 400});
    dialogAnswer = EndOnTimer(1, [other](HWND dialog) {
        HWND cancel = GetDlgItem(dialog, IDCANCEL);
        SetFocus(cancel);
        // Activating the other window takes the focus off Cancel, so the dialog must remember the
        // control to give it back.
        SetActiveWindow(other);
        EXPECT_EQ(GetActiveWindow(), other);
        EXPECT_NE(GetFocus(), cancel);
        SetActiveWindow(dialog);
        EXPECT_EQ(GetFocus(), cancel);
    });
    EXPECT_EQ(Run(kSmall), 1);
}

TEST_F(Dialogs, TheBackgroundIsTheBrushTheDialogAnswersForItself) {
    // Static so that the frame callback needs no capture; it keeps the pixels of the latest frame
    // only.
    static std::vector<uint32_t> last;
    last.clear();
    host->OnFrame([](const zarvo::host::Frame& f) { last.assign(f.pixels8.begin(), f.pixels8.end()); });
    dialogAnswer = [](HWND dialog, UINT message, WPARAM, LPARAM lParam) -> BOOL {
        // The dialog stays up for 200 ms so that frames with its painted background can arrive
        // before it ends.
        if (message == WM_INITDIALOG) SetTimer(dialog, 1, 200, nullptr);
        if (message == WM_TIMER) EndDialog(dialog, 1);
        // The high word of lParam says what is being painted. Only the dialog's own background is
        // answered, so the controls keep their default brushes.
        if (message == WM_CTLCOLOR && HIWORD(static_cast<uint32_t>(lParam)) == CTLCOLOR_DLG) {
            // For WM_CTLCOLOR the procedure's return value is the brush itself and not a yes or
            // no.
            return static_cast<BOOL>(GetStockObject(GRAY_BRUSH));
        }
        return message == WM_INITDIALOG;
    };
    EXPECT_EQ(Run(kSmall), 1);
    ASSERT_EQ(last.size(), 640u * 480u);
    // A point inside the client area: the dialog lies at (15, 16) plus its frame.
    EXPECT_EQ(last[static_cast<size_t>(100 * 640 + 100)], zarvo::gdi::NearestStatic(128, 128, 128))
        << "grey, not the class's white";
}

// --- The close command ------------------------------------------------------------------------

TEST_F(Dialogs, TheCloseCommandIsCancelUnlessCloseIsDisabled) {
    using zarvo::host::EventKind;
    // The timer must fire between the two presses: the first finds Close disabled, the second
    // finds it enabled again.
    host->Script({{1100, {.kind = EventKind::KeyDown, .vk = VK_F4, .alt = true}},
                  {1150, {.kind = EventKind::KeyUp, .vk = VK_F4, .alt = true}},
                  {1300, {.kind = EventKind::KeyDown, .vk = VK_F4, .alt = true}},
                  {1350, {.kind = EventKind::KeyUp, .vk = VK_F4, .alt = true}}});
    std::vector<WPARAM> commands;
    dialogAnswer = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> BOOL {
        if (message == WM_INITDIALOG) {
            // EnableMenuItem returns the state before the change, so MF_ENABLED shows that Close
            // started out enabled.
            EXPECT_EQ(EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_GRAYED | MF_DISABLED), MF_ENABLED);
            SetTimer(dialog, 1, 200, nullptr);
        }
        if (message == WM_TIMER) {
            // After the first Alt+F4, which did nothing: Close comes back with the standard menu.
            KillTimer(dialog, 1);
            EXPECT_TRUE(commands.empty());
            // TRUE puts the standard menu back, and the call then returns 0 instead of a menu
            // handle.
            EXPECT_EQ(GetSystemMenu(dialog, TRUE), 0);
        }
        if (message == WM_COMMAND) {
            commands.push_back(wParam);
            EndDialog(dialog, static_cast<int16_t>(wParam));
        }
        return message == WM_INITDIALOG;
    };
    EXPECT_EQ(Run(kSmall), IDCANCEL);
    // A single command proves that only the second press counted; the first would have added
    // another IDCANCEL.
    EXPECT_EQ(commands, (std::vector<WPARAM>{IDCANCEL}));
}

// EnableMenuItem returns the former state, so greying answers MF_ENABLED and the call after it
// MF_GRAYED. -1 stands for an item or a menu that does not exist, which covers SC_MOVE, an unknown
// handle and the menu of a destroyed window.
TEST_F(Dialogs, TheSystemMenuKnowsOnlyClose) {
    HWND plain = MakeWindow(WS_POPUP);
    HWND framed = MakeWindow(WS_POPUP | WS_CAPTION | WS_SYSMENU);
    EXPECT_EQ(GetSystemMenu(plain, FALSE), 0) << "no system menu without WS_SYSMENU";
    HMENU menu = GetSystemMenu(framed, FALSE);
    ASSERT_NE(menu, 0);
    EXPECT_EQ(GetSystemMenu(framed, FALSE), menu);
    EXPECT_EQ(EnableMenuItem(menu, SC_MOVE, MF_GRAYED), -1);
    EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(EnableMenuItem(0x7777, SC_CLOSE, MF_GRAYED), -1);
    DestroyWindow(framed);
    EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, MF_GRAYED), -1) << "the menu went with its window";
}

// --- The dialog calls -------------------------------------------------------------------------

// Runs check inside a live dialog of the small template.
void InDialog(DialogTest& test, std::function<void(HWND)> check) {
    // Only sets the answer; the caller still has to call Run. check is copied, but anything it
    // captures by reference must live until Run returns.
    dialogAnswer = [check](HWND dialog, UINT message, WPARAM, LPARAM) -> BOOL {
        if (message == WM_INITDIALOG) {
            // Runs before the dialog is shown or given its first focus, so a check that depends on
            // either needs EndOnTimer instead.
            check(dialog);
            EndDialog(dialog, 1);
        }
        return message == WM_INITDIALOG;
    };
    (void)test;
}

TEST_F(Dialogs, ItemIntegersReadAndWriteAsTheirSignednessSays) {
    struct Case {
        const char* text;
        BOOL isSigned;
        UINT value;
        BOOL translated;
    };
    // UINT is 16 bits wide here: unsigned text goes up to 65535 and signed text from -32768 to
    // 32767, so "65536" and a signed "32768" fail. Blanks around the number are allowed, but a
    // letter after it, an empty text or a minus sign in an unsigned read gives 0 and FALSE.
    const Case cases[] = {
        {"42", FALSE, 42, TRUE},    {"  42 ", FALSE, 42, TRUE}, {"-5", TRUE, static_cast<UINT>(-5), TRUE},
        {"+7", TRUE, 7, TRUE},      {"-5", FALSE, 0, FALSE},    {"65535", FALSE, 65535, TRUE},
        {"65536", FALSE, 0, FALSE}, {"32768", TRUE, 0, FALSE},  {"-32768", TRUE, static_cast<UINT>(-32768), TRUE},
        {"12a", FALSE, 0, FALSE},   {"", FALSE, 0, FALSE},      {"99999999999", FALSE, 0, FALSE},
    };
    InDialog(*this, [&](HWND dialog) {
        for (const Case& c : cases) {
            SetDlgItemText(dialog, 101, c.text);
            // Neither TRUE nor FALSE, so the comparison below fails if the call leaves it
            // unwritten.
            BOOL translated = 2;
            EXPECT_EQ(GetDlgItemInt(dialog, 101, &translated, c.isSigned), c.value) << c.text;
            EXPECT_EQ(translated, c.translated) << c.text;
        }
        char text[16];
        // As a 16-bit UINT, -12 is 65536 - 12 = 65524. The signed flag decides which is written:
        // this call gives "-12", the next one \"65524\" for the same bits.
        SetDlgItemInt(dialog, 101, static_cast<UINT>(-12), TRUE);
        GetDlgItemText(dialog, 101, text, sizeof text);
        EXPECT_STREQ(text, "-12");
        SetDlgItemInt(dialog, 101, 65524, FALSE);
        GetDlgItemText(dialog, 101, text, sizeof text);
        EXPECT_STREQ(text, "65524");
        // Starts as TRUE to show that a missing item sets it to FALSE.
        BOOL translated = TRUE;
        EXPECT_EQ(GetDlgItemInt(dialog, 555, &translated, FALSE), 0u);
        EXPECT_FALSE(translated) << "no such item";
        // A buffer of 3 holds two characters and the terminating zero, so "65524" is cut to "65"
        // and the count leaves out the zero.
        EXPECT_EQ(GetDlgItemText(dialog, 101, text, 3), 2) << "the text is cut to the buffer";
        EXPECT_STREQ(text, "65");
    });
    EXPECT_EQ(Run(kSmall), 1);
}

TEST_F(Dialogs, ItemsAreFoundByIdAndButtonsCheckedThroughTheirMessages) {
    InDialog(*this, [](HWND dialog) {
        HWND ok = GetDlgItem(dialog, IDOK);
        ASSERT_NE(ok, 0);
        EXPECT_EQ(GetDlgCtrlID(ok), IDOK);
        EXPECT_EQ(GetDlgCtrlID(dialog), 0) << "a top-level window has no id";
        EXPECT_EQ(GetDlgItem(dialog, 999), 0);
        // A message to an item that does not exist answers 0, whereas "Cancel" gives its 6
        // letters.
        EXPECT_EQ(SendDlgItemMessage(dialog, 999, WM_GETTEXTLENGTH, 0, 0), 0);
        EXPECT_EQ(SendDlgItemMessage(dialog, IDCANCEL, WM_GETTEXTLENGTH, 0, 0), 6);
        EXPECT_TRUE(CheckDlgButton(dialog, IDOK, 1));
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDOK), 1u);
        EXPECT_FALSE(CheckDlgButton(dialog, 999, 1));
        // Clears the whole range from IDOK to IDCANCEL and checks the last, so the check set on
        // IDOK above has to go.
        EXPECT_TRUE(CheckRadioButton(dialog, IDOK, IDCANCEL, IDCANCEL));
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDOK), 0u);
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDCANCEL), 1u);
    });
    EXPECT_EQ(Run(kSmall), 1);
}

TEST_F(Dialogs, TheDefaultButtonIsTheTemplatesUntilSetAndItsLookFollows) {
    InDialog(*this, [](HWND dialog) {
        // The answer packs two words: the button's id in the low one and DC_HASDEFID in the high
        // one, which marks the id as valid.
        EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
        SendMessage(dialog, DM_SETDEFID, IDCANCEL, 0);
        EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDCANCEL, DC_HASDEFID));
        // Setting the id must also restyle both buttons: the old default becomes a plain push
        // button and the new one takes the default look.
        EXPECT_EQ(Kind(GetDlgItem(dialog, IDOK)), kPush);
        EXPECT_EQ(Kind(GetDlgItem(dialog, IDCANCEL)), kDefPush);
    });
    EXPECT_EQ(Run(kSmall), 1);
}

TEST_F(Dialogs, NextDialogControlMovesByTabOrToTheControlNamed) {
    dialogAnswer = EndOnTimer(1, [](HWND dialog) {
        // With TRUE in lParam, wParam is the handle of the control to go to. With FALSE it is a
        // direction: 0 for the next tab stop, anything else for the previous one.
        SendMessage(dialog, WM_NEXTDLGCTL, GetDlgItem(dialog, IDCANCEL), TRUE);
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDCANCEL));
        SendMessage(dialog, WM_NEXTDLGCTL, 1, FALSE);
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK)) << "the previous tab stop";
        // Two steps forward from OK: first to Cancel, the last tab stop, then round to the edit.
        SendMessage(dialog, WM_NEXTDLGCTL, 0, FALSE);
        SendMessage(dialog, WM_NEXTDLGCTL, 0, FALSE);
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 101)) << "around the end";
        // One selection comes from the first focus when the dialog opened, the other from coming
        // round to the edit.
        EXPECT_EQ(selectedAll.size(), 2u) << "the edit's text is selected each time it takes the focus";
    });
    EXPECT_EQ(Run(kSmall), 1);
}

TEST_F(Dialogs, ControlsAskTheDialogForTheirColours) {
    InDialog(*this, [](HWND dialog) {
        HDC dc = GetDC(dialog);
        // The device context travels in wParam; lParam holds the control in its low word and the
        // kind of control in its high word.
        const auto brush = static_cast<HBRUSH>(
            SendMessage(dialog, WM_CTLCOLOR, dc, MAKELPARAM(GetDlgItem(dialog, 101), CTLCOLOR_EDIT)));
        EXPECT_EQ(brush, GetStockObject(WHITE_BRUSH));
        // The handler does more than return a brush: it also sets the text colour in the device
        // context it was given.
        EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_WINDOWTEXT));
        ReleaseDC(dialog, dc);
    });
    EXPECT_EQ(Run(kSmall), 1);
}

}  // namespace
}  // namespace user_test
