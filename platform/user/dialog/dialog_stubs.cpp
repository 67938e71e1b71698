// Dialogs, message boxes and help, until the dialog manager exists; it replaces this file.
//
// DialogBox fails with -1 (after the fault-injection point, so that tests see it asked). The
// other calls fail on everything, since there is no dialog and no control yet.
#include "host/host.h"
#include "win/user.h"

int16_t DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, FARPROC dialogProc) {
    (void)instance, (void)templateName, (void)owner, (void)dialogProc;
    (void)zarvo::host::Current().ShouldFail("DialogBox");
    return -1;
}

BOOL EndDialog(HWND, int16_t) { return FALSE; }
HWND GetDlgItem(HWND, int16_t) { return 0; }
LRESULT SendDlgItemMessage(HWND, int16_t, UINT, WPARAM, LPARAM) { return 0; }
void SetDlgItemInt(HWND, int16_t, UINT, BOOL) {}
UINT GetDlgItemInt(HWND, int16_t, BOOL* translated, BOOL) {
    if (translated != nullptr) *translated = FALSE;
    return 0;
}
void SetDlgItemText(HWND, int16_t, LPCSTR) {}
int16_t GetDlgItemText(HWND, int16_t, LPSTR buffer, int16_t size) {
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    return 0;
}
BOOL CheckDlgButton(HWND, int16_t, UINT) { return FALSE; }
UINT IsDlgButtonChecked(HWND, int16_t) { return 0; }
int16_t SetScrollPos(HWND, int16_t, int16_t, BOOL) { return 0; }
int16_t GetScrollPos(HWND, int16_t) { return 0; }
void SetScrollRange(HWND, int16_t, int16_t, int16_t, BOOL) {}
void GetScrollRange(HWND, int16_t, int16_t* minimum, int16_t* maximum) {
    if (minimum != nullptr) *minimum = 0;
    if (maximum != nullptr) *maximum = 0;
}
HMENU GetSystemMenu(HWND, BOOL) { return 0; }
BOOL EnableMenuItem(HMENU, UINT, UINT) { return -1; }  // -1: the menu item does not exist
int16_t MessageBox(HWND, LPCSTR, LPCSTR, UINT) { return 0; }
