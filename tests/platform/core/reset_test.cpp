// ResetPlatform after a run leaves the layer as a fresh process has it: what a program can see of
// its state (live objects and handles, focus, capture, the active window, the message queue, the
// hook chain, the caret, registered messages, the random sequence, the fault plan) is the same as
// at the start. ctest runs each test in a process of its own, so the first look is at a fresh
// process.
#include <gtest/gtest.h>

#include <vector>

#include "core/handles.h"
#include "host/headless/headless_host.h"
#include "kernel/fault_plan.h"
#include "user/input/capture.h"
#include "user/input/focus.h"
#include "user/loop/queue.h"
#include "win/windows.h"
#include "zarvo/platform.h"

namespace {

const zarvo::ProgramResources kProgram = {
    .programName = "resettest",
    .moduleDescription = "SCRNSAVE : Reset Test",
    .stringTables = {},
    .exports = {},
    .dialogs = {},
    .winMain = nullptr,
};

LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT Hook(int16_t, WPARAM, LPARAM) { return 0; }

// What a program sees of the layer's state, in a fixed order.
std::vector<long> Look() {
    // Before any call below is counted.
    long faultCalls = 0;
    for (size_t i = 0; i < zarvo::kernel::kFaultPointCount; ++i) {
        faultCalls += zarvo::kernel::FaultCalls(static_cast<zarvo::kernel::FaultPoint>(i));
    }
    const zarvo::LiveObjects live = zarvo::CountLiveObjects();
    const zarvo::user::QueueState& queue = zarvo::user::Queue();
    const long queued = static_cast<long>(queue.posted.size() + queue.input.size()) + (queue.quitPosted ? 1000 : 0);
    POINT caret = {};
    GetCaretPos(&caret);
    const FARPROC previousHook = SetWindowsHook(WH_MSGFILTER, ToFarProc(Hook));
    UnhookWindowsHook(WH_MSGFILTER, ToFarProc(Hook));
    // A name of its own each time: a name registered before gives its old number.
    static int looks = 0;
    char name[32];
    wsprintf(name, "zarvo.reset.look%d", ++looks);
    const long message = RegisterWindowMessage(name);
    // The value the next object gets: handles are handed out from the start again.
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    DeleteObject(pen);
    // What the calls above check against live windows, and so cannot show, as the records hold it.
    const zarvo::user::FocusState& focus = zarvo::user::Focus();
    const zarvo::user::CaptureState& capture = zarvo::user::Capture();
    return {live.windows,
            live.deviceContexts,
            live.pens,
            live.brushes,
            live.palettes,
            live.fonts,
            live.globalBlocks,
            live.localBlocks,
            live.procInstances,
            live.timers,
            zarvo::core::Handles().Live(),
            GetFocus(),
            GetCapture(),
            GetActiveWindow(),
            queued,
            caret.x,
            caret.y,
            previousHook != nullptr,
            message,
            pen,
            rand(),
            rand(),
            rand(),
            focus.focus,
            focus.active,
            focus.appActive,
            capture.capture,
            capture.moving,
            faultCalls};
}

// A run that leaves something behind in every part of the layer it can reach.
void MakeARun() {
    const HINSTANCE instance = zarvo::CreateInstance(kProgram);
    WNDCLASS wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance;
    wc.lpszClassName = "ResetRun";
    ASSERT_NE(RegisterClass(&wc), 0);
    const HWND top = CreateWindowEx(0, "ResetRun", "", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, 0, 0, instance, nullptr);
    ASSERT_NE(top, 0);
    const HWND child = CreateWindowEx(0, "EDIT", "secret", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, top, 0, instance,
                                      nullptr);
    CreateWindowEx(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 10, 40, 100, 12, top, 0, instance, nullptr);
    SetActiveWindow(top);
    SetFocus(child);
    SetCapture(top);
    CreateCaret(top, 0, 2, 12);
    SetCaretPos(5, 7);
    ShowCaret(top);
    SetTimer(top, 1, 100, nullptr);
    SetWindowsHook(WH_MSGFILTER, ToFarProc(Hook));
    PostMessage(top, RegisterWindowMessage("zarvo.reset.run"), 0, 0);
    PostQuitMessage(3);
    GlobalAlloc(GMEM_MOVEABLE, 64);
    LocalAlloc(LMEM_FIXED, 16);
    MakeProcInstance(ToFarProc(Proc), instance);
    DeleteObject(SelectObject(GetDC(top), CreatePen(PS_SOLID, 1, RGB(1, 2, 3))));
    MessageBeep(0);
    srand(7);
    rand();
    zarvo::kernel::FailEvery(zarvo::kernel::FaultPoint::RegisterWindowMessage);
}

TEST(ResetPlatform, AfterARunTheStateIsThatOfAFreshStart) {
    zarvo::host::InstallHeadless({.width = 640, .height = 480, .startTick = 1000});
    const std::vector<long> fresh = Look();
    ASSERT_NO_FATAL_FAILURE(MakeARun());
    ASSERT_NE(Look(), fresh) << "the run leaves nothing behind to reset";
    zarvo::ResetPlatform();
    EXPECT_EQ(Look(), fresh);
    zarvo::ResetPlatform();
}

}  // namespace
