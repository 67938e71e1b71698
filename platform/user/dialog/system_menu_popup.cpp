// The system menu as the user opens it: a click on the system-menu box or Alt+Space drops it
// below the box, with Move and Close (Close greyed where the window's menu greys it). It runs
// its own loop on the program's one thread, as a modal dialog does: the arrows move the
// highlight, Enter or an item's letter chooses, Esc, Alt or a click elsewhere closes it; a
// click on an item chooses it, and a press on the box dragged onto an item and released there
// chooses too. Other windows' messages (timers, paints) go on meanwhile. The chosen command
// reaches the window as WM_SYSCOMMAND once the menu has gone.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "host/host.h"
#include "user/controls/control.h"
#include "user/dialog/system_menu.h"
#include "user/window/frame.h"
#include "user/window/window.h"
#include "win/gdi.h"

namespace zarvo::user {

namespace {

constexpr const char* kMenuClass = "#SystemMenu";
constexpr uint32_t kDoubleClickMs = 500;  // a second press on the box this soon closes the window

struct Item {
    const char* text;      // "&" marks the letter that chooses it; nullptr for the separator
    const char* shortcut;  // shown at the right
    WPARAM command;
};

constexpr Item kItems[] = {
    {"&Move", "", SC_MOVE},
    {nullptr, nullptr, 0},
    {"&Close", "Alt+F4", SC_CLOSE},
};
constexpr int32_t kItemCount = static_cast<int32_t>(std::size(kItems));
constexpr int32_t kCloseItem = 2;

// The open menu; there is at most one.
struct Tracking {
    HWND window = 0;
    HWND popup = 0;
    SystemMenuLayout layout;
    bool enabled[kItemCount] = {};
    int32_t selected = -1;
};
Tracking* tracking = nullptr;

int16_t TextWidth(HDC dc, const char* text) {
    if (text == nullptr || *text == '\0') return 0;
    RECT calc = {};
    DrawText(dc, text, -1, &calc, DT_CALCRECT | DT_SINGLELINE);
    return calc.right;
}

void Paint(HWND popup) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(popup, &paint);
    if (dc == 0) return;
    RECT client;
    GetClientRect(popup, &client);
    FillSysColour(dc, client, COLOR_MENU);
    if (tracking != nullptr && tracking->popup == popup) {
        const SystemMenuLayout& layout = tracking->layout;
        HGDIOBJ previous = SelectObject(dc, GetStockObject(SYSTEM_FONT));
        SetBkMode(dc, TRANSPARENT);
        for (int32_t i = 0; i < kItemCount; ++i) {
            const RECT& r = layout.items[static_cast<size_t>(i)];
            if (kItems[i].text == nullptr) {
                const int16_t middle = static_cast<int16_t>((r.top + r.bottom) / 2);
                FillSysColour(dc, {r.left, middle, r.right, static_cast<int16_t>(middle + 1)}, COLOR_MENUTEXT);
                continue;
            }
            const bool selected = i == tracking->selected;
            if (selected) FillSysColour(dc, r, COLOR_HIGHLIGHT);
            const int16_t colour = !tracking->enabled[i] ? COLOR_GRAYTEXT
                                   : selected            ? COLOR_HIGHLIGHTTEXT
                                                         : COLOR_MENUTEXT;
            SetTextColor(dc, GetSysColor(colour));
            RECT text = {static_cast<int16_t>(r.left + layout.margin), r.top, r.right, r.bottom};
            DrawText(dc, kItems[i].text, -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
            RECT shortcut = {static_cast<int16_t>(r.left + layout.shortcutLeft), r.top, r.right, r.bottom};
            DrawText(dc, kItems[i].shortcut, -1, &shortcut, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        SelectObject(dc, previous);
    }
    EndPaint(popup, &paint);
}

LRESULT MenuProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        Paint(window);
        return 0;
    }
    if (message == WM_ERASEBKGND) return 1;  // WM_PAINT fills it all
    return DefWindowProc(window, message, wParam, lParam);
}

bool RegisterMenuClass() {
    if (FindClass(kMenuClass, 0) != nullptr) return true;
    WNDCLASS wc = {};
    wc.lpfnWndProc = MenuProc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = kMenuClass;
    return RegisterClass(&wc) != 0;
}

// The item under a point of the popup's client area; -1 over none or the separator.
int32_t ItemAt(const Tracking& t, POINT pt) {
    for (int32_t i = 0; i < kItemCount; ++i) {
        const RECT& r = t.layout.items[static_cast<size_t>(i)];
        if (pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom)
            return kItems[i].text != nullptr ? i : -1;
    }
    return -1;
}

bool InsidePopup(const Tracking& t, POINT pt) {
    RECT client;
    GetClientRect(t.popup, &client);
    return pt.x >= 0 && pt.y >= 0 && pt.x < client.right && pt.y < client.bottom;
}

void Select(Tracking& t, int32_t item) {
    if (item == t.selected) return;
    t.selected = item;
    InvalidateRect(t.popup, nullptr, FALSE);
}

// The next item with a text from the selection, down or up, round the ends.
int32_t Step(const Tracking& t, int32_t direction) {
    int32_t at = t.selected < 0 ? (direction > 0 ? -1 : kItemCount) : t.selected;
    for (int32_t n = 0; n < kItemCount; ++n) {
        at = (at + direction + kItemCount) % kItemCount;
        if (kItems[at].text != nullptr) return at;
    }
    return t.selected;
}

int32_t ItemOfLetter(WPARAM vk) {
    for (int32_t i = 0; i < kItemCount; ++i) {
        const char* text = kItems[i].text;
        const char* amp = text != nullptr ? std::strchr(text, '&') : nullptr;
        if (amp != nullptr && std::toupper(static_cast<unsigned char>(amp[1])) == static_cast<int>(vk)) return i;
    }
    return -1;
}

POINT ClientPoint(LPARAM lParam) {
    const auto packed = static_cast<uint32_t>(lParam);
    return {static_cast<int16_t>(LOWORD(packed)), static_cast<int16_t>(HIWORD(packed))};
}

// Whether a point of the popup's client area lies over the window's system-menu box.
bool OverBox(const Tracking& t, POINT pt) {
    POINT screen = pt;
    ClientToScreen(t.popup, &screen);
    const auto at = static_cast<uint32_t>(MAKELONG(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
    return SendMessage(t.window, WM_NCHITTEST, 0, static_cast<LPARAM>(at)) == HTSYSMENU;
}

// What a message does to the open menu: 0 while it stays open, the command chosen, or -1 when
// it closes without one.
enum : int32_t { kStay = 0, kCancel = -1 };

int32_t Choose(const Tracking& t, int32_t item) {
    if (item < 0 || !t.enabled[item]) return kStay;
    return static_cast<int32_t>(kItems[item].command);
}

int32_t Key(Tracking& t, WPARAM vk) {
    switch (vk) {
        case VK_UP: Select(t, Step(t, -1)); return kStay;
        case VK_DOWN: Select(t, Step(t, 1)); return kStay;
        case VK_RETURN: return Choose(t, t.selected);
        case VK_ESCAPE:
        case VK_MENU: return kCancel;
        default: return Choose(t, ItemOfLetter(vk));
    }
}

}  // namespace

SystemMenuLayout LayOutSystemMenu(HDC dc) {
    SystemMenuLayout layout;
    HGDIOBJ previous = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    RECT cell = {};
    DrawText(dc, "M", 1, &cell, DT_CALCRECT | DT_SINGLELINE);
    layout.margin = static_cast<int16_t>(cell.right + 4);
    const int16_t itemHeight = static_cast<int16_t>(cell.bottom + 4);
    int16_t textWidth = 0, shortcutWidth = 0;
    for (const Item& item : kItems) {
        textWidth = std::max(textWidth, TextWidth(dc, item.text));
        shortcutWidth = std::max(shortcutWidth, TextWidth(dc, item.shortcut));
    }
    SelectObject(dc, previous);
    layout.shortcutLeft = static_cast<int16_t>(layout.margin + textWidth + 3 * cell.right);
    layout.width = static_cast<int16_t>(layout.shortcutLeft + shortcutWidth + layout.margin);
    int16_t y = 0;
    for (const Item& item : kItems) {
        const int16_t height = item.text != nullptr ? itemHeight : static_cast<int16_t>(cell.bottom / 2);
        layout.items.push_back({0, y, layout.width, static_cast<int16_t>(y + height)});
        y = static_cast<int16_t>(y + height);
    }
    layout.height = y;
    return layout;
}

void TrackSystemMenu(HWND handle, bool byPointer) {
    Window* window = Find(handle, false);
    if (tracking != nullptr || window == nullptr || window->parent != 0 || (window->style & WS_SYSMENU) == 0) return;
    if (!RegisterMenuClass()) return;
    Tracking t;
    t.window = handle;
    HDC dc = GetWindowDC(handle);
    t.layout = LayOutSystemMenu(dc);
    ReleaseDC(handle, dc);
    for (int32_t i = 0; i < kItemCount; ++i) t.enabled[i] = i != kCloseItem || !IsCloseDisabled(handle);
    t.selected = byPointer ? -1 : 0;

    // Below the system-menu box, kept on the screen.
    RECT bar = {}, box = {};
    const bool caption = CaptionParts(*window, bar, box);
    const int32_t width = t.layout.width + 2 * kBorderWidth, height = t.layout.height + 2 * kBorderWidth;
    const int32_t screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    int32_t x = window->rect.left + (caption ? box.left : 0);
    int32_t y = window->rect.top + (caption ? box.bottom + 1 : 0);
    x = std::clamp(x, 0, std::max(0, screenWidth - width));
    if (y + height > screenHeight) y = std::max(0, window->rect.top - height);
    t.popup = CreateWindow(kMenuClass, "", WS_POPUP | WS_BORDER, static_cast<int16_t>(x), static_cast<int16_t>(y),
                           static_cast<int16_t>(width), static_cast<int16_t>(height), handle, 0, 0, nullptr);
    if (t.popup == 0) return;
    tracking = &t;
    ShowWindow(t.popup, SW_SHOWNA);
    UpdateWindow(t.popup);
    const HWND previousCapture = SetCapture(t.popup);
    const DWORD opened = host::Current().Now();

    bool held = byPointer;  // the press that opened the menu is still down
    int32_t outcome = kStay;
    while (outcome == kStay) {
        if (!IsWindow(handle) || !IsWindow(t.popup) || GetCapture() != t.popup) {
            outcome = kCancel;
            break;
        }
        MSG msg;
        if (!GetMessage(&msg, 0, 0, 0)) {
            PostQuitMessage(static_cast<int16_t>(msg.wParam));  // for the loop outside
            outcome = kCancel;
            break;
        }
        if (CallMsgFilter(&msg, MSGF_MENU)) continue;
        const POINT pt = ClientPoint(msg.lParam);
        switch (msg.message) {
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN: outcome = Key(t, msg.wParam); break;
            case WM_KEYUP:
            case WM_SYSKEYUP:
            case WM_CHAR:
            case WM_SYSCHAR: break;
            case WM_MOUSEMOVE:
                if (InsidePopup(t, pt) || held) Select(t, ItemAt(t, pt));
                break;
            case WM_LBUTTONDOWN:
            case WM_LBUTTONDBLCLK:
                if (InsidePopup(t, pt)) {
                    held = true;
                    Select(t, ItemAt(t, pt));
                } else if (OverBox(t, pt) && msg.time - opened <= kDoubleClickMs && byPointer) {
                    // A double click on the box closes the window, unless its Close is greyed.
                    outcome = t.enabled[kCloseItem] ? Choose(t, kCloseItem) : kCancel;
                } else {
                    outcome = kCancel;
                }
                break;
            case WM_LBUTTONUP:
                // Letting go of the opening press over the box leaves the menu open.
                if (InsidePopup(t, pt)) {
                    outcome = Choose(t, ItemAt(t, pt));
                } else if (!(held && byPointer && OverBox(t, pt))) {
                    outcome = held ? kCancel : kStay;
                }
                held = false;
                break;
            case WM_RBUTTONDOWN:
            case WM_MBUTTONDOWN:
                if (!InsidePopup(t, pt)) outcome = kCancel;
                break;
            case WM_RBUTTONUP:
            case WM_MBUTTONUP:
            case WM_RBUTTONDBLCLK:
            case WM_MBUTTONDBLCLK: break;
            default: DispatchMessage(&msg); break;
        }
    }

    tracking = nullptr;
    if (GetCapture() == t.popup) ReleaseCapture();
    if (previousCapture != 0 && IsWindow(previousCapture)) SetCapture(previousCapture);
    if (IsWindow(t.popup)) DestroyWindow(t.popup);
    if (outcome > 0 && IsWindow(handle)) SendMessage(handle, WM_SYSCOMMAND, static_cast<WPARAM>(outcome), 0);
}

bool IsSystemMenuOpen() { return tracking != nullptr; }

}  // namespace zarvo::user
