// Every cell of the program's four dialog templates, written out from the rows they were made
// from: a moved, resized, renamed or restyled control fails here.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "resources.h"
#include "setup_dialog_check.h"
#include "shell/shell.h"
#include "trails.h"

namespace trails_test {
namespace {

// Holds a hand-written copy of four dialog templates and compares the program's own templates with
// it field by field. Each Template row carries a dialog's frame, font and list of Item rows; the
// first test looks the dialog up by id, checks the frame, then pairs controls by position. The
// second test checks the caption string that is kept apart from the templates.
struct Item {
    const char* className;
    WORD id;
    DWORD style;
    // Dialog units, not pixels: quarters of the dialog font's average character width across,
    // eighths of its height down.
    int16_t x, y, cx, cy;
    const char* text;
};

struct Template {
    UINT id;
    DWORD style;
    int16_t x, y, cx, cy;
    const char* caption;
    const char* font;
    int16_t points;
    std::vector<Item> items;
};

// The WORD form of -1, for controls without an id of their own. Several rows of one template share
// it, so a row is matched by its place in the list and not by its id.
constexpr WORD kNone = 0xFFFF;
// The low byte 0xC0 is DS_MODALFRAME (0x80) plus DS_SETFONT (0x40); the latter says that the
// template names a font.
constexpr DWORD kPasswordDialog = 0x80C800C0;  // popup, caption, system menu, modal frame
constexpr DWORD kText = SS_LEFT | WS_GROUP;
constexpr DWORD kPassword = ES_LEFT | ES_PASSWORD | WS_BORDER | WS_TABSTOP;
// BS_PUSHBUTTON is zero, as are SS_LEFT, ES_LEFT and SBS_HORZ, so this equals WS_TABSTOP alone,
// 0x00010000. Such names only show the kind of control; the class name in the row is what tells a
// button from a scroll bar with the same bits.
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kDefault = BS_DEFPUSHBUTTON | WS_TABSTOP;
// The setup dialog's labels and sliders start the keyboard's groups and stops as well.
constexpr DWORD kLabel = SS_RIGHT | WS_GROUP;
constexpr DWORD kSlider = SBS_HORZ | WS_TABSTOP;
// Disabled, so the user can neither focus nor type in these boxes.
constexpr DWORD kBox = ES_LEFT | WS_BORDER | WS_DISABLED;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;

// Row order matters: it is the order in which the test pairs controls, and in a dialog it also
// sets the tab order and the extent of groups. In 2003 the radio buttons run from the WS_GROUP on
// 1012 up to the one on 1018. Ids are unique only within a template: 108 is an icon in 2001 and a
// check box in 2003.
const Template kExpected[] = {
    {2001,
     kPasswordDialog,
     250,
     175,
     170,
     96,
     "<name of screensaver>",
     "MS Sans Serif",
     8,
     {{"STATIC", kNone, kText, 31, 3, 140, 40,
       "The screen saver you are using is password protected.  You must type in the screen saver password to "
       "turn off the screen saver."},
      {"STATIC", 103, kText, 31, 45, 40, 14, "Password:"},
      {"EDIT", 107, kPassword, 71, 45, 80, 14, ""},
      {"BUTTON", IDOK, kDefault, 31, 66, 40, 14, "OK"},
      {"BUTTON", IDCANCEL, kPush, 111, 66, 40, 14, "Cancel"},
      {"STATIC", 108, SS_ICON, 3, 3, 32, 32, ""}}},
    {110,
     kPasswordDialog,
     8,
     16,
     174,
     79,
     "<name of screen saver>",
     "MS Sans Serif",
     8,
     {{"STATIC", 108, SS_ICON, 3, 3, 0, 0, ""},
      {"STATIC", kNone, kText, 40, 3, 130, 40,
       "Incorrect password;\n\nCheck your screen saver password and try again."},
      {"BUTTON", IDOK, kDefault, 70, 50, 40, 14, "OK"}}},
    {2000,
     kPasswordDialog,
     8,
     16,
     174,
     79,
     "Change Password",
     "MS Sans Serif",
     8,
     {{"STATIC", 100, kText, 4, 3, 80, 14, "&Old Password:"},
      {"EDIT", 104, kPassword, 84, 3, 80, 14, ""},
      {"STATIC", 101, kText, 4, 21, 80, 14, "&New Password:"},
      {"EDIT", 105, kPassword, 84, 21, 80, 14, ""},
      {"STATIC", 102, kText, 4, 39, 80, 14, "&Retype New Password:"},
      {"EDIT", 106, kPassword, 84, 39, 80, 14, ""},
      {"BUTTON", IDOK, kDefault, 4, 59, 40, 14, "OK"},
      {"BUTTON", 109, kPush, 64, 59, 40, 14, "&Help"},
      {"BUTTON", IDCANCEL, kPush, 124, 59, 40, 14, "Cancel"}}},
    {2003,
     WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
     34,
     32,
     287,
     134,
     "Cyclic Setup",
     "Helv",
     8,
     {{"BUTTON", kNone, BS_GROUPBOX, 3, 2, 181, 96, "Control Settings"},
      {"STATIC", kNone, kLabel, 6, 17, 60, 12, "Number of Cyclics"},
      {"SCROLLBAR", 1010, kSlider, 70, 16, 78, 12, ""},
      {"EDIT", 104, kBox, 152, 16, 26, 12, ""},
      {"STATIC", kNone, kLabel, 6, 33, 60, 12, "Spasticity"},
      {"SCROLLBAR", 1007, kSlider, 70, 32, 78, 12, ""},
      {"EDIT", 102, kBox, 152, 32, 26, 12, ""},
      {"STATIC", kNone, kLabel, 6, 49, 60, 12, "Trail Length"},
      {"SCROLLBAR", 1008, kSlider, 70, 48, 78, 12, ""},
      {"EDIT", 103, kBox, 152, 48, 26, 12, ""},
      {"STATIC", kNone, kLabel, 6, 65, 60, 12, "Size of Cyclics"},
      {"SCROLLBAR", 1009, kSlider, 70, 64, 78, 12, ""},
      {"EDIT", 1005, kBox | ES_AUTOHSCROLL, 152, 64, 26, 12, ""},
      {"STATIC", kNone, kLabel, 6, 81, 60, 12, "Palette Duration"},
      {"SCROLLBAR", 1011, kSlider, 70, 80, 78, 12, ""},
      {"EDIT", 1006, kBox | ES_AUTOHSCROLL, 152, 80, 26, 12, ""},
      {"BUTTON", kNone, BS_GROUPBOX, 3, 98, 181, 34, "Password Options"},
      {"BUTTON", 108, kCheck, 11, 112, 77, 16, "&Password Protected"},
      {"BUTTON", 109, kPush, 95, 111, 84, 16, "&Set Password..."},
      {"BUTTON", kNone, BS_GROUPBOX, 188, 2, 48, 130, "Effects"},
      {"BUTTON", 1012, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 194, 15, 40, 16, "Bugify"},
      {"BUTTON", 1013, BS_AUTORADIOBUTTON, 194, 34, 40, 16, "Striped"},
      {"BUTTON", 1016, BS_AUTORADIOBUTTON, 194, 53, 40, 16, "Smooth"},
      {"BUTTON", 1017, BS_AUTORADIOBUTTON, 194, 72, 40, 16, "Course"},
      {"BUTTON", 1014, BS_AUTORADIOBUTTON, 194, 91, 40, 16, "Random"},
      {"BUTTON", 1018, kCheck | WS_GROUP, 194, 110, 38, 13, "Shifted"},
      {"BUTTON", IDOK, kDefault | WS_GROUP, 239, 6, 46, 21, "OK"},
      {"BUTTON", IDCANCEL, kPush, 239, 36, 46, 21, "Cancel"}}},
};

// Makes a null pointer and an empty string compare equal, and avoids building a std::string from
// null, which is undefined. Returning a string also makes the checks compare characters rather
// than addresses.
std::string Text(const char* text) { return text != nullptr ? text : ""; }

TEST(DialogTemplates, EveryCellOfTheFourTemplatesIsAsWritten) {
    for (const Template& want : kExpected) {
        SCOPED_TRACE("template " + std::to_string(want.id));
        const zarvo::DialogTemplate* got = FindDialogTemplate(trailsProgram, want.id);
        // Fatal, because the lines below dereference the result.
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->style, want.style);
        // The extra parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        EXPECT_EQ((std::vector<int16_t>{got->x, got->y, got->cx, got->cy}),
                  (std::vector<int16_t>{want.x, want.y, want.cx, want.cy}));
        EXPECT_EQ(Text(got->caption), want.caption);
        EXPECT_EQ(Text(got->fontName), want.font);
        EXPECT_EQ(got->pointSize, want.points);
        EXPECT_EQ(got->className, nullptr) << "the dialog class";
        // Must stay fatal and ahead of the loop, which indexes both lists by the expected count.
        ASSERT_EQ(got->items.size(), want.items.size());
        for (size_t i = 0; i < want.items.size(); ++i) {
            const zarvo::DialogItemTemplate& g = got->items[i];
            const Item& w = want.items[i];
            SCOPED_TRACE("item " + std::to_string(i) + " \"" + Text(w.text) + "\"");
            EXPECT_EQ(Text(g.className), w.className);
            EXPECT_EQ(Text(g.text), w.text);
            EXPECT_EQ(g.id, w.id);
            EXPECT_EQ((std::vector<int16_t>{g.x, g.y, g.cx, g.cy}), (std::vector<int16_t>{w.x, w.y, w.cx, w.cy}));
            // An exact match, so an added style bit fails as much as a missing one.
            EXPECT_EQ(g.style, w.style) << std::hex << "got 0x" << g.style << ", want 0x" << w.style;
        }
    }
}

TEST(DialogTemplates, ThePasswordDialogsOfThisProgramBearItsCaption) {
    // Templates 2001 and 110 hold only placeholder captions in angle brackets, so this name is
    // checked here.
    EXPECT_STREQ(passwordCaption, "Generate Cyclics");
}

}  // namespace
}  // namespace trails_test
