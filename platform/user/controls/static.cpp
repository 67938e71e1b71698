// The "STATIC" class: texts, icons, rectangles and frames that take no input. The pointer goes
// through them to their parent; a text's "&" marks the mnemonic that the dialog manager gives
// to the control after it.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "user/controls/control.h"
#include "user/controls/controls.h"
#include "user/controls/static_painter.h"
#include "win/gdi.h"

namespace zarvo::user {

namespace {

struct StaticState {
    HFONT font = 0;  // WM_SETFONT's; 0 draws in the system font
    HICON icon = 0;  // SS_ICON: what it shows
};

bool IsIcon(HWND handle) { return (StyleOf(handle) & 0x0F) == SS_ICON; }

// The icon that an SS_ICON static's text names: a name or "#number" of the program's icons,
// else the number of one of the layer's stock icons.
HICON IconNamed(HINSTANCE instance, LPCSTR name) {
    if (name == nullptr) return 0;
    if (!IS_INTRESOURCE(name) && name[0] == '#') {
        const long number = std::strtol(name + 1, nullptr, 10);
        if (number <= 0 || number > 0xFFFF) return 0;
        name = MAKEINTRESOURCE(static_cast<WORD>(number));
    }
    HICON icon = LoadIcon(instance, name);
    return icon != 0 ? icon : LoadIcon(0, name);
}

// An icon static is the icon's size.
void FitToIcon(HWND handle) {
    const Window* window = Find(handle, false);
    if (window == nullptr) return;
    MoveWindow(handle, window->rect.left, window->rect.top, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
               TRUE);
}

HICON SetIcon(HWND handle, HICON icon) {
    StaticState state = LoadState<StaticState>(handle);
    const HICON previous = state.icon;
    if (!IsIcon(handle)) return 0;
    state.icon = icon;
    StoreState(handle, state);
    if (icon != 0) FitToIcon(handle);
    Redraw(handle);
    return previous;
}

// Where a text's lines must end: a static that reaches the right edge of its parent's client
// area, or past it (a template's text one dialog unit wider than its dialog), keeps its words
// a margin clear of that edge, so that no letter touches the frame beyond it.
int16_t TextRight(HWND handle, const RECT& client) {
    constexpr int16_t kMargin = 2;
    const HWND parent = GetParent(handle);
    if (parent == 0) return 0;
    RECT parentClient;
    GetClientRect(parent, &parentClient);
    POINT origin = {0, 0};
    ClientToScreen(handle, &origin);
    ScreenToClient(parent, &origin);
    const int32_t right = parentClient.right - kMargin - origin.x;
    return right < client.right ? static_cast<int16_t>(std::max<int32_t>(right, 1)) : 0;
}

void Paint(HWND handle) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(handle, &paint);
    if (dc == 0) return;
    const StaticState state = LoadState<StaticState>(handle);
    const std::string text = TextOf(handle);
    StaticLook look;
    look.style = StyleOf(handle);
    look.enabled = (look.style & WS_DISABLED) == 0;
    look.text = text;
    look.icon = state.icon;
    GetClientRect(handle, &look.client);
    look.textRight = TextRight(handle, look.client);
    HGDIOBJ font = state.font != 0 ? SelectObject(dc, state.font) : 0;
    look.background = ControlBrush(handle, dc, CTLCOLOR_STATIC);
    PaintStatic(dc, look);
    if (font != 0) SelectObject(dc, font);
    EndPaint(handle, &paint);
}

LRESULT StaticProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
            if (create != nullptr && IsIcon(handle)) SetIcon(handle, IconNamed(create->hInstance, create->lpszName));
            return 0;
        }
        case WM_NCHITTEST: return HTTRANSPARENT;
        case WM_GETDLGCODE: return DLGC_STATIC;
        case STM_SETICON: return SetIcon(handle, wParam);
        case STM_GETICON: return LoadState<StaticState>(handle).icon;
        case WM_SETFONT: {
            StaticState state = LoadState<StaticState>(handle);
            state.font = wParam;
            StoreState(handle, state);
            if (LOWORD(static_cast<uint32_t>(lParam)) != 0) Redraw(handle);
            return 0;
        }
        case WM_GETFONT: return LoadState<StaticState>(handle).font;
        case WM_SETTEXT: {
            const LRESULT result = DefWindowProc(handle, message, wParam, lParam);
            Redraw(handle);
            return result;
        }
        case WM_ENABLE: Redraw(handle); return 0;
        case WM_ERASEBKGND: return 1;  // the paint draws the background itself
        case WM_PAINT: Paint(handle); return 0;
        default: return DefWindowProc(handle, message, wParam, lParam);
    }
}

}  // namespace

void RegisterStaticClass() {
    WNDCLASS wc{};
    wc.lpfnWndProc = StaticProc;
    wc.cbWndExtra = sizeof(StaticState);
    wc.hInstance = 0;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = "STATIC";
    RegisterClass(&wc);
}

}  // namespace zarvo::user
