// The dialog's keyboard interface on one small dialog: Tab order with groups and disabled
// controls, arrows in a radio group, Enter with and without a default button, Esc with Cancel
// disabled, mnemonics with Alt and alone on a button, and the default button's look following
// the focus. Keys come from the host; after each key the state is read at its WM_KEYUP, which
// the message filter sees first.
#include "dialog_fixture.h"

#include "core/layer.h"

namespace user_test {
namespace {

using zarvo::DialogItemTemplate;
using zarvo::DialogTemplate;
using zarvo::host::Event;
using zarvo::host::EventKind;
using zarvo::host::ScriptedEvent;

// Each entry of kCases is a run of keys played into one modal dialog made from kItems, and the
// test compares the outcome with what the entry lists. The test body turns the keys into timed
// host events, installs SnapshotAtKeyUp as message filter and then runs the dialog, whose
// procedure records the WM_COMMANDs. The hook and the body share states and keysDialog: states is
// emptied before a run, and keysDialog is set in WM_INITDIALOG, before the loop hands out a key.
// The procedure ends the dialog only on IDOK or IDCANCEL, so the last key of an entry must lead to
// one of them.
constexpr WORD kLabel = 100, kEdit = 101, kAlpha = 201, kBeta = 202, kGamma = 203, kShifted = 301, kHelp = 109;

// The order matters: it is the tab order, and a group runs from one WS_GROUP to the next, so
// Alpha, Beta and Gamma are one group. The label must stay directly before the edit for Alt+N to
// reach the edit.
constexpr DialogItemTemplate kItems[] = {
    {"TestLabel", kLabel, WS_GROUP, 4, 4, 40, 10, "&Name:"},
    {"TestEdit", kEdit, WS_TABSTOP | WS_BORDER, 48, 4, 60, 12, ""},
    {"TestButton", kAlpha, kAutoRadio | WS_GROUP | WS_TABSTOP, 4, 20, 40, 12, "&Alpha"},
    {"TestButton", kBeta, kAutoRadio, 4, 32, 40, 12, "&Beta"},
    {"TestButton", kGamma, kAutoRadio, 4, 44, 40, 12, "Gamma"},
    {"TestButton", kShifted, kAutoCheck | WS_GROUP | WS_TABSTOP, 60, 20, 40, 12, "&Shifted"},
    {"TestButton", IDOK, kDefPush | WS_GROUP | WS_TABSTOP, 4, 60, 40, 14, "OK"},
    {"TestButton", IDCANCEL, kPush | WS_TABSTOP, 50, 60, 40, 14, "Cancel"},
    {"TestButton", kHelp, kPush | WS_TABSTOP, 96, 60, 40, 14, "&Help"},
};
const DialogTemplate kKeys = {.style = kDialogStyle,
                              .x = 10,
                              .y = 10,
                              .cx = 150,
                              .cy = 80,
                              .caption = "Keys",
                              .fontName = "MS Sans Serif",
                              .pointSize = 8,
                              .items = kItems};

// A key as the user presses and releases it.
struct Key {
    WPARAM vk;
    // Goes on the key-down event only; 0 for keys that type nothing here, such as Tab and the
    // arrows.
    char ch = 0;
    bool shift = false;
    bool alt = false;
};
const Key kTab{VK_TAB}, kBackTab{VK_TAB, 0, true}, kDown{VK_DOWN}, kUp{VK_UP}, kEnter{VK_RETURN, '\r'},
    kEsc{VK_ESCAPE, 0x1B};
// The virtual key is the capital's code: 'b' gives 98 - 97 + 65 = 66, which is 'B', while ch stays
// 'b'. Only lower-case letters map correctly.
Key Alt(char letter) { return {static_cast<WPARAM>(letter - 'a' + 'A'), letter, false, true}; }
Key Letter(char letter) { return {static_cast<WPARAM>(letter - 'a' + 'A'), letter}; }

// What the dialog looks like after a key: the focus, the checked radio button, the push button
// with the default look, and whether Shifted is checked.
struct State {
    WORD focus;
    // 0 while none of the three is checked, as in a case that never leaves the edit.
    WORD radio;
    WORD defaultLook;
    bool shifted = false;
    bool operator==(const State&) const = default;
};
// GoogleTest prints a State through this operator, so a failed comparison of states shows the ids.
std::ostream& operator<<(std::ostream& out, const State& s) {
    return out << "{focus " << s.focus << ", radio " << s.radio << ", default " << s.defaultLook << ", shifted "
               << s.shifted << "}";
}

// An entry has one state fewer than it has keys, so one whose only key is Enter has an empty
// states list.
struct KeysCase {
    const char* name;
    std::function<void(HWND)> setUp;  // in WM_INITDIALOG
    std::vector<Key> keys;
    std::vector<State> states;  // after each key but the last, which ends the dialog
    int16_t result;
    std::vector<WPARAM> commands;  // the dialog's WM_COMMANDs, in order
    size_t beeps = 0;
};

// An automatic radio button that gets the focus unchecked is clicked, so the first Tab already
// adds kAlpha to commands; one already checked, like kBeta in the group case, adds nothing. The
// default look sits on the push button with the focus and goes back to IDOK when the focus is
// elsewhere. Alt+Z matches no mnemonic, hence the one beep of its case.
const std::vector<KeysCase> kCases = {
    {"Tab visits the tab stops in order and comes round; a group is entered at its first",
     nullptr,
     {kTab, kTab, kTab, kTab, kTab, kTab, kEsc},
     {{kAlpha, kAlpha, IDOK},
      {kShifted, kAlpha, IDOK},
      {IDOK, kAlpha, IDOK},
      {IDCANCEL, kAlpha, IDCANCEL},
      {kHelp, kAlpha, kHelp},
      {kEdit, kAlpha, IDOK}},
     IDCANCEL,
     {kAlpha, IDCANCEL}},
    {"Shift+Tab goes back",
     nullptr,
     {kBackTab, kBackTab, kEsc},
     {{kHelp, 0, kHelp}, {IDCANCEL, 0, IDCANCEL}},
     IDCANCEL,
     {IDCANCEL}},
    {"a disabled control is passed over",
     [](HWND dialog) { EnableWindow(GetDlgItem(dialog, kShifted), FALSE); },
     {kTab, kTab, kEsc},
     {{kAlpha, kAlpha, IDOK}, {IDOK, kAlpha, IDOK}},
     IDCANCEL,
     {kAlpha, IDCANCEL}},
    {"Tab into a group lands on its checked radio button",
     [](HWND dialog) { CheckRadioButton(dialog, kAlpha, kGamma, kBeta); },
     {kTab, kEsc},
     {{kBeta, kBeta, IDOK}},
     IDCANCEL,
     {IDCANCEL}},
    {"arrows move within the group, checking as they go, and come round",
     nullptr,
     {kTab, kDown, kDown, kDown, kUp, kEsc},
     {{kAlpha, kAlpha, IDOK},
      {kBeta, kBeta, IDOK},
      {kGamma, kGamma, IDOK},
      {kAlpha, kAlpha, IDOK},
      {kGamma, kGamma, IDOK}},
     IDCANCEL,
     {kAlpha, kBeta, kGamma, kAlpha, kGamma, IDCANCEL}},
    {"arrows pass over a disabled radio button",
     [](HWND dialog) { EnableWindow(GetDlgItem(dialog, kGamma), FALSE); },
     {kTab, kDown, kDown, kEsc},
     {{kAlpha, kAlpha, IDOK}, {kBeta, kBeta, IDOK}, {kAlpha, kAlpha, IDOK}},
     IDCANCEL,
     {kAlpha, kBeta, kAlpha, IDCANCEL}},
    {"arrows stay in the edit, which wants them", nullptr, {kDown, kEsc}, {{kEdit, 0, IDOK}}, IDCANCEL, {IDCANCEL}},
    {"Enter chooses the default button", nullptr, {kEnter}, {}, IDOK, {IDOK}},
    {"Enter chooses the push button that has the focus",
     nullptr,
     {kBackTab, kEnter, kEsc},
     {{kHelp, 0, kHelp}, {kHelp, 0, kHelp}},
     IDCANCEL,
     {kHelp, IDCANCEL}},
    {"Enter chooses the default button that DM_SETDEFID made",
     [](HWND dialog) { SendMessage(dialog, DM_SETDEFID, IDCANCEL, 0); },
     {kEnter},
     {},
     IDCANCEL,
     {IDCANCEL}},
    {"Enter without a default button is OK",
     [](HWND dialog) { SendMessage(dialog, DM_SETDEFID, 0, 0); },
     {kEnter},
     {},
     IDOK,
     {IDOK}},
    {"Enter on a disabled default button beeps",
     [](HWND dialog) { EnableWindow(GetDlgItem(dialog, IDOK), FALSE); },
     {kEnter, kEsc},
     {{kEdit, 0, IDOK}},
     IDCANCEL,
     {IDCANCEL},
     1},
    {"Esc with Cancel disabled beeps and does nothing",
     [](HWND dialog) { EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE); },
     {kEsc, kEnter},
     {{kEdit, 0, IDOK}},
     IDOK,
     {IDOK},
     1},
    {"Alt and an underlined letter choose the control; a label's goes to the control after it",
     nullptr,
     {Alt('b'), Alt('s'), Alt('n'), Alt('h'), Alt('z'), kEsc},
     {{kBeta, kBeta, IDOK},
      {kShifted, kBeta, IDOK, true},
      {kEdit, kBeta, IDOK, true},
      {kHelp, kBeta, kHelp, true},
      {kHelp, kBeta, kHelp, true}},
     IDCANCEL,
     {kBeta, kShifted, kHelp, IDCANCEL},
     1},
    {"a letter alone chooses while the focus is on a button, and is typed in the edit",
     nullptr,
     {Letter('s'), kTab, Letter('s'), kEsc},
     {{kEdit, 0, IDOK}, {kAlpha, kAlpha, IDOK}, {kShifted, kAlpha, IDOK, true}},
     IDCANCEL,
     {kAlpha, kShifted, IDCANCEL}},
};

// GoogleTest finds this by argument lookup and shows the case's name as the parameter.
void PrintTo(const KeysCase& c, std::ostream* out) { *out << c.name; }

class DialogKeys : public DialogTest, public ::testing::WithParamInterface<KeysCase> {};

// Filled by the hook, which is a plain function and cannot capture the test's locals.
std::vector<State> states;
FARPROC nextHook = nullptr;
// Keeps its value after the dialog is gone, so the hook asks IsWindow before using it.
HWND keysDialog = 0;

WORD IdOf(HWND control) { return static_cast<WORD>(GetDlgCtrlID(control)); }

State Snapshot(HWND dialog) {
    State s{IdOf(GetFocus()), 0, 0, IsDlgButtonChecked(dialog, kShifted) != 0};
    for (WORD id : {kAlpha, kBeta, kGamma}) {
        if (IsDlgButtonChecked(dialog, id) != 0) s.radio = id;
    }
    // The casts give the braced list the single element type that the loop has to deduce.
    for (WORD id : {static_cast<WORD>(IDOK), static_cast<WORD>(IDCANCEL), kHelp}) {
        if (Kind(GetDlgItem(dialog, static_cast<int16_t>(id))) == kDefPush) s.defaultLook = id;
    }
    return s;
}

// Shift's own release is left out, so Shift+Tab adds one state and not two. A key released with
// Alt down comes as WM_SYSKEYUP, so both kinds count.
LRESULT SnapshotAtKeyUp(int16_t code, WPARAM wParam, LPARAM lParam) {
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    const bool keyUp = msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP;
    if (code == MSGF_DIALOGBOX && keyUp && msg->wParam != VK_SHIFT && IsWindow(keysDialog)) {
        states.push_back(Snapshot(keysDialog));
    }
    // The hook only looks: it returns the chain's answer, since a non-zero result of its own would
    // keep the message from the dialog.
    return DefHookProc(code, wParam, lParam, &nextHook);
}

TEST_P(DialogKeys, StateAfterEachKey) {
    const KeysCase& c = GetParam();
    std::vector<ScriptedEvent> script;
    // Keys go down 100 apart and up 20 later: the third is pressed at 1300 and released at 1320.
    uint32_t tick = 1100;
    for (const Key& key : c.keys) {
        // Shift must enclose the key. For kBackTab the script is Shift down and Tab down at 1100,
        // then Tab up and Shift up at 1120, in that order.
        if (key.shift) script.push_back({tick, {.kind = EventKind::KeyDown, .vk = VK_SHIFT}});
        script.push_back({tick, {.kind = EventKind::KeyDown, .vk = key.vk, .ch = key.ch, .alt = key.alt}});
        script.push_back({tick + 20, {.kind = EventKind::KeyUp, .vk = key.vk, .alt = key.alt}});
        if (key.shift) script.push_back({tick + 20, {.kind = EventKind::KeyUp, .vk = VK_SHIFT}});
        tick += 100;
    }
    // The whole script is handed over first, because Run does not return until the dialog has
    // ended.
    host->Script(script);
    states.clear();
    std::vector<WPARAM> commands;
    dialogAnswer = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> BOOL {
        if (message == WM_INITDIALOG) {
            keysDialog = dialog;
            if (c.setUp) c.setUp(dialog);
        }
        if (message == WM_COMMAND) {
            commands.push_back(wParam);
            // Commands of other controls are recorded but leave the dialog open, so Enter on kHelp
            // can be followed by more keys.
            if (wParam == IDOK || wParam == IDCANCEL) EndDialog(dialog, static_cast<int16_t>(wParam));
        }
        // TRUE for WM_INITDIALOG lets the dialog manager place the first focus, which puts it on
        // the edit; FALSE elsewhere leaves the message to the defaults.
        return message == WM_INITDIALOG;
    };
    nextHook = SetWindowsHook(WH_MSGFILTER, ToFarProc(&SnapshotAtKeyUp));
    EXPECT_EQ(Run(kKeys), c.result);
    UnhookWindowsHook(WH_MSGFILTER, ToFarProc(&SnapshotAtKeyUp));
    EXPECT_EQ(states, c.states);
    EXPECT_EQ(commands, c.commands);
    EXPECT_EQ(zarvo::user::MessageBeeps().size(), c.beeps);
}

// GoogleTest takes only letters, digits and underscores in these names, so the rest is dropped,
// and the index keeps shortened names distinct: "Enter chooses the default button" becomes
// Enterchoosesthedefaultbutton7.
INSTANTIATE_TEST_SUITE_P(Keys, DialogKeys, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p != '\0' && name.size() < 60; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    }
    return name + std::to_string(info.index);
});

}  // namespace
}  // namespace user_test
