// The classic looks of the buttons and statics in a dialog, every state side by side, as one
// golden PNG beside the tests (ZARVO_UPDATE_GOLDEN=1 writes it again). The edit's and the
// scroll bar's looks have golden pictures of their own.
#include "expected_faces.h"
#include "gdi/colour.h"
#include "gdi/surface.h"
#include "pictures.h"
#include "user_fixture.h"

namespace user_test {
namespace {

// Builds a dialog from a template holding buttons and statics in their various states, copies its
// pixels and compares them with a golden picture. The template gives the fixed styles, and the
// dialog procedure sets what styles can't express: checks, the pushed look and the focus. The
// dialog is modal, so a timer started beforehand takes the picture from within the dialog's own
// loop and then ends it. The pixels reach the test through variables at namespace scope.
enum : WORD {
    kPushNormal = 10,
    kPushDefault,
    kPushPushed,
    kPushDisabled,
    kCheckClear = 20,
    kCheckChecked,
    kCheckFocused,
    kCheckDisabled,
    kRadioClear = 30,
    kRadioChecked,
    kRadioDisabled,
    kStaticDisabled = 40,
};

// The order matters: WS_GROUP on the first radio button opens its group and WS_GROUP on the first
// static closes it. Items that no code looks up share the id 0xFFFF.
const zarvo::DialogItemTemplate kItems[] = {
    {"BUTTON", kPushNormal, WS_TABSTOP | BS_PUSHBUTTON, 6, 6, 40, 14, "Normal"},
    {"BUTTON", kPushDefault, WS_TABSTOP | BS_DEFPUSHBUTTON, 52, 6, 40, 14, "Default"},
    {"BUTTON", kPushPushed, WS_TABSTOP | BS_PUSHBUTTON, 98, 6, 40, 14, "Pushed"},
    {"BUTTON", kPushDisabled, WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON, 144, 6, 40, 14, "Disabled"},
    {"BUTTON", kCheckClear, WS_TABSTOP | BS_AUTOCHECKBOX, 6, 26, 44, 10, "Clear"},
    {"BUTTON", kCheckChecked, WS_TABSTOP | BS_AUTOCHECKBOX, 52, 26, 44, 10, "Checked"},
    {"BUTTON", kCheckFocused, WS_TABSTOP | BS_AUTOCHECKBOX, 98, 26, 44, 10, "&Focused"},
    {"BUTTON", kCheckDisabled, WS_TABSTOP | WS_DISABLED | BS_AUTOCHECKBOX, 144, 26, 44, 10, "Disabled"},
    {"BUTTON", 0xFFFF, BS_GROUPBOX, 4, 40, 184, 24, "Group"},
    {"BUTTON", kRadioClear, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 10, 50, 50, 10, "Clear"},
    {"BUTTON", kRadioChecked, BS_AUTORADIOBUTTON, 66, 50, 50, 10, "Checked"},
    {"BUTTON", kRadioDisabled, WS_DISABLED | BS_AUTORADIOBUTTON, 122, 50, 60, 10, "Disabled"},
    {"STATIC", 0xFFFF, WS_GROUP | SS_LEFT, 6, 70, 56, 20, "Left text that wraps at words"},
    {"STATIC", 0xFFFF, SS_CENTER, 66, 70, 40, 20, "&Centred"},
    {"STATIC", 0xFFFF, SS_RIGHT, 110, 70, 40, 20, "Right"},
    {"STATIC", kStaticDisabled, WS_DISABLED | SS_LEFT, 110, 80, 40, 10, "Disabled"},
    {"STATIC", 0xFFFF, SS_ICON, 160, 68, 0, 0, "#32516"},
};

BOOL LooksProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) return FALSE;
    CheckDlgButton(dialog, kCheckChecked, 1);
    CheckDlgButton(dialog, kCheckDisabled, 1);
    // Checks id 31 and clears the rest of the range 30 to 32, so the disabled radio button is
    // drawn unchecked, unlike the disabled check box.
    CheckRadioButton(dialog, kRadioClear, kRadioDisabled, kRadioChecked);
    // BM_SETSTATE changes only the pressed look; it doesn't click the button, so no command is
    // sent.
    SendDlgItemMessage(dialog, kPushPushed, BM_SETSTATE, TRUE, 0);
    SetFocus(GetDlgItem(dialog, kCheckFocused));
    // FALSE tells the dialog manager that the focus is already set. TRUE would let it move the
    // focus to its own default control, and the focused check box would lose its look.
    return FALSE;
}

// Filled by TakePicture, whose timer signature has no room for a pointer to the test's data, and
// read once the dialog has returned.
std::vector<uint32_t> picture;
int32_t pictureWidth = 0, pictureHeight = 0;

// At the first timer tick of the dialog's loop: its pixels, then the end of the dialog.
void TakePicture(HWND, UINT, UINT id, DWORD) {
    // The timer belongs to no window, so it is stopped by the id passed in, and the dialog has to
    // be found as the active window.
    KillTimer(0, id);
    const HWND dialog = GetActiveWindow();
    if (const zarvo::gdi::Surface* surface = zarvo::gdi::FindSurface(dialog)) {
        pictureWidth = surface->width;
        pictureHeight = surface->height;
        for (uint8_t index : surface->pixels8) {
            const PALETTEENTRY e = zarvo::gdi::StaticColour(index);
            picture.push_back(static_cast<uint32_t>(e.peRed) << 16 | static_cast<uint32_t>(e.peGreen) << 8 | e.peBlue);
        }
    }
    // Runs even when no surface was found, so the modal call still returns; the empty picture then
    // fails the test.
    EndDialog(dialog, 1);
}

TEST_F(UserTest, TheButtonsAndStaticsLookAsTheyShouldInEachState) {
    ZARVO_SKIP_UNLESS_EXPECTED_FACES();
    zarvo::DialogTemplate looks = {};
    looks.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    looks.x = 10;
    looks.y = 10;
    looks.cx = 192;
    looks.cy = 96;
    looks.caption = "Looks";
    looks.fontName = "MS Sans Serif";
    looks.pointSize = 8;
    looks.items = kItems;
    // The picture is only ever appended to, so pixels left from an earlier run in the same process
    // would spoil it.
    picture.clear();
    SetTimer(0, 0, 55, TakePicture);
    ASSERT_EQ(DialogBoxIndirectParam(instance, &looks, 0, ToFarProc(LooksProc), 0), 1);
    ASSERT_FALSE(picture.empty());
    EXPECT_TRUE(test_pictures::SameAsGolden(std::string(ZARVO_GOLDEN_DIR) + "/button-static-looks.png", pictureWidth,
                                            pictureHeight, picture));
}

}  // namespace
}  // namespace user_test
