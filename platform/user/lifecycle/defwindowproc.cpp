// DefWindowProc: the default handling of every message a window procedure passes on.
#include <algorithm>
#include <cstring>

#include "user/dialog/system_menu.h"
#include "user/input/capture.h"
#include "user/paint/frame_paint.h"
#include "user/window/frame.h"
#include "user/window/window.h"
#include "win/gdi.h"

using namespace zarvo::user;

namespace {

LRESULT EraseBackground(Window& window, HDC dc) {
    HBRUSH brush = window.cls != nullptr ? window.cls->wc.hbrBackground : 0;
    if (brush == 0 || dc == 0) return 0;
    RECT client;
    GetClientRect(window.handle, &client);
    FillRect(dc, &client, brush);
    return 1;
}

// The parent decides first; then the class cursor over the window's own client area (a parent
// asked about a child's leaves the child its own, an edit's I-beam), the arrow over a frame.
LRESULT SetClassCursor(Window& window, WPARAM wParam, LPARAM lParam) {
    if (window.parent != 0 && SendMessage(window.parent, WM_SETCURSOR, wParam, lParam) != 0) return TRUE;
    const auto part = static_cast<int16_t>(LOWORD(static_cast<uint32_t>(lParam)));
    if (part > HTCLIENT) {
        SetCursor(LoadCursor(0, IDC_ARROW));
        return TRUE;
    }
    if (part != HTCLIENT || wParam != window.handle) return FALSE;
    HCURSOR cursor = window.cls != nullptr ? window.cls->wc.hCursor : 0;
    if (cursor == 0) return FALSE;
    SetCursor(cursor);
    return TRUE;
}

// The classic colours of a control: black text on white, scroll bars on their grey.
LRESULT ControlColour(HDC dc, WORD kind) {
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return static_cast<LRESULT>(GetStockObject(kind == CTLCOLOR_SCROLLBAR ? LTGRAY_BRUSH : WHITE_BRUSH));
}

LRESULT CopyText(const Window& window, WPARAM size, LPARAM lParam) {
    auto* buffer = reinterpret_cast<char*>(lParam);
    if (buffer == nullptr || size == 0) return 0;
    size_t count = std::min<size_t>(window.text.size(), size - 1u);
    std::memcpy(buffer, window.text.data(), count);
    buffer[count] = '\0';
    return static_cast<LRESULT>(count);
}

}  // namespace

LRESULT DefWindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = Find(handle);
    if (window == nullptr) return 0;
    switch (message) {
        case WM_NCCREATE: {
            auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
            if (create != nullptr && create->lpszName != nullptr && !IS_INTRESOURCE(create->lpszName)) {
                window->text = create->lpszName;
            }
            return TRUE;
        }
        case kMouseWheel:
            if (window->parent != 0 && (window->style & WS_CHILD) != 0)
                return SendMessage(window->parent, message, wParam, lParam);
            return 0;
        case WM_CLOSE: DestroyWindow(handle); return 0;
        case WM_SYSCOMMAND:
            switch (wParam & 0xFFF0) {
                case SC_CLOSE: SendMessage(handle, WM_CLOSE, 0, 0); break;
                // From the caption the pointer drags the window; from the menu the keys move it.
                case SC_MOVE:
                    if ((wParam & 0x000F) == HTCAPTION) {
                        BeginMove(handle);
                    } else {
                        BeginKeyboardMove(handle);
                    }
                    break;
                case SC_MOUSEMENU: TrackSystemMenu(handle, true); break;
                case SC_KEYMENU:
                    if (lParam == ' ') TrackSystemMenu(handle, false);
                    break;
                default: break;
            }
            return 0;
        case WM_NCHITTEST: {
            const auto packed = static_cast<uint32_t>(lParam);
            return HitTest(*window, {static_cast<int16_t>(LOWORD(packed)), static_cast<int16_t>(HIWORD(packed))});
        }
        case WM_NCLBUTTONDOWN:
            // Pressing the caption moves the window and pressing the box opens the system menu,
            // through the system commands a program can refuse.
            if (static_cast<int16_t>(wParam) == HTCAPTION) {
                SendMessage(handle, WM_SYSCOMMAND, static_cast<WPARAM>(SC_MOVE | HTCAPTION), lParam);
            } else if (static_cast<int16_t>(wParam) == HTSYSMENU) {
                SendMessage(handle, WM_SYSCOMMAND, static_cast<WPARAM>(SC_MOUSEMENU | HTSYSMENU), lParam);
            }
            return 0;
        case WM_NCLBUTTONDBLCLK:
            if (static_cast<int16_t>(wParam) == HTSYSMENU) SendMessage(handle, WM_SYSCOMMAND, SC_CLOSE, lParam);
            return 0;
        case WM_NCPAINT: PaintFrame(handle); return 0;
        case WM_SYSCHAR:
            // Alt+Space opens the system menu of the top-level window.
            if (wParam == ' ') SendMessage(TopLevelOf(handle), WM_SYSCOMMAND, SC_KEYMENU, ' ');
            return 0;
        case WM_SYSKEYDOWN:
            // Alt+F4 asks the top-level window to close through its system command.
            if (wParam == VK_F4 && (static_cast<uint32_t>(lParam) & (1u << 29)) != 0) {
                PostMessage(TopLevelOf(handle), WM_SYSCOMMAND, SC_CLOSE, 0);
            }
            return 0;
        case WM_ERASEBKGND: return EraseBackground(*window, wParam);
        case WM_PAINT: {
            PAINTSTRUCT paint;
            if (BeginPaint(handle, &paint) != 0) EndPaint(handle, &paint);
            return 0;
        }
        case WM_SETCURSOR: return SetClassCursor(*window, wParam, lParam);
        case WM_NCACTIVATE:
            window->frameActive = wParam != 0;
            PaintFrame(handle);
            return TRUE;
        case WM_ACTIVATE:
            if (wParam != WA_INACTIVE) SetFocus(handle);
            return 0;
        case WM_SETTEXT: {
            auto* text = reinterpret_cast<const char*>(lParam);
            window->text = text != nullptr ? text : "";
            ReportTopLevels();
            if (Find(handle) != nullptr && HasCaption(window->style)) PaintFrame(handle);
            return TRUE;
        }
        case WM_CTLCOLOR: return ControlColour(wParam, HIWORD(static_cast<uint32_t>(lParam)));
        case WM_GETTEXT: return CopyText(*window, wParam, lParam);
        case WM_GETTEXTLENGTH: return static_cast<LRESULT>(window->text.size());
        default: return 0;
    }
}
