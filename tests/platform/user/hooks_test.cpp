// The WH_MSGFILTER chain: newest hook first, DefHookProc passes on, a consumed message stops.
#include "user_fixture.h"

namespace user_test {
namespace {

using Hooks = UserTest;

// Both hooks log here, 1 for FirstHook and 2 for SecondHook, in the order they ran. It outlives a
// test, so both tests clear it before they start.
std::vector<int> calls;
// The hook to go on to, as SetWindowsHook returned it. DefHookProc gets its address, so the
// variable has to stay alive while FirstHook is installed.
FARPROC firstNext = nullptr;
FARPROC secondNext = nullptr;

LRESULT FirstHook(int16_t code, WPARAM wParam, LPARAM lParam) {
    calls.push_back(1);
    return DefHookProc(code, wParam, lParam, &firstNext);
}

// Consumes WM_KEYDOWN of F1 in dialogs; passes everything else on.
LRESULT SecondHook(int16_t code, WPARAM wParam, LPARAM lParam) {
    calls.push_back(2);
    auto* msg = reinterpret_cast<MSG*>(lParam);
    if (code == MSGF_DIALOGBOX && msg->message == WM_KEYDOWN && msg->wParam == VK_F1) return 1;
    return DefHookProc(code, wParam, lParam, &secondNext);
}

TEST_F(Hooks, TheChainRunsNewestFirstUntilAHookConsumes) {
    calls.clear();
    firstNext = SetWindowsHook(WH_MSGFILTER, ToFarProc(&FirstHook));
    secondNext = SetWindowsHook(WH_MSGFILTER, ToFarProc(&SecondHook));
    // Installed first, FirstHook has nothing after it; SecondHook gets it as its next, which gives
    // the order 2, 1 below.
    EXPECT_EQ(firstNext, nullptr);
    EXPECT_EQ(secondNext, ToFarProc(&FirstHook));

    MSG f1 = {0, WM_KEYDOWN, VK_F1, 0, 0, {}};
    MSG other = {0, WM_KEYDOWN, 'A', 0, 0, {}};
    EXPECT_TRUE(CallMsgFilter(&f1, MSGF_DIALOGBOX));
    EXPECT_EQ(calls, (std::vector<int>{2}));
    calls.clear();
    EXPECT_FALSE(CallMsgFilter(&other, MSGF_DIALOGBOX));
    EXPECT_EQ(calls, (std::vector<int>{2, 1}));

    // Unhooked, the first hook no longer runs, also through the second's DefHookProc.
    calls.clear();
    EXPECT_TRUE(UnhookWindowsHook(WH_MSGFILTER, ToFarProc(&FirstHook)));
    // The message is 'A' and not F1: SecondHook would consume F1, and the run could not show
    // whether FirstHook still follows.
    EXPECT_FALSE(CallMsgFilter(&other, MSGF_DIALOGBOX));
    EXPECT_EQ(calls, (std::vector<int>{2}));
    EXPECT_FALSE(UnhookWindowsHook(WH_MSGFILTER, ToFarProc(&FirstHook)));
    EXPECT_TRUE(UnhookWindowsHook(WH_MSGFILTER, ToFarProc(&SecondHook)));
    EXPECT_FALSE(CallMsgFilter(&f1, MSGF_DIALOGBOX));
}

TEST_F(Hooks, AProcedureInstanceWorksAsAHook) {
    calls.clear();
    FARPROC instanceOfHook = MakeProcInstance(ToFarProc(&SecondHook), instance);
    secondNext = SetWindowsHook(WH_MSGFILTER, instanceOfHook);
    MSG f1 = {0, WM_KEYDOWN, VK_F1, 0, 0, {}};
    EXPECT_TRUE(CallMsgFilter(&f1, MSGF_DIALOGBOX));
    // The chain holds the instance's address, not SecondHook's own, so that address unhooks it,
    // and it is freed only after that.
    EXPECT_TRUE(UnhookWindowsHook(WH_MSGFILTER, instanceOfHook));
    FreeProcInstance(instanceOfHook);
}

}  // namespace
}  // namespace user_test
