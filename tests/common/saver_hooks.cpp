// The hooks that a saver supplies to the shell. The shell's objects that hold the settings
// buffers refer to them; these tests run no saver, so they do nothing.
#include "shell/shell.h"

LRESULT SCREENSAVERPROC(HWND, UINT, WPARAM, LPARAM) { return 0; }
void LoadSaverSettings() {}
int16_t SaverStart() { return 1; }
int16_t SaverStep() { return 1; }
int16_t SaverStop() { return 1; }
const char passwordCaption[] = "Test";
