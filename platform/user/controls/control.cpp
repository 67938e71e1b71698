// What the controls share.
#include "user/controls/control.h"

#include "win/gdi.h"

namespace zarvo::user {

// A window that is gone reads as style 0, so a caller sees no style bits rather than an error.
DWORD StyleOf(HWND control) {
    const Window* window = Find(control, false);
    return window != nullptr ? window->style : 0;
}

std::string TextOf(HWND control) {
    const Window* window = Find(control, false);
    return window != nullptr ? window->text : std::string();
}

HBRUSH ControlBrush(HWND control, HDC dc, WORD kind) {
    const LPARAM which = MAKELPARAM(control, kind);
    HWND parent = GetParent(control);
    LRESULT brush = parent != 0 ? SendMessage(parent, WM_CTLCOLOR, dc, which) : 0;
    // Without a parent, or when it answers 0, the default answer is used.
    if (brush == 0) brush = DefWindowProc(control, WM_CTLCOLOR, dc, which);
    return static_cast<HBRUSH>(brush);
}

void NotifyParent(HWND control, WORD code) {
    HWND parent = GetParent(control);
    if (parent == 0) return;
    // SendMessage returns once the parent has handled the code, and the parent may have destroyed
    // the control by then.
    SendMessage(parent, WM_COMMAND, GetWindowWord(control, GWW_ID), MAKELPARAM(control, code));
}

void Redraw(HWND control) { InvalidateRect(control, nullptr, FALSE); }

void FillSysColour(HDC dc, const RECT& rect, int16_t colour) {
    // The brush lives for this one fill and is deleted here, so repeated painting does not pile up
    // GDI objects.
    HBRUSH brush = CreateSolidBrush(GetSysColor(colour));
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

}  // namespace zarvo::user
