// Making a dialog from its template: the font and its base units, the window, the controls,
// WM_SETFONT, WM_INITDIALOG and the initial focus.
#include <algorithm>

#include "core/screen_size.h"
#include "user/dialog/dialog.h"
#include "user/window/window.h"
#include "win/gdi.h"

namespace zarvo::user {

namespace {

constexpr int16_t kPointsPerInch = 72;
constexpr int16_t kPixelsPerInch = 96;

// The template's font at its point size, 0 for the system font.
HFONT MakeFont(const DialogTemplate& t) {
    if ((t.style & DS_SETFONT) == 0 || t.fontName == nullptr) return 0;
    const auto height = static_cast<int16_t>(-((t.pointSize * kPixelsPerInch + kPointsPerInch / 2) / kPointsPerInch));
    return CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, t.fontName);
}

void Offset(RECT& rect, int32_t dx, int32_t dy) {
    rect.left = static_cast<int16_t>(rect.left + dx);
    rect.right = static_cast<int16_t>(rect.right + dx);
    rect.top = static_cast<int16_t>(rect.top + dy);
    rect.bottom = static_cast<int16_t>(rect.bottom + dy);
}

int16_t ToPixelsX(int32_t units, int16_t baseX) { return static_cast<int16_t>(units * baseX / 4); }
int16_t ToPixelsY(int32_t units, int16_t baseY) { return static_cast<int16_t>(units * baseY / 8); }

// The dialog's window rectangle on the screen: its client area from the template, grown by its
// frame, and moved back onto the screen where it would leave it.
RECT DialogRect(const DialogTemplate& t, DWORD exStyle, HWND owner, int16_t baseX, int16_t baseY) {
    RECT rect = {ToPixelsX(t.x, baseX), ToPixelsY(t.y, baseY), 0, 0};
    rect.right = static_cast<int16_t>(rect.left + ToPixelsX(t.cx, baseX));
    rect.bottom = static_cast<int16_t>(rect.top + ToPixelsY(t.cy, baseY));
    AdjustWindowRectEx(&rect, t.style, FALSE, exStyle);
    if ((t.style & DS_ABSALIGN) == 0 && owner != 0) {
        POINT origin = {0, 0};
        ClientToScreen(owner, &origin);
        Offset(rect, origin.x, origin.y);
    }
    const host::Size screen = core::ScreenSize();
    const auto width = static_cast<int32_t>(screen.width);
    const auto height = static_cast<int32_t>(screen.height);
    const int32_t dx = rect.right > width ? width - rect.right : 0;
    const int32_t dy = rect.bottom > height ? height - rect.bottom : 0;
    Offset(rect, dx, dy);
    Offset(rect, rect.left < 0 ? -rect.left : 0, rect.top < 0 ? -rect.top : 0);
    return rect;
}

// Frees a dialog that could not be finished: its window, if it still exists, and its entry.
HWND Abandon(HWND dialog) {
    if (Find(dialog, false) != nullptr) DestroyWindow(dialog);
    ForgetDialog(dialog);
    return 0;
}

}  // namespace

// The average width of the 52 letters, rounded, and the cell height of font (the system font
// for 0): what four horizontal and eight vertical dialog units are.
void MeasureBaseUnits(HFONT font, int16_t& baseX, int16_t& baseY) {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    HDC dc = GetDC(GetDesktopWindow());
    HGDIOBJ previous = SelectObject(dc, font != 0 ? font : GetStockObject(SYSTEM_FONT));
    const DWORD extent = GetTextExtent(dc, kLetters, 52);
    TEXTMETRIC metrics = {};
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(GetDesktopWindow(), dc);
    baseX = static_cast<int16_t>((LOWORD(extent) / 26 + 1) / 2);
    baseY = metrics.tmHeight;
    if (baseX <= 0) baseX = 1;
    if (baseY <= 0) baseY = 1;
}

HWND MakeDialog(HINSTANCE instance, const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param) {
    DialogState& state = Dialogs();
    auto entry = std::make_unique<Dialog>();
    entry->font = MakeFont(t);
    MeasureBaseUnits(entry->font, entry->baseX, entry->baseY);
    Dialog* dialog = entry.get();
    state.dialogs.push_back(std::move(entry));

    const DWORD exStyle = (t.style & DS_MODALFRAME) != 0 ? WS_EX_DLGMODALFRAME : 0;
    const RECT rect = DialogRect(t, exStyle, owner, dialog->baseX, dialog->baseY);
    const DWORD style = t.style & ~WS_VISIBLE;  // shown once WM_INITDIALOG has been answered
    if (t.className == nullptr && FindClass(kDialogClassName, 0) == nullptr) RegisterDialogClass();
    state.pending = dialog;
    HWND handle = CreateWindowEx(exStyle, t.className != nullptr ? t.className : kDialogClassName,
                                 t.caption != nullptr ? t.caption : "", style, rect.left, rect.top,
                                 static_cast<int16_t>(rect.right - rect.left),
                                 static_cast<int16_t>(rect.bottom - rect.top), owner, 0, instance, nullptr);
    state.pending = nullptr;
    if (handle == 0) {
        // The entry is still there unless the window got as far as WM_NCDESTROY.
        auto it = std::find_if(state.dialogs.begin(), state.dialogs.end(),
                               [dialog](const auto& d) { return d.get() == dialog; });
        if (it != state.dialogs.end()) {
            if ((*it)->font != 0) DeleteObject((*it)->font);
            state.dialogs.erase(it);
        }
        return 0;
    }
    dialog->handle = handle;
    dialog->proc = proc;

    const HFONT font = dialog->font;
    if (font != 0) SendMessage(handle, WM_SETFONT, font, FALSE);
    for (const DialogItemTemplate& item : t.items) {
        const int16_t baseX = dialog->baseX;
        const int16_t baseY = dialog->baseY;
        HWND control = CreateWindowEx(0, item.className, item.text != nullptr ? item.text : "",
                                      item.style | WS_CHILD | WS_VISIBLE, ToPixelsX(item.x, baseX),
                                      ToPixelsY(item.y, baseY), ToPixelsX(item.cx, baseX), ToPixelsY(item.cy, baseY),
                                      handle, item.id, instance, nullptr);
        if (control == 0 || FindDialog(handle) == nullptr) return Abandon(handle);
        if (font != 0) SendMessage(control, WM_SETFONT, font, FALSE);
        if ((SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0) dialog->defId = item.id;
        if (FindDialog(handle) == nullptr) return Abandon(handle);
    }

    HWND first = GetNextDlgTabItem(handle, 0, FALSE);
    const LRESULT setFocus = SendMessage(handle, WM_INITDIALOG, first, param);
    dialog = FindDialog(handle);
    if (dialog == nullptr) return 0;
    if (setFocus != 0 && !dialog->ended) {
        first = GetNextDlgTabItem(handle, 0, FALSE);
        if (first != 0) FocusControl(handle, first);
    }
    return FindDialog(handle) != nullptr ? handle : 0;
}

void ForgetDialog(HWND handle) {
    DialogState& state = Dialogs();
    if (state.pending != nullptr && state.pending->handle == handle) state.pending = nullptr;
    for (auto& dialog : state.dialogs) {
        if (dialog->handle != handle || handle == 0) continue;
        if (dialog->font != 0) DeleteObject(dialog->font);
        dialog->font = 0;
    }
    std::erase_if(state.dialogs, [handle](const auto& d) { return d->handle == handle && handle != 0; });
}

}  // namespace zarvo::user
