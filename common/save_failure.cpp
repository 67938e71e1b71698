/*
 * Turns the last recorded profile write failure into a file name and a reason, then uses the same
 * two strings for a logged note and for a message box owned by the dialog.
 */
#include "common/save_failure.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "shell/shell.h"
#include "zarvo/messages.h"
#include "zarvo/profile.h"

void ReportSaveFailure(HWND dialog) {
    const zarvo::ProfileWriteFailure failure = zarvo::LastProfileWriteFailure();
    const std::string where = failure.path.empty() ? std::string(iniFileName) : failure.path;
    const std::string reason = failure.error != 0 ? std::strerror(failure.error) : "the reason is not known";
    zarvo::Note("the settings could not be saved to %s: %s", where.c_str(), reason.c_str());

    const std::string text = "The settings could not be saved to " + where + ":\n\n" + reason + ".";
    char caption[128] = "";
    // A caption longer than 127 characters is cut to fit with its terminator.
    GetWindowText(dialog, caption, sizeof caption);
    MessageBox(dialog, text.c_str(), caption, MB_ICONHAND | MB_OK);
}
