// The layer's buttons and statics in a dialog, driven by keys and the pointer through the
// dialog manager: radio buttons checking as the focus moves, Space and mnemonics clicking, the
// default button's frame following the focus among push buttons.
#include "control_fixture.h"
#include "dialog_fixture.h"

namespace user_test {
namespace {

using zarvo::DialogItemTemplate;
using zarvo::DialogTemplate;
using zarvo::host::ScriptedEvent;

constexpr WORD kAlpha = 201, kBeta = 202, kGamma = 203, kShifted = 301;

constexpr DialogItemTemplate kItems[] = {
    {"STATIC", 0xFFFF, SS_LEFT, 4, 4, 60, 8, "Effect:"},
    {"BUTTON", kAlpha, BS_AUTORADIOBUTTON | WS_GROUP, 4, 14, 50, 12, "&Alpha"},
    {"BUTTON", kBeta, BS_AUTORADIOBUTTON, 4, 26, 50, 12, "&Beta"},
    {"BUTTON", kGamma, BS_AUTORADIOBUTTON, 4, 38, 50, 12, "&Gamma"},
    {"BUTTON", kShifted, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 60, 14, 50, 12, "&Shifted"},
    {"BUTTON", IDOK, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 4, 56, 40, 14, "OK"},
    {"BUTTON", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 50, 56, 40, 14, "Cancel"},
};
const DialogTemplate kDialog = {.style = kDialogStyle | DS_ABSALIGN,
                                .x = 10,
                                .y = 10,
                                .cx = 120,
                                .cy = 76,
                                .caption = "Buttons",
                                .fontName = "MS Sans Serif",
                                .pointSize = 8,
                                .items = kItems};

// After a key: the focus, whether it is pushed in, the checked radio button, whether Shifted
// is checked, and which push button has the default frame.
struct State {
    WORD focus;
    bool pushed;
    WORD radio;
    bool shifted;
    WORD defaultButton;
    bool operator==(const State&) const = default;
};
std::ostream& operator<<(std::ostream& out, const State& s) {
    return out << "{focus " << s.focus << (s.pushed ? " pushed" : "") << ", radio " << s.radio << ", shifted "
               << s.shifted << ", default " << s.defaultButton << "}";
}

HWND dialog = 0;
std::vector<State> states;
FARPROC nextHook = nullptr;

State Snapshot() {
    const bool pushed = (SendMessage(GetFocus(), BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
    State s{static_cast<WORD>(GetDlgCtrlID(GetFocus())), pushed, 0, IsDlgButtonChecked(dialog, kShifted) != 0, 0};
    for (WORD id : {kAlpha, kBeta, kGamma}) {
        if (IsDlgButtonChecked(dialog, id) != 0) s.radio = id;
    }
    for (WORD id : {static_cast<WORD>(IDOK), static_cast<WORD>(IDCANCEL)}) {
        HWND button = GetDlgItem(dialog, static_cast<int16_t>(id));
        if ((SendMessage(button, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0) s.defaultButton = id;
    }
    return s;
}

// The state at every key's release, which the message filter sees before anyone.
LRESULT SnapshotAtKeyUp(int16_t code, WPARAM wParam, LPARAM lParam) {
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    const bool keyUp = msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP;
    if (code == MSGF_DIALOGBOX && keyUp && IsWindow(dialog)) states.push_back(Snapshot());
    return DefHookProc(code, wParam, lParam, &nextHook);
}

class ButtonDialogTest : public DialogTest {
protected:
    // Runs the dialog, Beta checked at first, through the script that start gives once the
    // dialog is made; returns its result and the commands it heard.
    int16_t RunScript(std::function<std::vector<ScriptedEvent>()> start, std::vector<WPARAM>& commands) {
        states.clear();
        dialogAnswer = [&](HWND d, UINT message, WPARAM wParam, LPARAM) -> BOOL {
            if (message == WM_INITDIALOG) {
                dialog = d;
                CheckRadioButton(d, kAlpha, kGamma, kBeta);
                host->Script(start());
            }
            if (message == WM_COMMAND) {
                commands.push_back(wParam);
                if (wParam == IDOK || wParam == IDCANCEL) EndDialog(d, static_cast<int16_t>(wParam));
            }
            return message == WM_INITDIALOG;
        };
        nextHook = SetWindowsHook(WH_MSGFILTER, ToFarProc(&SnapshotAtKeyUp));
        const int16_t result = Run(kDialog);
        UnhookWindowsHook(WH_MSGFILTER, ToFarProc(&SnapshotAtKeyUp));
        return result;
    }
};

std::vector<ScriptedEvent> Keys(std::initializer_list<Event> keys) {
    std::vector<ScriptedEvent> script;
    uint32_t tick = 1100;
    for (const Event& key : keys) {
        script.push_back({tick, key});
        script.push_back({tick + 20, {.kind = EventKind::KeyUp, .vk = key.vk, .alt = key.alt}});
        tick += 100;
    }
    return script;
}

Event Down(WPARAM vk, char ch = 0, bool alt = false) {
    return {.kind = EventKind::KeyDown, .vk = vk, .ch = ch, .alt = alt};
}

// A radio group entered at its checked button, Space and mnemonics clicking, and the default
// frame on the focused push button, back on OK when the focus leaves them.
TEST_F(ButtonDialogTest, KeysMoveTheChecksAndTheDefaultFrame) {
    std::vector<WPARAM> commands;
    const int16_t result = RunScript(
        [] {
            return Keys({Down(VK_DOWN), Down(VK_DOWN), Down(VK_TAB), Down(VK_SPACE, ' '), Down(VK_TAB), Down(VK_TAB),
                         Down('S', 's', true), Down('B', 'b', true), Down(VK_RETURN, '\r')});
        },
        commands);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(states, (std::vector<State>{
                          {kGamma, false, kGamma, false, IDOK},  // the arrows check as they go
                          {kAlpha, false, kAlpha, false, IDOK},  // and come round
                          {kShifted, false, kAlpha, false, IDOK},
                          {kShifted, true, kAlpha, false, IDOK},  // Space held: pushed, not yet clicked
                          {IDOK, false, kAlpha, true, IDOK},
                          {IDCANCEL, false, kAlpha, true, IDCANCEL},
                          {kShifted, false, kAlpha, false, IDOK},  // Alt+S clicks Shifted
                          {kBeta, false, kBeta, false, IDOK},      // Alt+B checks Beta as it takes the focus
                      }));
    EXPECT_EQ(commands, (std::vector<WPARAM>{kGamma, kAlpha, kShifted, kShifted, kBeta, IDOK}));
}

// The pointer: a press on Cancel dragged off it and released chooses nothing; a click chooses it.
TEST_F(ButtonDialogTest, ThePointerClicksAButtonOnlyWhenReleasedOverIt) {
    std::vector<WPARAM> commands;
    const int16_t result = RunScript(
        [] {
            RECT cancel;
            GetWindowRect(GetDlgItem(dialog, IDCANCEL), &cancel);
            const int32_t x = (cancel.left + cancel.right) / 2, y = (cancel.top + cancel.bottom) / 2;
            return std::vector<ScriptedEvent>{{1100, Press(x, y)},
                                              {1150, Move(x, y + 40)},
                                              {1200, Release(x, y + 40)},
                                              {1300, Press(x, y)},
                                              {1350, Release(x, y)}};
        },
        commands);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(commands, (std::vector<WPARAM>{IDCANCEL}));
}

}  // namespace
}  // namespace user_test
