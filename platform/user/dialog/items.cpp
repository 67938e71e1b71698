// The calls that reach a dialog's controls by id, and the dialog units of MapDialogRect.
#include <cstdio>

#include "user/dialog/dialog.h"
#include "user/window/window.h"
#include "win/gdi.h"

using namespace zarvo::user;

// The search covers direct children only and stops at the first match, so of two controls sharing
// an id the later one in the list is never reached. The id is compared as a WORD: -1 finds a
// control stored with 65535.
HWND GetDlgItem(HWND dialog, int16_t id) {
    Window* window = Find(dialog, false);
    if (window == nullptr) return 0;
    for (HWND child : window->children) {
        Window* control = Find(child, false);
        if (control != nullptr && control->id == static_cast<WORD>(id)) return child;
    }
    return 0;
}

int16_t GetDlgCtrlID(HWND control) {
    Window* window = Find(control, false);
    // A window without a parent answers 0 whatever its id field holds.
    return window != nullptr && window->parent != 0 ? static_cast<int16_t>(window->id) : 0;
}

LRESULT SendDlgItemMessage(HWND dialog, int16_t id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND control = GetDlgItem(dialog, id);
    return control != 0 ? SendMessage(control, message, wParam, lParam) : 0;
}

void SetDlgItemText(HWND dialog, int16_t id, LPCSTR text) {
    SendDlgItemMessage(dialog, id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : ""));
}

int16_t GetDlgItemText(HWND dialog, int16_t id, LPSTR buffer, int16_t size) {
    if (buffer == nullptr || size <= 0) return 0;
    // Emptied before the message goes out, so the buffer is a valid empty string even when no
    // control has the id.
    buffer[0] = '\0';
    return static_cast<int16_t>(
        SendDlgItemMessage(dialog, id, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

void SetDlgItemInt(HWND dialog, int16_t id, UINT value, BOOL isSigned) {
    char text[8];
    if (isSigned) {
        // The narrowing gives the sign: 65535 is written as "-1". The longest text, "-32768",
        // takes seven of the eight bytes with its terminator.
        std::snprintf(text, sizeof text, "%d", static_cast<int>(static_cast<int16_t>(value)));
    } else {
        std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(value));
    }
    SetDlgItemText(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int16_t id, BOOL* translated, BOOL isSigned) {
    // Cleared first so that each early return below reports failure; the returned 0 alone could
    // also be a real value.
    if (translated != nullptr) *translated = FALSE;
    char text[32];
    if (GetDlgItem(dialog, id) == 0) return 0;
    GetDlgItemText(dialog, id, text, sizeof text);
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = false;
    if (isSigned && (*p == '-' || *p == '+')) negative = *p++ == '-';
    if (*p < '0' || *p > '9') return 0;
    int32_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // Checked at each digit, so value is at most 65535 before the next multiplication and a
        // long run of digits cannot overflow it.
        if (value > 65535) return 0;
    }
    while (*p == ' ' || *p == '\t') ++p;
    if (*p != '\0') return 0;
    if (negative) value = -value;
    // The sign is applied by now: "-32768" passes as signed, "32768" does not.
    if (isSigned ? (value < -32768 || value > 32767) : value > 65535) return 0;
    if (translated != nullptr) *translated = TRUE;
    return static_cast<UINT>(value);
}

BOOL CheckDlgButton(HWND dialog, int16_t id, UINT check) {
    HWND control = GetDlgItem(dialog, id);
    if (control == 0) return FALSE;
    SendMessage(control, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int16_t id) {
    HWND control = GetDlgItem(dialog, id);
    return control != 0 ? static_cast<UINT>(SendMessage(control, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int16_t firstId, int16_t lastId, int16_t checkId) {
    if (Find(dialog, false) == nullptr) return FALSE;
    // The counter is wider than the ids: an int16_t would wrap after 32767 and never pass a lastId
    // of that value.
    for (int32_t id = firstId; id <= lastId; ++id) {
        const auto item = static_cast<int16_t>(id);
        // Ids without a control are skipped, and a checkId outside the range leaves the whole
        // group unchecked.
        if (HWND control = GetDlgItem(dialog, item)) SendMessage(control, BM_SETCHECK, item == checkId ? 1 : 0, 0);
    }
    return TRUE;
}

void MapDialogRect(HWND dialog, LPRECT rect) {
    const Dialog* d = FindDialog(dialog);
    if (d == nullptr || rect == nullptr) return;
    // Multiplying first keeps the fraction until the end: 10 units at baseX 7 give 70 / 4 = 17,
    // where dividing first would give 14. MakeDialog places controls by the same formula.
    rect->left = static_cast<int16_t>(rect->left * d->baseX / 4);
    rect->right = static_cast<int16_t>(rect->right * d->baseX / 4);
    rect->top = static_cast<int16_t>(rect->top * d->baseY / 8);
    rect->bottom = static_cast<int16_t>(rect->bottom * d->baseY / 8);
}

LONG GetDialogBaseUnits() {
    int16_t baseX = 0;
    int16_t baseY = 0;
    MeasureBaseUnits(0, baseX, baseY);
    return static_cast<LONG>(MAKELONG(baseX, baseY));
}
