// The help viewer's window: its class, layout, painting and scrolling.
#include "user/help/viewer.h"

#include <algorithm>
#include <optional>

#include "core/reset_steps.h"
#include "user/window/window.h"
#include "win/gdi.h"

namespace zarvo::user::help {

namespace {

// Shows one help topic at a time from the state that Help() returns: the wrapped lines, the first
// one in view, the font and the child handles. ShowHelpTopic makes the window if needed, stores
// the topic and wraps it; ViewerProc turns scroll bar, wheel and keys into a target line that
// ScrollTo clamps and stores, and Paint draws from that line down. Painting, scrolling and child
// placement agree because they take their rectangles from LayOutViewer for the client size. After
// a change of topic or width, WrapTopic must run before UpdateScrollBar, which needs the new line
// count and height.
constexpr LPCSTR kViewerClass = "HelpViewer";
constexpr int32_t kMargin = 8;
constexpr int32_t kButtonWidth = 72;
constexpr int32_t kButtonHeight = 24;
constexpr int32_t kScrollBarWidth = 16;
constexpr int16_t kClientWidth = 440;
constexpr int16_t kClientHeight = 320;
constexpr int32_t kWheelLines = 3;  // lines a notch of the mouse wheel scrolls
constexpr DWORD kViewerStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
// The Close button answers as Cancel does in a dialog.
constexpr WPARAM kCloseId = IDCANCEL;

int32_t VisibleLines(const HelpState& help) {
    RECT client;
    GetClientRect(help.viewer, &client);
    const ViewerLayout layout = LayOutViewer(client.right, client.bottom);
    return std::max<int32_t>(1, (layout.text.bottom - layout.text.top) / help.lineHeight);
}

// The scroll bar's positions are 16-bit: of a topic longer than that, the first 32767 lines show.
int32_t LastFirstLine(const HelpState& help) {
    // With 21 lines visible, 50 lines give 29 as the last position; 10 lines give -11, which the
    // clamp turns into 0, so a short topic does not scroll.
    const int32_t last = static_cast<int32_t>(std::min<size_t>(help.lines.size(), INT16_MAX)) - VisibleLines(help);
    return std::clamp<int32_t>(last, 0, INT16_MAX);
}

void UpdateScrollBar(const HelpState& help) {
    // The handle is 0 when the control could not be made; scrolling by key and wheel works without
    // it.
    if (help.scrollBar == 0) return;
    const int32_t last = LastFirstLine(help);
    // The range is set without a redraw, and the position after it with one, so the bar is drawn
    // once with both new values.
    SetScrollRange(help.scrollBar, SB_CTL, 0, static_cast<int16_t>(last), FALSE);
    SetScrollPos(help.scrollBar, SB_CTL, static_cast<int16_t>(help.firstLine), TRUE);
    EnableWindow(help.scrollBar, last > 0);
}

void InvalidateText(const HelpState& help) {
    RECT client;
    GetClientRect(help.viewer, &client);
    const RECT text = LayOutViewer(client.right, client.bottom).text;
    // Erasing is needed because Paint draws its text transparently: without it the old lines would
    // show through the new ones. The button bar is left out, as scrolling does not change it.
    InvalidateRect(help.viewer, &text, TRUE);
}

void ScrollTo(int32_t line) {
    HelpState& help = Help();
    // Callers pass targets unchecked, such as -1 for a line up from the top; the clamp here is
    // what keeps firstLine in range. A target that changes nothing then causes no repaint.
    line = std::clamp(line, 0, LastFirstLine(help));
    if (line == help.firstLine) return;
    help.firstLine = line;
    UpdateScrollBar(help);
    InvalidateText(help);
}

// The topic's paragraphs wrapped to the text area's width, in the viewer's font.
void WrapTopic(HelpState& help) {
    RECT client;
    GetClientRect(help.viewer, &client);
    const RECT area = LayOutViewer(client.right, client.bottom).text;
    HDC dc = GetDC(help.viewer);
    // The font must be selected before the metrics and the widths are taken, since both depend on
    // the font in the device context.
    HGDIOBJ previous = SelectObject(dc, help.font);
    TEXTMETRIC metrics = {};
    GetTextMetrics(dc, &metrics);
    // VisibleLines divides by this, so it must not be 0.
    help.lineHeight = std::max<int32_t>(1, metrics.tmHeight);
    // GetTextExtent returns the width in the low word and the height in the high word. Its length
    // argument is 16-bit, hence the cap at 32767 bytes.
    auto measure = [dc](std::string_view text) {
        return static_cast<int32_t>(
            LOWORD(GetTextExtent(dc, text.data(), static_cast<int16_t>(std::min<size_t>(text.size(), INT16_MAX)))));
    };
    help.lines.clear();
    for (const std::string& paragraph : help.topic.paragraphs) {
        // The separator goes in before each paragraph once there are lines, so none stands at the
        // top: paragraphs of 3 and 2 lines make 6 entries.
        if (!help.lines.empty()) help.lines.emplace_back();
        for (std::string& line : WrapParagraph(paragraph, area.right - area.left, measure))
            help.lines.push_back(std::move(line));
    }
    SelectObject(dc, previous);
    ReleaseDC(help.viewer, dc);
}

void Paint(HWND window) {
    const HelpState& help = Help();
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    const ViewerLayout layout = LayOutViewer(client.right, client.bottom);
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &layout.buttonBar, face);
    // FillRect was the brush's last use; a new one is made at each paint, so it must be deleted
    // each time.
    DeleteObject(face);
    HGDIOBJ previous = SelectObject(dc, help.font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    const int32_t shown = VisibleLines(help);
    for (int32_t row = 0; row < shown; ++row) {
        const size_t index = static_cast<size_t>(help.firstLine) + static_cast<size_t>(row);
        if (index >= help.lines.size()) break;
        const std::string& line = help.lines[index];
        // Clipping matters for a word wider than the text area: it has a line of its own and would
        // otherwise run on under the scroll bar.
        ExtTextOut(dc, static_cast<int16_t>(layout.text.left),
                   static_cast<int16_t>(layout.text.top + row * help.lineHeight), ETO_CLIPPED, &layout.text,
                   line.data(), static_cast<UINT>(std::min<size_t>(line.size(), INT16_MAX)), nullptr);
    }
    SelectObject(dc, previous);
    EndPaint(window, &paint);
}

// Lines to move for a scroll code; nullopt for the codes that move nothing.
std::optional<int32_t> ScrollTarget(const HelpState& help, WPARAM code, int32_t thumb) {
    // A page keeps one line of the old view for context: with 21 lines visible it moves 20. The
    // minimum of 1 lets paging move even when a single line fits.
    const int32_t page = std::max<int32_t>(1, VisibleLines(help) - 1);
    switch (code) {
        case SB_LINEUP: return help.firstLine - 1;
        case SB_LINEDOWN: return help.firstLine + 1;
        case SB_PAGEUP: return help.firstLine - page;
        case SB_PAGEDOWN: return help.firstLine + page;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: return thumb;
        case SB_TOP: return 0;
        case SB_BOTTOM: return LastFirstLine(help);
        default: return std::nullopt;
    }
}

// Keys become scroll codes so that keyboard and scroll bar share the arithmetic in ScrollTarget.
// No thumb code comes from here, which is why ViewerProc can pass 0 as the thumb position.
std::optional<WPARAM> ScrollCodeOfKey(WPARAM key) {
    switch (key) {
        case VK_UP: return SB_LINEUP;
        case VK_DOWN: return SB_LINEDOWN;
        case VK_PRIOR: return SB_PAGEUP;
        case VK_NEXT: return SB_PAGEDOWN;
        case VK_HOME: return SB_TOP;
        case VK_END: return SB_BOTTOM;
        default: return std::nullopt;
    }
}

void PlaceControls(const HelpState& help) {
    RECT client;
    GetClientRect(help.viewer, &client);
    const ViewerLayout layout = LayOutViewer(client.right, client.bottom);
    auto place = [](HWND control, const RECT& r) {
        if (control != 0) {
            MoveWindow(control, static_cast<int16_t>(r.left), static_cast<int16_t>(r.top),
                       static_cast<int16_t>(r.right - r.left), static_cast<int16_t>(r.bottom - r.top), TRUE);
        }
    };
    place(help.scrollBar, layout.scrollBar);
    place(help.closeButton, layout.button);
}

LRESULT ViewerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    HelpState& help = Help();
    switch (message) {
        case WM_PAINT: Paint(window); return 0;
        case WM_SIZE:
            // While CreateWindow runs, help.viewer is still 0, so a WM_SIZE sent then is passed
            // over; MakeViewer places the children itself.
            if (window == help.viewer) {
                PlaceControls(help);
                WrapTopic(help);
                // A wider window can wrap the topic into fewer lines and leave firstLine past the
                // new last position, so the clamp has to follow WrapTopic.
                help.firstLine = std::min(help.firstLine, LastFirstLine(help));
                UpdateScrollBar(help);
                InvalidateRect(window, nullptr, TRUE);
            }
            return 0;
        case WM_VSCROLL:
            // The scroll code is in wParam and the thumb position in the low word of lParam.
            if (std::optional<int32_t> line = ScrollTarget(
                    help, wParam, static_cast<int16_t>(LOWORD(static_cast<uint32_t>(lParam))))) {
                ScrollTo(*line);
            }
            return 0;
        case kMouseWheel: ScrollTo(help.firstLine - kWheelLines * static_cast<int16_t>(wParam)); return 0;
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE) {
                DestroyWindow(window);
            } else if (std::optional<WPARAM> code = ScrollCodeOfKey(wParam)) {
                if (std::optional<int32_t> line = ScrollTarget(help, *code, 0)) ScrollTo(*line);
            }
            return 0;
        case WM_COMMAND:
            if (wParam == kCloseId) DestroyWindow(window);
            return 0;
        case WM_CLOSE: DestroyWindow(window); return 0;
        case WM_DESTROY:
            // Resetting the whole state makes the next ShowHelpTopic build a new window. The
            // children are destroyed along with their parent, so their handles need only be
            // forgotten.
            if (window == help.viewer) {
                if (help.font != 0) DeleteObject(help.font);
                help = {};
            }
            return 0;
        default: return DefWindowProc(window, message, wParam, lParam);
    }
}

bool RegisterViewerClass() {
    // The class stays registered after the viewer closes, and registering the same name again
    // would fail.
    if (FindClass(kViewerClass, 0) != nullptr) return true;
    WNDCLASS wc = {};
    wc.lpfnWndProc = ViewerProc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kViewerClass;
    return RegisterClass(&wc) != 0;
}

bool MakeViewer(HWND owner) {
    if (!RegisterViewerClass()) return false;
    RECT frame = {0, 0, kClientWidth, kClientHeight};
    // Grows the rectangle by the caption and borders, so that the client area itself gets 440 x
    // 320 unless the screen is smaller.
    AdjustWindowRect(&frame, kViewerStyle, FALSE);
    const int32_t screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int32_t screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const int32_t width = std::min<int32_t>(frame.right - frame.left, screenWidth);
    const int32_t height = std::min<int32_t>(frame.bottom - frame.top, screenHeight);
    // At the right of the screen, where it leaves the dialog that asked for it in view.
    const int32_t x = std::max<int32_t>(0, screenWidth - width - kMargin);
    const int32_t y = std::max<int32_t>(0, (screenHeight - height) / 2);

    HelpState& help = Help();
    help.font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    // Without WS_VISIBLE the window stays hidden until ShowHelpTopic has filled it.
    const HWND viewer = CreateWindow(kViewerClass, "", kViewerStyle, static_cast<int16_t>(x), static_cast<int16_t>(y),
                                     static_cast<int16_t>(width), static_cast<int16_t>(height), owner, 0, 0, nullptr);
    if (viewer == 0) {
        // The WM_DESTROY case frees the font only for a window already stored in help.viewer, so a
        // failed creation has to free it here.
        if (help.font != 0) DeleteObject(help.font);
        help = {};
        return false;
    }
    help.viewer = viewer;
    RECT client;
    GetClientRect(viewer, &client);
    const ViewerLayout layout = LayOutViewer(client.right, client.bottom);
    // For a child window the menu argument carries the control's id, which comes back in wParam of
    // WM_COMMAND.
    auto child = [viewer](LPCSTR cls, LPCSTR text, DWORD style, const RECT& r, WPARAM id) {
        return CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, static_cast<int16_t>(r.left),
                            static_cast<int16_t>(r.top), static_cast<int16_t>(r.right - r.left),
                            static_cast<int16_t>(r.bottom - r.top), viewer, static_cast<HMENU>(id), 0, nullptr);
    };
    // Without them the topic is still shown, and the keys still scroll and close it.
    help.scrollBar = child("SCROLLBAR", "", SBS_VERT, layout.scrollBar, 0);
    help.closeButton = child("BUTTON", "Close", BS_PUSHBUTTON | WS_TABSTOP, layout.button, kCloseId);
    if (help.font != 0 && help.closeButton != 0) SendMessage(help.closeButton, WM_SETFONT, help.font, FALSE);
    return true;
}

}  // namespace

HelpState& Help() {
    static HelpState state;
    return state;
}

const core::ResetStep kHelpReset(core::ResetLayer::User, [] { Help() = {}; });

// For 440 x 320 the button bar starts at 280, the button is (360, 288)-(432, 312), the scroll bar
// (424, 0)-(440, 280) and the text (8, 4)-(416, 280). The clamps keep small sizes from giving
// inverted rectangles: at width 20 the scroll bar starts at 4, and the text has both its left and
// right edge there.
ViewerLayout LayOutViewer(int32_t width, int32_t height) {
    ViewerLayout layout;
    const int32_t barTop = std::max<int32_t>(0, height - kButtonHeight - 2 * kMargin);
    layout.buttonBar = {0, static_cast<int16_t>(barTop), static_cast<int16_t>(width), static_cast<int16_t>(height)};
    const int32_t buttonTop = std::min(barTop + kMargin, height);
    layout.button = {static_cast<int16_t>(std::max<int32_t>(0, width - kMargin - kButtonWidth)),
                     static_cast<int16_t>(buttonTop), static_cast<int16_t>(std::max<int32_t>(0, width - kMargin)),
                     static_cast<int16_t>(std::min(buttonTop + kButtonHeight, height))};
    const int32_t barLeft = std::max<int32_t>(0, width - kScrollBarWidth);
    layout.scrollBar = {static_cast<int16_t>(barLeft), 0, static_cast<int16_t>(width), static_cast<int16_t>(barTop)};
    layout.text = {static_cast<int16_t>(std::min(kMargin, barLeft)),
                   static_cast<int16_t>(std::min(kMargin / 2, barTop)),
                   static_cast<int16_t>(std::max<int32_t>(std::min(kMargin, barLeft), barLeft - kMargin)),
                   static_cast<int16_t>(barTop)};
    return layout;
}

bool ShowHelpTopic(HelpTopic topic, HWND asking) {
    HelpState& help = Help();
    const HWND owner = IsWindow(asking) ? TopLevelOf(asking) : 0;
    if (help.viewer == 0 || !IsWindow(help.viewer)) {
        // A stale handle may have left old values behind; MakeViewer has to start from the
        // defaults.
        help = {};
        if (!MakeViewer(owner)) return false;
    } else if (Window* viewer = Find(help.viewer, false); viewer != nullptr && owner != help.viewer) {
        // An open viewer is handed to the window that asked last. A request from the viewer itself
        // is excluded above, as a window must not own itself.
        viewer->owner = owner;
    }
    help.topic = std::move(topic);
    // The old position could lie beyond the end of the new topic.
    help.firstLine = 0;
    SetWindowText(help.viewer, help.topic.title.c_str());
    WrapTopic(help);
    UpdateScrollBar(help);
    InvalidateRect(help.viewer, nullptr, TRUE);
    ShowWindow(help.viewer, SW_SHOWNORMAL);
    SetActiveWindow(help.viewer);
    return true;
}

void CloseHelp() {
    // The handle is copied because DestroyWindow leads to WM_DESTROY, which clears the state. The
    // reset at the end covers a handle that was already stale.
    const HWND viewer = Help().viewer;
    if (viewer != 0 && IsWindow(viewer)) DestroyWindow(viewer);
    Help() = {};
}

}  // namespace zarvo::user::help
