// Telling the user that the setup dialog's settings were not saved, and why.
#pragma once

#include "win/windows.h"

// Shows a message box over dialog (with the dialog's caption) that names the file that could
// not be written and the reason the system gave, and says the same on standard error.
void ReportSaveFailure(HWND dialog);
