// Small stand-ins for the dialog controls: a button that answers WM_GETDLGCODE, BM_SETSTYLE and
// the check messages as the real one does, an edit that wants characters and arrows, types them
// and takes EM_SETSEL, and a label. Tests of the dialog manager and of the dialogs that run on it
// register them (RegisterDialogStandIns) and name them in their templates.
#pragma once

#include <cstring>
#include <map>
#include <vector>

#include "win/windows.h"

namespace dialog_stand_ins {

constexpr UINT kSetStyle = WM_USER + 4;  // BM_SETSTYLE
constexpr UINT kSetSel = WM_USER + 1;    // EM_SETSEL
constexpr DWORD kPush = 0x0, kDefPush = 0x1, kAutoCheck = 0x3, kRadio = 0x4, kAutoRadio = 0x9;

inline std::map<HWND, WPARAM> checks;  // the stand-in buttons' check states
inline std::vector<HWND> selectedAll;  // the stand-in edits that were sent EM_SETSEL

inline DWORD Kind(HWND button) { return static_cast<DWORD>(GetWindowLong(button, GWL_STYLE)) & 0x000F; }

inline void Notify(HWND control) {
    SendMessage(GetParent(control), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(control)), MAKELPARAM(control, 0));
}

// Checks the radio button and clears the others of its group, as BS_AUTORADIOBUTTON does.
inline void CheckInGroup(HWND button) {
    HWND dialog = GetParent(button);
    for (HWND other = GetNextDlgGroupItem(dialog, button, FALSE); other != 0 && other != button;
         other = GetNextDlgGroupItem(dialog, other, FALSE)) {
        checks[other] = 0;
    }
    checks[button] = 1;
}

inline LRESULT TestButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_GETDLGCODE:
            switch (Kind(button)) {
                case kPush: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
                case kDefPush: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
                case kRadio:
                case kAutoRadio: return DLGC_BUTTON | DLGC_RADIOBUTTON;
                default: return DLGC_BUTTON;
            }
        case kSetStyle: {
            const auto style = static_cast<DWORD>(GetWindowLong(button, GWL_STYLE));
            SetWindowLong(button, GWL_STYLE, static_cast<LONG>((style & ~0x000Fu) | (wParam & 0x000F)));
            return 0;
        }
        case BM_GETCHECK: return static_cast<LRESULT>(checks[button]);
        case BM_SETCHECK: checks[button] = wParam; return 0;
        case WM_SETFOCUS:
            if (Kind(button) == kAutoRadio && checks[button] == 0) {
                CheckInGroup(button);
                Notify(button);
            }
            return 0;
        case WM_LBUTTONDOWN: SetFocus(button); return 0;
        case WM_LBUTTONUP:
            if (Kind(button) == kAutoCheck) checks[button] = checks[button] == 0 ? 1 : 0;
            if (Kind(button) == kAutoRadio) CheckInGroup(button);
            Notify(button);
            return 0;
        default: return DefWindowProc(button, message, wParam, lParam);
    }
}

inline LRESULT TestEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
        case kSetSel: selectedAll.push_back(edit); return 0;
        case WM_CHAR: {
            char text[64];
            GetWindowText(edit, text, sizeof text);
            const size_t length = std::strlen(text);
            if (length + 1 < sizeof text) {
                text[length] = static_cast<char>(wParam);
                text[length + 1] = '\0';
            }
            SetWindowText(edit, text);
            return 0;
        }
        default: return DefWindowProc(edit, message, wParam, lParam);
    }
}

inline LRESULT TestLabelProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETDLGCODE) return DLGC_STATIC;
    if (message == WM_NCHITTEST) return HTTRANSPARENT;
    return DefWindowProc(label, message, wParam, lParam);
}

// Registers "TestButton", "TestEdit" and "TestLabel" for program.
inline void RegisterDialogStandIns(HINSTANCE program) {
    for (auto [name, proc] : {std::pair{"TestButton", &TestButtonProc}, std::pair{"TestEdit", &TestEditProc},
                              std::pair{"TestLabel", &TestLabelProc}}) {
        WNDCLASS wc = {};
        wc.lpfnWndProc = proc;
        wc.hInstance = program;
        wc.lpszClassName = name;
        RegisterClass(&wc);
    }
}

// Forgets the buttons' checks and the edits' selections.
inline void ResetDialogStandIns() {
    checks.clear();
    selectedAll.clear();
}

}  // namespace dialog_stand_ins
