// The password dialogs: the prompt that a protected saver shows before it closes, the notice
// after a wrong entry, and the change-password dialog of the setup dialog. Typed passwords live
// only in local buffers and are compared in their encoded form; none is ever written anywhere
// but the profile file, and only encoded.
#include "shell/shell.h"
#include "zarvo/secrets.h"

int16_t noticeShown = 0;
int16_t noticeEnded = 0;
BOOL helpShown = 0;
char storedPassword[kStoredPasswordSize] = "";
ChangePasswordControls changePasswordControls = {};

namespace {

constexpr int16_t kPasswordSize = kPasswordBufferSize;
constexpr WPARAM kPasswordLimit = 20;

// Controls of the prompt and the notice.
constexpr int16_t kIconId = 108;
constexpr int16_t kPromptEditId = 107;

// Controls of the change-password dialog.
constexpr int16_t kOldLabelId = 100;
constexpr int16_t kNewLabelId = 101;
constexpr int16_t kRetypeLabelId = 102;
constexpr int16_t kOldEditId = 104;
constexpr int16_t kNewEditId = 105;
constexpr int16_t kRetypeEditId = 106;
constexpr int16_t kHelpButtonId = 109;

constexpr int16_t kMessageBoxTextSize = 255;

// A password as typed into an edit control, wiped when it goes.
struct TypedPassword {
    char text[kPasswordSize] = {};
    TypedPassword(HWND dialog, int16_t id) { GetDlgItemText(dialog, id, text, kPasswordSize); }
    ~TypedPassword() { zarvo::WipeSecret(text, sizeof text); }
    TypedPassword(const TypedPassword&) = delete;
    TypedPassword& operator=(const TypedPassword&) = delete;
};

// The window-switching commands that a dialog holding the activation refuses.
bool IsWindowSwitch(WPARAM command) { return command == SC_NEXTWINDOW || command == SC_PREVWINDOW; }

void CentreOnScreen(HWND dialog) {
    RECT r;
    GetWindowRect(dialog, &r);
    const auto left = static_cast<int16_t>(GetSystemMetrics(SM_CXSCREEN) / 2 + (r.left - r.right) / 2);
    const auto top = static_cast<int16_t>(GetSystemMetrics(SM_CYSCREEN) / 2 + (r.top - r.bottom) / 2);
    MoveWindow(dialog, left, top, static_cast<int16_t>(r.right - r.left), static_cast<int16_t>(r.bottom - r.top),
               FALSE);
}

// --- The prompt -------------------------------------------------------------------------------

void InitPrompt(HWND dialog) {
    SendDlgItemMessage(dialog, kIconId, STM_SETICON, LoadIcon(0, IDI_EXCLAMATION), 0);
    SetWindowText(dialog, passwordCaption);
    CentreOnScreen(dialog);
    PostMessage(GetDlgItem(dialog, kPromptEditId), EM_LIMITTEXT, kPasswordLimit, 0);
    ShowWindow(dialog, SW_SHOWNORMAL);
    EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_GRAYED | MF_DISABLED);
}

BOOL AcceptPrompt(HWND dialog) {
    char stored[kStoredPasswordSize];
    ReadStoredPassword(stored);
    if (PasswordMatches(stored, TypedPassword(dialog, kPromptEditId).text)) {
        EndDialog(dialog, 1);
        return TRUE;
    }

    noticeShown = 1;
    FARPROC notice = MakeProcInstance(ToFarProc(DLGINVALIDPASSWORD), hInstance);
    if (notice != nullptr) {
        DialogBox(hInstance, MAKEINTRESOURCE(kInvalidPasswordDialogId), dialog, notice);
        FreeProcInstance(notice);
    }
    noticeShown = 0;
    GetSystemMenu(dialog, TRUE);
    EndDialog(dialog, 0);
    return FALSE;
}

// --- The change-password dialog -----------------------------------------------------------------

void EnableNewAndRetype(BOOL enable) {
    EnableWindow(changePasswordControls.newEdit, enable);
    EnableWindow(changePasswordControls.newLabel, enable);
    EnableWindow(changePasswordControls.retypeEdit, enable);
    EnableWindow(changePasswordControls.retypeLabel, enable);
}

void InitChangePassword(HWND dialog) {
    ChangePasswordControls& c = changePasswordControls;
    c.oldEdit = GetDlgItem(dialog, kOldEditId);
    c.newEdit = GetDlgItem(dialog, kNewEditId);
    c.retypeEdit = GetDlgItem(dialog, kRetypeEditId);
    c.okButton = GetDlgItem(dialog, IDOK);
    c.oldLabel = GetDlgItem(dialog, kOldLabelId);
    c.newLabel = GetDlgItem(dialog, kNewLabelId);
    c.retypeLabel = GetDlgItem(dialog, kRetypeLabelId);
    PostMessage(c.oldEdit, EM_LIMITTEXT, kPasswordLimit, 0);
    PostMessage(c.newEdit, EM_LIMITTEXT, kPasswordLimit, 0);
    PostMessage(c.retypeEdit, EM_LIMITTEXT, kPasswordLimit, 0);

    ReadStoredPassword(storedPassword);
    if (storedPassword[0] != '\0') {
        // The old password must be typed before a new one can be.
        EnableNewAndRetype(FALSE);
        SetFocus(c.oldEdit);
    } else {
        EnableWindow(c.oldEdit, FALSE);
        EnableWindow(c.oldLabel, FALSE);
        SendMessage(dialog, DM_SETDEFID, IDCANCEL, 0);
        EnableWindow(c.okButton, FALSE);
        SetFocus(c.newEdit);
    }
}

void OldEditChanged(HWND dialog) {
    const TypedPassword old(dialog, kOldEditId);
    EnableNewAndRetype(old.text[0] != '\0');
}

void NewEditChanged(HWND dialog) {
    const TypedPassword entry(dialog, kNewEditId);
    if (storedPassword[0] != '\0') {
        EnableWindow(changePasswordControls.okButton, TRUE);
        return;
    }
    // With no password yet, OK becomes the default only once there is something to set.
    const BOOL hasText = entry.text[0] != '\0';
    SendMessage(dialog, DM_SETDEFID, hasText ? IDOK : IDCANCEL, 0);
    EnableWindow(changePasswordControls.okButton, hasText);
}

void QuitHelpIfShown(HWND dialog) {
    if (helpShown) WinHelp(dialog, helpFileName, HELP_QUIT, 0);
}

void RequestHelp(HWND dialog) {
    helpShown = WinHelp(dialog, helpFileName, HELP_CONTEXT, kPasswordHelpContext);
    if (!helpShown) MessageBox(dialog, noHelpMemoryText, passwordCaption, MB_OK);
}

BOOL AcceptChangePassword(HWND dialog) {
    const ChangePasswordControls& c = changePasswordControls;
    const TypedPassword old(dialog, kOldEditId);
    const TypedPassword entry(dialog, kNewEditId);
    const TypedPassword retype(dialog, kRetypeEditId);

    if (storedPassword[0] != '\0' && !PasswordMatches(storedPassword, old.text)) {
        MessageBox(dialog, wrongOldText, changeCaption, MB_ICONHAND | MB_OK);
        SetWindowText(c.newEdit, "");
        SetWindowText(c.retypeEdit, "");
        SetWindowText(c.oldEdit, "");
        SetFocus(c.oldEdit);
        return FALSE;
    }
    if (lstrcmpi(entry.text, retype.text) != 0) {
        MessageBox(dialog, mismatchText, changeCaption, MB_ICONHAND | MB_OK);
        SetWindowText(c.newEdit, "");
        SetWindowText(c.retypeEdit, "");
        SetFocus(c.newEdit);
        return FALSE;
    }

    // The dialog ends only once the new password is stored: a write that fails is said so and
    // leaves the dialog open, since the old password is still the one in effect.
    if (!StorePassword(entry.text)) {
        char text[kMessageBoxTextSize];
        LoadString(hInstance, kWriteFailedTextId, text, kMessageBoxTextSize);
        MessageBox(dialog, text, changeCaption, MB_ICONHAND | MB_OK);
        return FALSE;
    }
    EndDialog(dialog, 1);
    QuitHelpIfShown(dialog);
    return TRUE;
}

}  // namespace

BOOL DLGGETPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
        case WM_INITDIALOG: InitPrompt(dialog); return TRUE;
        case WM_COMMAND:
            if (wParam == IDOK) return AcceptPrompt(dialog);
            if (wParam == IDCANCEL) {
                GetSystemMenu(dialog, TRUE);
                EndDialog(dialog, 0);
            }
            return FALSE;
        case WM_ACTIVATE:
        case WM_ACTIVATEAPP:
        case WM_NCACTIVATE:
            // The prompt keeps the activation, except to its own notice.
            return wParam == 0 && !noticeShown;
        case WM_SYSCOMMAND:
            if (IsWindowSwitch(wParam)) return noticeShown ? FALSE : static_cast<BOOL>(dialog);
            if (wParam == SC_CLOSE || wParam == SC_TASKLIST || wParam == SC_HOTKEY) return TRUE;
            return FALSE;
        default: return FALSE;
    }
}

BOOL DLGINVALIDPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
        case WM_INITDIALOG:
            noticeEnded = 0;
            SendDlgItemMessage(dialog, kIconId, STM_SETICON, LoadIcon(0, IDI_HAND), 0);
            ShowWindow(dialog, SW_SHOWNORMAL);
            SetWindowText(dialog, passwordCaption);
            return TRUE;
        case WM_COMMAND:
            noticeEnded = 1;
            EndDialog(dialog, 1);
            return TRUE;
        case WM_NCACTIVATE: return wParam == 0 && !noticeEnded;
        case WM_SYSCOMMAND:
            if (IsWindowSwitch(wParam)) return static_cast<BOOL>(dialog);
            if (wParam == SC_TASKLIST || wParam == SC_HOTKEY) return TRUE;
            // SC_CLOSE goes on to the dialog manager, which turns it into Cancel.
            return FALSE;
        default: return FALSE;
    }
}

BOOL DLGCHANGEPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    if (message == WM_INITDIALOG) {
        InitChangePassword(dialog);
        return FALSE;  // the focus has been set
    }
    // F1 anywhere in the dialog, turned into helpMessage by the help hook. Without a registered
    // message there is no hook, and message 0 must not count as a help request.
    if (helpMessage != 0 && message == helpMessage) {
        RequestHelp(dialog);
        return FALSE;
    }
    if (message != WM_COMMAND) return FALSE;

    // Each edit is handled on every notification it sends.
    switch (wParam) {
        case kOldEditId: OldEditChanged(dialog); return FALSE;
        case kNewEditId: NewEditChanged(dialog); return FALSE;
        case IDOK: return AcceptChangePassword(dialog);
        case IDCANCEL:
            EndDialog(dialog, 0);
            QuitHelpIfShown(dialog);
            return FALSE;
        case kHelpButtonId: RequestHelp(dialog); return FALSE;
        default: return FALSE;
    }
}
