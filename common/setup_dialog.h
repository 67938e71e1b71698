// The setup dialog that every saver shares: template 2003, built at compile time from the
// saver's five slider rows and its caption, and the procedure behind SCREENSAVERCONFIGUREDIALOG,
// which reads and writes the settings through the saver's table.
//
// A saver makes its template beside its table and lists it among its resources:
//     constexpr SetupDialogItems kSetupItems = MakeSetupDialogItems(kCyclicRows);
//     const zarvo::DialogTemplate kCyclicSetupDialog = MakeSetupDialog("Cyclic Setup", kSetupItems);
// and its exported dialog procedure is one line:
//     BOOL SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
//         return SetupDialogProc(kCyclicSettings, dialog, message, wParam, lParam);
//     }
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "common/settings.h"
#include "zarvo/platform.h"

// The template's controls, in tab order: the "Control Settings" group with the five rows
// (label, slider, value box), the "Password Options" group, the "Effects" group with its five
// radio buttons and "Shifted", OK and Cancel.
inline constexpr size_t kSetupDialogItemCount = 28;
using SetupDialogItems = std::array<zarvo::DialogItemTemplate, kSetupDialogItemCount>;

namespace setup_dialog {

inline constexpr WORD kNoId = 0xFFFF;
inline constexpr int16_t kProtectedBox = 108;
inline constexpr int16_t kSetPasswordButton = 109;
inline constexpr int16_t kShiftedBox = 1018;
// The effect buttons in the order of their effects 0 Bugify .. 4 Random.
inline constexpr int16_t kEffectButtons[] = {1012, 1013, 1016, 1017, 1014};
inline constexpr const char* kEffectNames[] = {"Bugify", "Striped", "Smooth", "Course", "Random"};
// The rows' sliders and value boxes, top to bottom.
inline constexpr int16_t kSliderIds[] = {1010, 1007, 1008, 1009, 1011};
inline constexpr int16_t kValueBoxIds[] = {104, 102, 103, 1005, 1006};

}  // namespace setup_dialog

// The slider and the value box of a row of table, by its place.
inline int16_t SliderId(const SaverSettingsTable& table, const SliderRow& row) {
    return setup_dialog::kSliderIds[&row - table.rows.data()];
}
inline int16_t ValueBoxId(const SaverSettingsTable& table, const SliderRow& row) {
    return setup_dialog::kValueBoxIds[&row - table.rows.data()];
}

// The controls of template 2003 with the labels of rows beside the rows' sliders and value boxes.
constexpr SetupDialogItems MakeSetupDialogItems(std::span<const SliderRow, 5> rows) {
    using namespace setup_dialog;
    // Labels start a group of their own; sliders take the keyboard's arrows when focused; the
    // value boxes only show numbers. The first effect starts the radio group, and "Shifted" and
    // OK each start the group after it.
    constexpr DWORD kLabel = SS_RIGHT | WS_GROUP;
    constexpr DWORD kSlider = SBS_HORZ | WS_TABSTOP;
    constexpr DWORD kValueBox = ES_LEFT | WS_BORDER | WS_DISABLED;
    constexpr DWORD kCheckBox = BS_AUTOCHECKBOX | WS_TABSTOP;
    constexpr DWORD kRadio = BS_AUTORADIOBUTTON;

    SetupDialogItems items{};
    size_t at = 0;
    items[at++] = {"BUTTON", kNoId, BS_GROUPBOX, 3, 2, 181, 96, "Control Settings"};
    for (size_t r = 0; r < rows.size(); ++r) {
        const auto y = static_cast<int16_t>(16 + 16 * r);
        // The last two boxes hold the widest numbers and scroll.
        const DWORD box = r >= 3 ? kValueBox | ES_AUTOHSCROLL : kValueBox;
        items[at++] = {"STATIC", kNoId, kLabel, 6, static_cast<int16_t>(y + 1), 60, 12, rows[r].label};
        items[at++] = {"SCROLLBAR", static_cast<WORD>(kSliderIds[r]), kSlider, 70, y, 78, 12, nullptr};
        items[at++] = {"EDIT", static_cast<WORD>(kValueBoxIds[r]), box, 152, y, 26, 12, nullptr};
    }
    items[at++] = {"BUTTON", kNoId, BS_GROUPBOX, 3, 98, 181, 34, "Password Options"};
    items[at++] = {"BUTTON", kProtectedBox, kCheckBox, 11, 112, 77, 16, "&Password Protected"};
    items[at++] = {"BUTTON", kSetPasswordButton, BS_PUSHBUTTON | WS_TABSTOP, 95, 111, 84, 16, "&Set Password..."};
    items[at++] = {"BUTTON", kNoId, BS_GROUPBOX, 188, 2, 48, 130, "Effects"};
    for (size_t e = 0; e < std::size(kEffectButtons); ++e) {
        const DWORD style = e == 0 ? kRadio | WS_GROUP | WS_TABSTOP : kRadio;
        items[at++] = {
            "BUTTON",       static_cast<WORD>(kEffectButtons[e]), style, 194, static_cast<int16_t>(15 + 19 * e), 40, 16,
            kEffectNames[e]};
    }
    items[at++] = {"BUTTON", kShiftedBox, kCheckBox | WS_GROUP, 194, 110, 38, 13, "Shifted"};
    items[at++] = {"BUTTON", IDOK, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 239, 6, 46, 21, "OK"};
    items[at++] = {"BUTTON", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 239, 36, 46, 21, "Cancel"};
    return items;
}

// Template 2003 with caption and the controls that MakeSetupDialogItems made.
constexpr zarvo::DialogTemplate MakeSetupDialog(const char* caption, const SetupDialogItems& items) {
    return {
        .id = 2003,
        .style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
        .x = 34,
        .y = 32,
        .cx = 287,
        .cy = 134,
        .caption = caption,
        .fontName = "Helv",
        .pointSize = 8,
        .items = items,
    };
}

// The setup dialog's procedure over table: WM_INITDIALOG loads the shell strings and the
// settings and shows them; the sliders move by one per line or page; OK writes every key in the
// table's write order; "&Set Password..." runs the change-password dialog.
BOOL SetupDialogProc(const SaverSettingsTable& table, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
