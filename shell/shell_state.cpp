// ResetShellState: the shell's program-wide state back to its program-start values, for tests
// that run WinMain several times in one process.
#include <cstring>

#include "shell/shell.h"

void ResetShellState() {
    hInstance = 0;
    helpMessage = 0;
    helpHookInstance = nullptr;
    previousHook = nullptr;
    saverWindow = 0;

    cursorLatched = 0;
    latchedCursor = {0, 0};
    closeInProgress = 0;

    drawWindow = 0;
    saverDC = 0;
    clientWidth = 0;
    clientHeight = 0;
    frameTimer = 0;

    for (char* text : {saverSection, protectedKeyName, iniFileName, passwordSection, passwordKeyName, mismatchText,
                       changeCaption, wrongOldText, noHelpMemoryText, helpFileName}) {
        text[0] = '\0';
    }

    noticeShown = 0;
    noticeEnded = 0;
    helpShown = 0;
    std::memset(storedPassword, 0, sizeof storedPassword);
    changePasswordControls = {};
    ClearSaverSettingOverrides();
}
