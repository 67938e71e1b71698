// The setup dialog's procedure: it shows the saver's settings words in the sliders, value boxes,
// effect buttons and check boxes, and OK writes them all in the saver's write order. Only the
// password option changes a settings word before OK; Cancel writes nothing.
#include "common/setup_dialog.h"

#include "common/save_failure.h"
#include "shell/shell.h"

namespace {

using namespace setup_dialog;

constexpr UINT kRandomEffect = 4;

// Remembered at WM_INITDIALOG.
HWND setPasswordButton = 0;
HWND okButton = 0;

HWND Slider(const SaverSettingsTable& table, HWND dialog, const SliderRow& row) {
    return GetDlgItem(dialog, SliderId(table, row));
}

void InitSetupDialog(const SaverSettingsTable& table, HWND dialog) {
    LoadShellStrings();
    LoadSaverSettings();

    // A stored value outside a row's range goes to the slider as it is (the slider keeps its
    // position within its range) while the box shows the stored number.
    for (const SliderRow& row : table.rows) {
        const HWND slider = Slider(table, dialog, row);
        SetScrollRange(slider, SB_CTL, row.minimum, row.maximum, FALSE);
        SetScrollPos(slider, SB_CTL, static_cast<int16_t>(*row.value), TRUE);
        SetDlgItemInt(dialog, ValueBoxId(table, row), *row.value, FALSE);
    }
    // An effect outside 0..4 leaves every button clear.
    for (size_t effect = 0; effect < std::size(kEffectButtons); ++effect) {
        SendDlgItemMessage(dialog, kEffectButtons[effect], BM_SETCHECK, saverEffect == effect ? 1 : 0, 0);
    }
    SendDlgItemMessage(dialog, kShiftedBox, BM_SETCHECK, static_cast<WPARAM>(saverShifted), 0);
    SendDlgItemMessage(dialog, kProtectedBox, BM_SETCHECK, static_cast<WPARAM>(saverPWProtected), 0);

    setPasswordButton = GetDlgItem(dialog, kSetPasswordButton);
    EnableWindow(setPasswordButton, saverPWProtected != 0);
    okButton = GetDlgItem(dialog, IDOK);
}

// A page moves a slider by one, as a line does; the value follows a dragged thumb only when it
// is released.
void Scroll(const SaverSettingsTable& table, HWND dialog, WPARAM code, LPARAM lParam) {
    const auto slider = static_cast<HWND>(HIWORD(lParam));
    int16_t minimum = 0;
    int16_t maximum = 0;
    GetScrollRange(slider, SB_CTL, &minimum, &maximum);
    int32_t pos = GetScrollPos(slider, SB_CTL);
    switch (code) {
        case SB_LINEUP:
        case SB_PAGEUP: --pos; break;
        case SB_LINEDOWN:
        case SB_PAGEDOWN: ++pos; break;
        case SB_THUMBPOSITION: pos = static_cast<int16_t>(LOWORD(lParam)); break;
        case SB_TOP: pos = minimum; break;
        case SB_BOTTOM: pos = maximum; break;
        default: break;
    }
    if (pos < minimum) pos = minimum;
    if (pos > maximum) pos = maximum;
    SetScrollPos(slider, SB_CTL, static_cast<int16_t>(pos), TRUE);

    for (const SliderRow& row : table.rows) {
        const auto pos = static_cast<UINT>(GetScrollPos(Slider(table, dialog, row), SB_CTL));
        SetDlgItemInt(dialog, ValueBoxId(table, row), pos, FALSE);
    }
}

void AcceptSetupDialog(const SaverSettingsTable& table, HWND dialog) {
    for (const SliderRow& row : table.rows) {
        *row.value = static_cast<UINT>(GetScrollPos(Slider(table, dialog, row), SB_CTL));
    }
    saverPWProtected = IsDlgButtonChecked(dialog, kProtectedBox);
    saverShifted = IsDlgButtonChecked(dialog, kShiftedBox);
    saverEffect = kRandomEffect;
    for (size_t effect = 0; effect < std::size(kEffectButtons); ++effect) {
        if (IsDlgButtonChecked(dialog, kEffectButtons[effect])) saverEffect = static_cast<UINT>(effect);
    }
    // A save that failed is said, and the dialog stays open, so that OK never stands for
    // settings (a password protection among them) that are not in force; Cancel still leaves.
    if (!WriteSettingsTable(table)) {
        ReportSaveFailure(dialog);
        return;
    }
    EndDialog(dialog, 1);
}

void TogglePasswordProtection(HWND dialog) {
    saverPWProtected = saverPWProtected != 0 ? 0 : 1;
    CheckDlgButton(dialog, kProtectedBox, saverPWProtected);
    EnableWindow(setPasswordButton, saverPWProtected != 0);
}

void SetPassword(HWND dialog) {
    FARPROC changePassword = MakeProcInstance(ToFarProc(DLGCHANGEPASSWORD), hInstance);
    if (changePassword == nullptr) return;
    DialogBox(hInstance, MAKEINTRESOURCE(kChangePasswordDialogId), dialog, changePassword);
    FreeProcInstance(changePassword);
    SendMessage(dialog, WM_NEXTDLGCTL, okButton, TRUE);
}

}  // namespace

BOOL SetupDialogProc(const SaverSettingsTable& table, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: InitSetupDialog(table, dialog); return TRUE;
        case WM_HSCROLL: Scroll(table, dialog, wParam, lParam); return FALSE;
        case WM_COMMAND:
            switch (wParam) {
                case IDOK: AcceptSetupDialog(table, dialog); return TRUE;
                case IDCANCEL: EndDialog(dialog, 0); return TRUE;
                case kProtectedBox: TogglePasswordProtection(dialog); return FALSE;
                case kSetPasswordButton: SetPassword(dialog); return FALSE;
                default: return FALSE;
            }
        default: return FALSE;
    }
}
