// MessageBox: a dialog made at run time from the text, the caption and the type, laid out by
// message_box_layout.h over the text as the box's font measures it.
#include <algorithm>
#include <vector>

#include "user/dialog/dialog.h"
#include "user/dialog/message_box_layout.h"
#include "user/window/window.h"
#include "win/gdi.h"
#include "zarvo/platform.h"

namespace zarvo::user {

namespace {

constexpr const char* kFontName = "MS Sans Serif";
constexpr int16_t kFontPoints = 8;
constexpr int16_t kFontHeight = -11;  // 8 points at 96 dots per inch
constexpr DWORD kBoxStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_ABSALIGN;
constexpr WORD kIconId = 20;
constexpr WORD kTextId = 0xFFFF;
constexpr UINT kTextFormat = DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;

struct Button {
    WPARAM id;
    const char* label;
};

constexpr Button kOk = {IDOK, "OK"};
constexpr Button kCancel = {IDCANCEL, "Cancel"};
constexpr Button kAbort = {IDABORT, "&Abort"};
constexpr Button kRetry = {IDRETRY, "&Retry"};
constexpr Button kIgnore = {IDIGNORE, "&Ignore"};
constexpr Button kYes = {IDYES, "&Yes"};
constexpr Button kNo = {IDNO, "&No"};

// The buttons of each MB_ type, left to right; an empty set for a type that does not exist.
std::vector<Button> ButtonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OK: return {kOk};
        case MB_OKCANCEL: return {kOk, kCancel};
        case MB_ABORTRETRYIGNORE: return {kAbort, kRetry, kIgnore};
        case MB_YESNOCANCEL: return {kYes, kNo, kCancel};
        case MB_YESNO: return {kYes, kNo};
        case MB_RETRYCANCEL: return {kRetry, kCancel};
        default: return {};
    }
}

// The icon's resource name as an SS_ICON static's text names it; nullptr for none.
const char* IconOf(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONHAND: return "#32513";
        case MB_ICONQUESTION: return "#32514";
        case MB_ICONEXCLAMATION: return "#32515";
        case MB_ICONASTERISK: return "#32516";
        default: return nullptr;
    }
}

// What the box's procedure needs at WM_INITDIALOG.
struct BoxSetup {
    UINT type;
    WPARAM defaultId;
};

BOOL MessageBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            const auto* setup = reinterpret_cast<const BoxSetup*>(lParam);
            // Centred on the screen, and all of it on the screen where it fits.
            RECT rect;
            GetWindowRect(box, &rect);
            const int32_t width = rect.right - rect.left;
            const int32_t height = rect.bottom - rect.top;
            const int32_t x = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
            const int32_t y = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
            MoveWindow(box, static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(width),
                       static_cast<int16_t>(height), FALSE);
            // Without Cancel, and without OK alone, the box can only be answered by its buttons.
            if (GetDlgItem(box, IDCANCEL) == 0 && (setup->type & MB_TYPEMASK) != MB_OK) {
                EnableMenuItem(GetSystemMenu(box, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED | MF_DISABLED);
            }
            MessageBeep(setup->type & MB_ICONMASK);
            SetFocus(GetDlgItem(box, static_cast<int16_t>(setup->defaultId)));
            return FALSE;
        }
        case WM_COMMAND: {
            const WPARAM id = wParam;
            // Esc and the close request: Cancel where there is one, OK in a box of OK alone.
            if (id == IDCANCEL && GetDlgItem(box, IDCANCEL) == 0) {
                if (GetDlgItem(box, IDOK) != 0) EndDialog(box, IDOK);
                return TRUE;
            }
            if (id >= IDOK && id <= IDNO && GetDlgItem(box, static_cast<int16_t>(id)) != 0)
                EndDialog(box, static_cast<int16_t>(id));
            return TRUE;
        }
        default: return FALSE;
    }
}

int32_t LabelWidth(HDC dc, const char* label) {
    RECT r = {0, 0, 0, 0};
    DrawText(dc, label, -1, &r, DT_CALCRECT | DT_SINGLELINE);
    return r.right - r.left;
}

// The other top-level windows of the program, disabled for a system- or task-modal box; the
// ones that were enabled are enabled again after it.
std::vector<HWND> DisableTopLevels() {
    std::vector<HWND> disabled;
    for (HWND window : Windows().topLevels) {
        if (IsWindowEnabled(window)) disabled.push_back(window);
    }
    for (HWND window : disabled) EnableWindow(window, FALSE);
    return disabled;
}

}  // namespace

}  // namespace zarvo::user

using namespace zarvo::user;

int16_t MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    const std::vector<Button> buttons = ButtonsOf(type);
    if (buttons.empty()) return 0;
    if (text == nullptr || IS_INTRESOURCE(text)) text = "";
    if (caption == nullptr || IS_INTRESOURCE(caption)) caption = "Error";
    const bool hasIcon = IconOf(type) != nullptr;
    // A default beyond the buttons leaves the first one the default.
    const size_t asked = (type & MB_DEFMASK) >> 8;
    const size_t defaultIndex = asked < buttons.size() ? asked : 0;

    // The text measured as the box's static text will draw it, in the box's font.
    MessageBoxMetrics metrics;
    metrics.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    metrics.screenHeight = GetSystemMetrics(SM_CYSCREEN);
    RECT frame = {0, 0, 0, 0};
    AdjustWindowRectEx(&frame, kBoxStyle, FALSE, WS_EX_DLGMODALFRAME);
    metrics.frameWidth = frame.right - frame.left;
    metrics.frameHeight = frame.bottom - frame.top;
    HFONT font = CreateFont(kFontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, kFontName);
    const HWND desktop = GetDesktopWindow();
    HDC dc = GetDC(desktop);
    if (font == 0 || dc == 0) {
        if (dc != 0) ReleaseDC(desktop, dc);
        if (font != 0) DeleteObject(font);
        return 0;
    }
    int16_t baseX = 0, baseY = 0;
    MeasureBaseUnits(font, baseX, baseY);
    metrics.baseX = std::max<int32_t>(1, baseX);
    metrics.baseY = std::max<int32_t>(1, baseY);
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRIC tm = {};
    GetTextMetrics(dc, &tm);
    RECT textRect = {0, 0, static_cast<int16_t>(std::min<int32_t>(MaxTextWidth(metrics, hasIcon), INT16_MAX)), 0};
    DrawText(dc, text, -1, &textRect, DT_CALCRECT | kTextFormat);
    std::vector<int32_t> labelWidths;
    for (const Button& b : buttons) labelWidths.push_back(LabelWidth(dc, b.label));
    SelectObject(dc, previous);
    ReleaseDC(desktop, dc);
    DeleteObject(font);

    const MessageBoxLayout layout = LayOutMessageBox(metrics, hasIcon, textRect.right - textRect.left,
                                                     textRect.bottom - textRect.top, tm.tmHeight, labelWidths);
    std::vector<zarvo::DialogItemTemplate> items;
    if (hasIcon) {
        const DialogUnitsRect& r = layout.icon;
        items.push_back({"STATIC", kIconId, WS_CHILD | WS_VISIBLE | SS_ICON, r.x, r.y, r.cx, r.cy, IconOf(type)});
    }
    {
        const DialogUnitsRect& r = layout.text;
        items.push_back({"STATIC", kTextId, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, r.x, r.y, r.cx, r.cy, text});
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        const DialogUnitsRect& r = layout.buttons[i];
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                            (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        items.push_back({"BUTTON", static_cast<WORD>(buttons[i].id), style, r.x, r.y, r.cx, r.cy, buttons[i].label});
    }
    zarvo::DialogTemplate box = {};
    box.style = kBoxStyle;
    box.cx = layout.width;
    box.cy = layout.height;
    box.caption = caption;
    box.fontName = kFontName;
    box.pointSize = kFontPoints;
    box.items = items;
    if ((type & MB_MODEMASK) == MB_SYSTEMMODAL) box.style |= DS_SYSMODAL;

    // Application-modal: the owner is disabled as by any modal dialog; system- and task-modal:
    // every window of the program.
    const std::vector<HWND> disabled = (type & MB_MODEMASK) != MB_APPLMODAL ? DisableTopLevels() : std::vector<HWND>{};
    BoxSetup setup = {type, buttons[defaultIndex].id};
    const HINSTANCE instance = owner != 0 ? GetWindowWord(owner, GWW_HINSTANCE) : 0;
    // Its loop filters with MSGF_MESSAGEBOX, so the program's hooks know a message box from a
    // dialog (F1 is no dialog's help key here).
    const int16_t result = RunDialog(instance, box, owner, ToFarProc(MessageBoxProc), reinterpret_cast<LPARAM>(&setup),
                                     MSGF_MESSAGEBOX);
    for (HWND window : disabled) EnableWindow(window, TRUE);
    return result < 0 ? 0 : result;
}
