// Moving through a dialog's controls: tab stops, groups, and the focus moves of the keyboard
// interface with the default button following the focus among push buttons.
//
// The controls' order is the order they were made in (the template's), the reverse of the
// children's z-order list, whose top is the newest.
#include <algorithm>

#include "user/dialog/dialog.h"
#include "user/window/window.h"

namespace zarvo::user {

namespace {

std::vector<HWND> ItemsInOrder(HWND dialog) {
    Window* window = Find(dialog, false);
    if (window == nullptr) return {};
    return {window->children.rbegin(), window->children.rend()};
}

DWORD StyleOf(HWND control) {
    Window* window = Find(control, false);
    return window != nullptr ? window->style : 0;
}

// A control the focus can go to: its own WS_VISIBLE counts, not its dialog's, which is still
// hidden while WM_INITDIALOG sets the first focus.
bool Usable(HWND control) { return (StyleOf(control) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE; }

LRESULT CodeOf(HWND control) { return control != 0 ? SendMessage(control, WM_GETDLGCODE, 0, 0) : 0; }

bool IsPushButton(LRESULT code) { return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

// The checked radio button of control's group, control itself when none is checked.
HWND CheckedOfGroup(HWND dialog, HWND control) {
    HWND item = control;
    do {
        if ((CodeOf(item) & DLGC_RADIOBUTTON) != 0 && SendMessage(item, BM_GETCHECK, 0, 0) != 0) return item;
        item = GetNextDlgGroupItem(dialog, item, FALSE);
    } while (item != 0 && item != control);
    return control;
}

// The push button that shows the default frame is the one with the focus, or the default
// button when the focus is on anything else.
void UpdateDefaultLook(HWND dialog, HWND focus) {
    const HWND shown = IsPushButton(CodeOf(focus)) ? focus : DefaultButton(dialog);
    for (HWND item : ItemsInOrder(dialog)) {
        const LRESULT code = CodeOf(item);
        if (!IsPushButton(code)) continue;
        const bool isDefault = (code & DLGC_DEFPUSHBUTTON) != 0;
        if (item == shown && !isDefault) SendMessage(item, kButtonSetStyle, kDefPushButtonStyle, TRUE);
        if (item != shown && isDefault) SendMessage(item, kButtonSetStyle, kPushButtonStyle, TRUE);
    }
}

}  // namespace

void FocusControl(HWND dialog, HWND control) {
    if (ControlOf(dialog, control) != control) return;
    SetFocus(control);
    if (GetFocus() != control) return;
    if ((CodeOf(control) & DLGC_HASSETSEL) != 0) SendMessage(control, kEditSetSel, 0, MAKELPARAM(0, 0x7FFF));
    UpdateDefaultLook(dialog, control);
}

void FocusChanged(HWND dialog) {
    HWND focus = ControlOf(dialog, GetFocus());
    if (focus != 0) UpdateDefaultLook(dialog, focus);
}

HWND FocusFromTab(HWND dialog, HWND control) {
    if ((CodeOf(control) & DLGC_RADIOBUTTON) != 0) return CheckedOfGroup(dialog, control);
    return control;
}

}  // namespace zarvo::user

using namespace zarvo::user;

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> items = ItemsInOrder(dialog);
    if (items.empty()) return 0;
    if (previous) std::reverse(items.begin(), items.end());
    const auto start = std::find(items.begin(), items.end(), control);
    const size_t from = start == items.end() ? items.size() - 1 : static_cast<size_t>(start - items.begin());
    for (size_t step = 1; step <= items.size(); ++step) {
        HWND item = items[(from + step) % items.size()];
        if ((StyleOf(item) & WS_TABSTOP) != 0 && Usable(item)) return item;
    }
    return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    const std::vector<HWND> items = ItemsInOrder(dialog);
    const auto at = std::find(items.begin(), items.end(), control);
    if (at == items.end()) return 0;
    // The group runs from the nearest WS_GROUP at or before the control to the next one.
    auto first = at;
    while (first != items.begin() && (StyleOf(*first) & WS_GROUP) == 0) --first;
    auto last = at + 1;
    while (last != items.end() && (StyleOf(*last) & WS_GROUP) == 0) ++last;
    std::vector<HWND> group(first, last);
    if (previous) std::reverse(group.begin(), group.end());
    const auto from = static_cast<size_t>(std::find(group.begin(), group.end(), control) - group.begin());
    for (size_t step = 1; step < group.size(); ++step) {
        HWND item = group[(from + step) % group.size()];
        if (Usable(item)) return item;
    }
    return control;
}
