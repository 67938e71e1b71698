// MessageBox and WinHelp, until the message box and the help viewer land: both report that
// they could not be made.
#include "win/user.h"

int16_t MessageBox(HWND, LPCSTR, LPCSTR, UINT) { return 0; }
BOOL WinHelp(HWND, LPCSTR, UINT, DWORD) { return FALSE; }
