// MessageBox, until the static and button controls land: it reports that it could not be made.
#include "win/user.h"

int16_t MessageBox(HWND, LPCSTR, LPCSTR, UINT) { return 0; }
