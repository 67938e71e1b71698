// Place-holder for the setup dialog's procedure until the common setup dialog supplies it: it
// only ends the dialog on OK or Cancel. It is a weak definition, so the real procedure replaces
// it wherever both are linked.
#include "shell/shell.h"

__attribute__((weak)) BOOL SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
        EndDialog(dialog, wParam == IDOK ? 1 : 0);
        return TRUE;
    }
    return FALSE;
}
