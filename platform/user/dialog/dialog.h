// The dialog manager's record: one entry per live dialog, with what DefDlgProc and the modal
// loop keep about it.
//
// A dialog is an ordinary window of the dialog class (or of a class the template names, whose
// procedure calls DefDlgProc); its entry here holds the dialog procedure, the font and base
// units its template asked for, the control that had the focus when it lost the activation,
// the default button's id and the modal loop's end.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "win/user.h"
#include "zarvo/platform.h"

namespace zarvo::user {

struct Dialog {
    HWND handle = 0;
    DLGPROC proc = nullptr;  // the procedure itself, not its procedure instance
    HFONT font = 0;          // the template's font, made for the dialog; 0: the system font
    int16_t baseX = 0;       // pixels per four horizontal dialog units
    int16_t baseY = 0;       // pixels per eight vertical dialog units
    HWND focusSaved = 0;     // the control to give the focus back to on reactivation
    WORD defId = 0;          // the default push button's id, 0 for none
    bool ended = false;      // EndDialog was called: the modal loop ends at its next turn
    int16_t result = 0;
};

struct DialogState {
    std::vector<std::unique_ptr<Dialog>> dialogs;
    // The dialog being made, from the moment its window exists: it learns its procedure only
    // after CreateWindowEx returns, but needs its entry for the messages before.
    Dialog* pending = nullptr;
};

DialogState& Dialogs();

// The entry of a dialog window, nullptr for any other window.
Dialog* FindDialog(HWND dialog);
// Keeps the control of dialog that has the focus, for the dialog to give it back when it is active again.
void SaveFocus(Dialog& dialog);

// The name of the dialog class, which the layer registers (instance 0) for its first dialog.
inline constexpr const char* kDialogClassName = "#32770";
void RegisterDialogClass();
// The alerts MessageBeep was asked for since the last reset, oldest first.
std::vector<UINT>& MessageBeeps();

// The base units of font (the system font for 0): the average width of the 52 letters,
// rounded, and the cell height, which four horizontal and eight vertical dialog units are.
void MeasureBaseUnits(HFONT font, int16_t& baseX, int16_t& baseY);

// Makes the dialog of dialogTemplate, its controls, its font; sends WM_SETFONT and
// WM_INITDIALOG and sets the initial focus. 0 when the dialog or one of its controls cannot be
// made (nothing of it is left then). The dialog stays hidden unless its procedure showed it.
HWND MakeDialog(HINSTANCE instance, const DialogTemplate& dialogTemplate, HWND owner, DLGPROC proc, LPARAM param);
// Runs the dialog of dialogTemplate modally to its end and returns EndDialog's value, -1 when it
// cannot be made: DialogBoxIndirectParam without its fault-injection point, with filter as the
// message-filter code of its loop (MessageBox runs its box with MSGF_MESSAGEBOX). The owner is
// the top-level window of the one given; the desktop owns nothing.
int16_t RunDialog(HINSTANCE instance, const DialogTemplate& dialogTemplate, HWND owner, FARPROC dialogProc,
                  LPARAM param, int16_t filter);
// Frees what the entry of a dialog holds (its font) and forgets it: the window is going.
void ForgetDialog(HWND dialog);

// The focus moves to control by the keyboard interface: an edit's text is selected whole, the
// default button follows the focus among push buttons.
void FocusControl(HWND dialog, HWND control);
// The focus moved by other means (a click, a procedure's SetFocus): the default button's look
// follows it.
void FocusChanged(HWND dialog);
// Where Tab and Shift+Tab land for control: a radio button hands over to the checked button of
// its group.
HWND FocusFromTab(HWND dialog, HWND control);
// The push button that is the dialog's default (DM_GETDEFID's), 0 when there is none.
HWND DefaultButton(HWND dialog);
// The dialog's child control that window is or lies in, 0 when it lies in none.
HWND ControlOf(HWND dialog, HWND window);

// Messages of the controls that the dialog manager speaks, beyond the dialog's own.
inline constexpr UINT kButtonSetStyle = WM_USER + 4;  // BM_SETSTYLE
inline constexpr UINT kEditSetSel = WM_USER + 1;      // EM_SETSEL
inline constexpr DWORD kPushButtonStyle = 0x0000;     // BS_PUSHBUTTON
inline constexpr DWORD kDefPushButtonStyle = 0x0001;  // BS_DEFPUSHBUTTON

}  // namespace zarvo::user
