// The dialog class and DefDlgProc: the dialog procedure first, then the dialog's defaults.
//
// A dialog procedure answers TRUE for a message it handled and FALSE to leave it to the
// defaults. For most messages the window's result is then 0; WM_INITDIALOG (whether to set the
// focus) and WM_CTLCOLOR (the brush) are answered with the procedure's value itself.
#include "user/dialog/dialog.h"
#include "core/reset_steps.h"
#include "user/dialog/system_menu.h"
#include "user/input/focus.h"
#include "user/window/window.h"
#include "win/gdi.h"

namespace zarvo::user {

DialogState& Dialogs() {
    static DialogState state;
    return state;
}

const core::ResetStep kDialogsReset(core::ResetLayer::User, [] { Dialogs() = {}; });

Dialog* FindDialog(HWND handle) {
    if (handle == 0) return nullptr;
    for (auto& dialog : Dialogs().dialogs) {
        if (dialog->handle == handle) return dialog.get();
    }
    return nullptr;
}

HWND ControlOf(HWND dialog, HWND window) {
    for (Window* w = Find(window, false); w != nullptr; w = Find(w->parent, false)) {
        if (w->parent == dialog) return w->handle;
    }
    return 0;
}

HWND DefaultButton(HWND dialog) {
    const auto answer = static_cast<uint32_t>(SendMessage(dialog, DM_GETDEFID, 0, 0));
    if (HIWORD(answer) != DC_HASDEFID) return 0;
    return GetDlgItem(dialog, static_cast<int16_t>(LOWORD(answer)));
}

namespace {

// The control that had the focus when the dialog lost the activation, else the first tab stop.
void RestoreFocus(Dialog& dialog) {
    HWND control = dialog.focusSaved;
    if (control == 0 || ControlOf(dialog.handle, control) == 0 || !IsWindowEnabled(control)) {
        control = GetNextDlgTabItem(dialog.handle, 0, FALSE);
    }
    if (control != 0) {
        SetFocus(control);
    } else if (GetFocus() == 0) {
        SetFocus(dialog.handle);
    }
}

}  // namespace

void SaveFocus(Dialog& dialog) {
    HWND focus = GetFocus();
    if (focus != 0 && ControlOf(dialog.handle, focus) != 0) dialog.focusSaved = focus;
}

namespace {

// Makes id the default button: the button that had the look loses it unless it has the focus,
// and the new one takes it unless another push button has the focus.
void SetDefaultId(HWND handle, WORD id) {
    Dialog* dialog = FindDialog(handle);
    if (dialog == nullptr) return;
    HWND previous = DefaultButton(handle);
    dialog->defId = id;
    HWND focus = ControlOf(handle, GetFocus());
    const LRESULT focusCode = focus != 0 ? SendMessage(focus, WM_GETDLGCODE, 0, 0) : 0;
    const bool focusIsPushButton = (focusCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
    if (previous != 0 && previous != focus && (SendMessage(previous, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) {
        SendMessage(previous, kButtonSetStyle, kPushButtonStyle, TRUE);
    }
    HWND next = GetDlgItem(handle, static_cast<int16_t>(id));
    if (next != 0 && (!focusIsPushButton || focus == next) &&
        (SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON)) {
        SendMessage(next, kButtonSetStyle, kDefPushButtonStyle, TRUE);
    }
}

// The close command: Cancel, unless the system menu's Close is disabled; a disabled Cancel
// button beeps instead.
void Close(HWND handle) {
    HWND cancel = GetDlgItem(handle, IDCANCEL);
    if (cancel != 0 && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return;
    }
    PostMessage(handle, WM_COMMAND, IDCANCEL, MAKELPARAM(cancel, 0));
}

LRESULT Defaults(Dialog& dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND handle = dialog.handle;
    switch (message) {
        case WM_INITDIALOG: return TRUE;
        case WM_ERASEBKGND: {
            RECT client;
            GetClientRect(handle, &client);
            auto brush = static_cast<HBRUSH>(
                SendMessage(handle, WM_CTLCOLOR, wParam, MAKELPARAM(handle, CTLCOLOR_DLG)));
            if (brush == 0) return 0;
            FillRect(wParam, &client, brush);
            return 1;
        }
        case WM_ACTIVATE:
            if (wParam == WA_INACTIVE) {
                SaveFocus(dialog);
            } else {
                RestoreFocus(dialog);
            }
            return 0;
        case WM_SETFOCUS: RestoreFocus(dialog); return 0;
        case WM_SHOWWINDOW:
            if (wParam == FALSE) SaveFocus(dialog);
            return DefWindowProc(handle, message, wParam, lParam);
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_CLOSE) {
                if (!IsCloseDisabled(handle)) Close(handle);
                return 0;
            }
            return DefWindowProc(handle, message, wParam, lParam);
        case WM_CLOSE: Close(handle); return 0;
        case DM_GETDEFID: return dialog.defId != 0 ? static_cast<LRESULT>(MAKELONG(dialog.defId, DC_HASDEFID)) : 0;
        case DM_SETDEFID: SetDefaultId(handle, static_cast<WORD>(wParam)); return TRUE;
        case WM_NEXTDLGCTL: {
            HWND control = 0;
            if (LOWORD(static_cast<uint32_t>(lParam)) != 0) {
                control = ControlOf(handle, wParam);
            } else {
                control = GetNextDlgTabItem(handle, ControlOf(handle, GetFocus()), wParam != 0);
            }
            if (control != 0) FocusControl(handle, control);
            return 0;
        }
        case WM_NCDESTROY: ForgetDialog(handle); return DefWindowProc(handle, message, wParam, lParam);
        default: return DefWindowProc(handle, message, wParam, lParam);
    }
}

}  // namespace

void RegisterDialogClass() {
    WNDCLASS wc = {};
    wc.lpfnWndProc = DefDlgProc;
    wc.hInstance = 0;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kDialogClassName;
    RegisterClass(&wc);
}

}  // namespace zarvo::user

using namespace zarvo::user;

LRESULT DefDlgProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    Dialog* dialog = FindDialog(handle);
    DialogState& state = Dialogs();
    if (dialog == nullptr && message == WM_NCCREATE && state.pending != nullptr && state.pending->handle == 0) {
        state.pending->handle = handle;
        dialog = state.pending;
    }
    if (dialog == nullptr) return DefWindowProc(handle, message, wParam, lParam);
    if (DLGPROC proc = dialog->proc) {
        const BOOL answer = proc(handle, message, wParam, lParam);
        if (message == WM_INITDIALOG) return answer;
        if (answer != 0) return message == WM_CTLCOLOR ? static_cast<LRESULT>(static_cast<WORD>(answer)) : 0;
        dialog = FindDialog(handle);
        if (dialog == nullptr) return 0;
    }
    return Defaults(*dialog, message, wParam, lParam);
}
