// The shell's string table, identical in every deliverable; string 1007 is the saver's own.
#include "shell/shell.h"

namespace {

constexpr zarvo::StringResource kShellStrings[] = {
    {1000, "PWProtected"},
    {1001, "control.ini"},
    {1002, "ScreenSaver"},
    {1003, "Password"},
    {1004, "The values for New Password and Retype New Password do not match.\n\nTry again."},
    {1005, "Change Password"},
    {1006, "The value for Old Password is not correct.\n\nCheck your screen-saver password, and then try again."},
    {1008,
     "Not enough memory to start Help.\n\nQuit one or more applications to increase available memory, and then "
     "try again."},
    {1009, "control.hlp"},
    // Shown by the change-password dialog when the new password cannot be written; loaded only then.
    {kWriteFailedTextId, "The new password could not be saved.\n\nThe old password is still in effect."},
};

}  // namespace

const std::span<const zarvo::StringResource> shellStrings = kShellStrings;

char protectedKeyName[22] = "";
char iniFileName[13] = "";
char passwordSection[22] = "";
char passwordKeyName[16] = "";
char mismatchText[255] = "";
char changeCaption[30] = "";
char wrongOldText[255] = "";
char noHelpMemoryText[255] = "";
char helpFileName[13] = "";

namespace {

struct ShellString {
    UINT id;
    char* buffer;
    int16_t size;
};

template <size_t N>
constexpr ShellString Entry(UINT id, char (&buffer)[N]) {
    return {id, buffer, static_cast<int16_t>(N)};
}

}  // namespace

void LoadShellStrings() {
    // In this order; the section name comes last.
    const ShellString strings[] = {
        Entry(1000, protectedKeyName), Entry(1001, iniFileName),  Entry(1002, passwordSection),
        Entry(1003, passwordKeyName),  Entry(1004, mismatchText), Entry(1005, changeCaption),
        Entry(1006, wrongOldText),     Entry(1009, helpFileName), Entry(1008, noHelpMemoryText),
        Entry(1007, saverSection),
    };
    for (const ShellString& s : strings) LoadString(hInstance, s.id, s.buffer, s.size);
}
