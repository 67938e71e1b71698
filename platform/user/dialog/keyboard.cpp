// IsDialogMessage: the dialog's keyboard interface, asked of each control through
// WM_GETDLGCODE.
//
// Tab and Shift+Tab move over the tab stops, the arrow keys within a group, Enter chooses the
// default button (or the push button with the focus), Esc chooses Cancel, and Alt with a
// control's underlined letter (the letter alone when the focus is on a button) chooses that
// control. A control that wants a key (an edit its arrows and characters) keeps it.
#include <cctype>
#include <string>

#include "user/dialog/dialog.h"
#include "user/window/window.h"

namespace {

using namespace zarvo::user;

constexpr LRESULT kPushButtonCodes = DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON;
constexpr LRESULT kButtonCodes = DLGC_BUTTON | kPushButtonCodes | DLGC_RADIOBUTTON;

bool ShiftDown() { return GetKeyState(static_cast<int16_t>(VK_SHIFT)) < 0; }

// The letter that "&" marks in text, 0 when there is none ("&&" is a plain "&").
char Mnemonic(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
        ++i;
    }
    return 0;
}

void Command(HWND dialog, WORD id, HWND control) {
    SendMessage(dialog, WM_COMMAND, id, MAKELPARAM(control, 0));  // BN_CLICKED
}

// A click on a button, as the pointer would make it: a push button's command, a check box's
// or radio button's change.
void Click(HWND control) {
    RECT client;
    GetClientRect(control, &client);
    const LPARAM middle = MAKELPARAM(client.right / 2, client.bottom / 2);
    SendMessage(control, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    SendMessage(control, WM_LBUTTONUP, 0, middle);
}

// Moves the focus to a button and clicks it. An automatic radio button checks itself as it takes
// the focus: that was its click.
void Choose(HWND dialog, HWND button, LRESULT code) {
    const bool radio = (code & DLGC_RADIOBUTTON) != 0;
    const bool wasChecked = radio && SendMessage(button, BM_GETCHECK, 0, 0) != 0;
    FocusControl(dialog, button);
    if (Find(button, false) == nullptr) return;
    const bool checkedByFocus = radio && !wasChecked && SendMessage(button, BM_GETCHECK, 0, 0) != 0;
    if (!checkedByFocus) Click(button);
}

void Enter(HWND dialog, HWND focus, LRESULT code) {
    if ((code & kPushButtonCodes) != 0 && IsWindowEnabled(focus)) {
        Command(dialog, static_cast<WORD>(GetDlgCtrlID(focus)), focus);
        return;
    }
    const auto answer = static_cast<uint32_t>(SendMessage(dialog, DM_GETDEFID, 0, 0));
    if (HIWORD(answer) != DC_HASDEFID) {
        Command(dialog, IDOK, GetDlgItem(dialog, IDOK));
        return;
    }
    HWND button = GetDlgItem(dialog, static_cast<int16_t>(LOWORD(answer)));
    if (button != 0 && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return;
    }
    Command(dialog, LOWORD(answer), button);
}

void Escape(HWND dialog) {
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    if (cancel != 0 && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return;
    }
    Command(dialog, IDCANCEL, cancel);
}

// The control whose text marks letter, searched from the one after the focus onwards; a
// static text hands over to the control after it. false when none does.
bool ChooseByMnemonic(HWND dialog, HWND focus, char letter) {
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    Window* window = Find(dialog, false);
    if (window == nullptr || letter == 0) return false;
    const std::vector<HWND> items(window->children.rbegin(), window->children.rend());
    size_t from = items.size() - 1;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i] == focus) from = i;
    }
    for (size_t step = 1; step <= items.size(); ++step) {
        HWND item = items[(from + step) % items.size()];
        Window* control = Find(item, false);
        if (control == nullptr || (control->style & (WS_VISIBLE | WS_DISABLED)) != WS_VISIBLE) continue;
        if (Mnemonic(control->text) != letter) continue;
        const LRESULT code = SendMessage(item, WM_GETDLGCODE, 0, 0);
        if ((code & DLGC_STATIC) != 0) {
            // The label's control: the next one that can take the focus.
            for (size_t next = 1; next < items.size(); ++next) {
                HWND target = items[(from + step + next) % items.size()];
                if (!IsWindowVisible(target) || !IsWindowEnabled(target)) continue;
                if ((SendMessage(target, WM_GETDLGCODE, 0, 0) & DLGC_STATIC) != 0) continue;
                FocusControl(dialog, target);
                return true;
            }
            return true;
        }
        if ((code & kButtonCodes) != 0) {
            Choose(dialog, item, code);
        } else {
            FocusControl(dialog, item);
        }
        return true;
    }
    return false;
}

// The keys the dialog takes from the control with the focus; false leaves them to it.
bool KeyDown(HWND dialog, HWND focus, LRESULT code, WPARAM key) {
    if ((code & DLGC_WANTALLKEYS) != 0) return false;
    switch (key) {
        case VK_TAB: {
            if ((code & DLGC_WANTTAB) != 0) return false;
            HWND next = GetNextDlgTabItem(dialog, focus, ShiftDown());
            if (next != 0) FocusControl(dialog, FocusFromTab(dialog, next));
            return true;
        }
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            if ((code & DLGC_WANTARROWS) != 0 || focus == 0) return false;
            HWND next = GetNextDlgGroupItem(dialog, focus, key == VK_LEFT || key == VK_UP);
            if (next == 0 || next == focus) return true;
            // A radio button that the arrows reach is chosen, as a click would.
            const LRESULT nextCode = SendMessage(next, WM_GETDLGCODE, 0, 0);
            if ((nextCode & DLGC_RADIOBUTTON) != 0) {
                Choose(dialog, next, nextCode);
            } else {
                FocusControl(dialog, next);
            }
            return true;
        }
        case VK_RETURN: Enter(dialog, focus, code); return true;
        case VK_ESCAPE: Escape(dialog); return true;
        default: return false;
    }
}

}  // namespace

BOOL IsDialogMessage(HWND dialog, LPMSG msg) {
    if (msg == nullptr || FindDialog(dialog) == nullptr) return FALSE;
    if (msg->hwnd != dialog && ControlOf(dialog, msg->hwnd) == 0) return FALSE;
    HWND focus = ControlOf(dialog, GetFocus());
    const bool key = msg->message == WM_KEYDOWN || msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
    const LRESULT code = key && focus != 0
                             ? SendMessage(focus, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg))
                             : 0;
    bool taken = false;
    switch (msg->message) {
        case WM_KEYDOWN: taken = KeyDown(dialog, focus, code, msg->wParam); break;
        case WM_CHAR:
            // A letter alone chooses by mnemonic while the focus is on a button.
            if ((code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) == 0 && (focus == 0 || (code & kButtonCodes) != 0)) {
                taken = ChooseByMnemonic(dialog, focus, static_cast<char>(msg->wParam));
            }
            break;
        case WM_SYSCHAR:
            if (msg->wParam == ' ') break;  // Alt+Space: the system menu, through DefWindowProc
            taken = ChooseByMnemonic(dialog, focus, static_cast<char>(msg->wParam));
            if (!taken) {
                MessageBeep(0);
                taken = true;
            }
            break;
        default: break;
    }
    if (taken) return TRUE;
    const HWND before = GetFocus();
    TranslateMessage(msg);
    DispatchMessage(msg);
    if (FindDialog(dialog) != nullptr && GetFocus() != before) FocusChanged(dialog);
    return TRUE;
}
