// The templates of the password dialogs, in dialog units: the prompt (2001), the
// incorrect-password notice (110) and the change-password dialog (2000). Every program lists
// them among its resources; the captions of the prompt and the notice are replaced at run time
// by the saver's passwordCaption.
#include "shell/shell.h"

namespace {

using zarvo::DialogItemTemplate;
using zarvo::DialogTemplate;

// DS_SETFONT announces that font name and point size follow in the template, so fontName and
// pointSize below depend on it.
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
// Pins the combined bits: 0x80000000 popup + 0xC00000 caption + 0x80000 system menu + 0x80 modal
// frame + 0x40 set font.
static_assert(kDialogStyle == 0x80C800C0);
constexpr const char* kFont = "MS Sans Serif";
// Dialog units scale with the font, so a change here or in kFont resizes all three dialogs.
constexpr int16_t kPoints = 8;

// For controls that no code looks up by id; several items may share it.
constexpr WORD kNoId = 0xFFFF;
constexpr DWORD kLabel = SS_LEFT | WS_GROUP;
constexpr DWORD kIcon = SS_ICON;
// Without ES_AUTOHSCROLL an edit accepts only what fits its width, so narrowing the item also
// shortens the password that can be typed.
constexpr DWORD kPasswordEdit = ES_LEFT | ES_PASSWORD | WS_BORDER | WS_TABSTOP;
constexpr DWORD kDefaultButton = BS_DEFPUSHBUTTON | WS_TABSTOP;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;

// Item order is also tab order: the edit, OK, then Cancel.
constexpr DialogItemTemplate kPromptItems[] = {
    {"STATIC", kNoId, kLabel, 31, 3, 140, 40,
     "The screen saver you are using is password protected.  You must type in the screen saver password to turn "
     "off the screen saver."},
    {"STATIC", 103, kLabel, 31, 45, 40, 14, "Password:"},
    {"EDIT", 107, kPasswordEdit, 71, 45, 80, 14, nullptr},
    {"BUTTON", IDOK, kDefaultButton, 31, 66, 40, 14, "OK"},
    {"BUTTON", IDCANCEL, kButton, 111, 66, 40, 14, "Cancel"},
    {"STATIC", 108, kIcon, 3, 3, 32, 32, nullptr},
};

// An SS_ICON control sizes itself to its icon, so the zero width and height do no harm.
constexpr DialogItemTemplate kNoticeItems[] = {
    {"STATIC", 108, kIcon, 3, 3, 0, 0, nullptr},
    {"STATIC", kNoId, kLabel, 40, 3, 130, 40, "Incorrect password;\n\nCheck your screen saver password and try again."},
    {"BUTTON", IDOK, kDefaultButton, 70, 50, 40, 14, "OK"},
};

// Each label must directly precede its edit: a static takes no focus, so its mnemonic passes on to
// the next tab stop, Alt+O reaching edit 104. The labels have ids of their own because
// ChangePasswordControls keeps their handles.
constexpr DialogItemTemplate kChangeItems[] = {
    {"STATIC", 100, kLabel, 4, 3, 80, 14, "&Old Password:"},
    {"EDIT", 104, kPasswordEdit, 84, 3, 80, 14, nullptr},
    {"STATIC", 101, kLabel, 4, 21, 80, 14, "&New Password:"},
    {"EDIT", 105, kPasswordEdit, 84, 21, 80, 14, nullptr},
    {"STATIC", 102, kLabel, 4, 39, 80, 14, "&Retype New Password:"},
    {"EDIT", 106, kPasswordEdit, 84, 39, 80, 14, nullptr},
    {"BUTTON", IDOK, kDefaultButton, 4, 59, 40, 14, "OK"},
    {"BUTTON", 109, kButton, 64, 59, 40, 14, "&Help"},
    {"BUTTON", IDCANCEL, kButton, 124, 59, 40, 14, "Cancel"},
};

}  // namespace

const DialogTemplate passwordPromptTemplate = {
    .id = kPasswordDialogId,
    .style = kDialogStyle,
    .x = 250,
    .y = 175,
    .cx = 170,
    .cy = 96,
    .caption = "<name of screensaver>",
    .fontName = kFont,
    .pointSize = kPoints,
    .items = kPromptItems,
};

const DialogTemplate invalidPasswordTemplate = {
    .id = kInvalidPasswordDialogId,
    .style = kDialogStyle,
    .x = 8,
    .y = 16,
    .cx = 174,
    .cy = 79,
    .caption = "<name of screen saver>",
    .fontName = kFont,
    .pointSize = kPoints,
    .items = kNoticeItems,
};

// Rows are 18 units apart (3, 21, 39); the buttons end at 59 + 14 = 73, within the height of 79.
const DialogTemplate changePasswordTemplate = {
    .id = kChangePasswordDialogId,
    .style = kDialogStyle,
    .x = 8,
    .y = 16,
    .cx = 174,
    .cy = 79,
    .caption = "Change Password",
    .fontName = kFont,
    .pointSize = kPoints,
    .items = kChangeItems,
};
