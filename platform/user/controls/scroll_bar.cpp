// The scroll bar control: its state machine, its window procedure, and SetScrollRange,
// SetScrollPos, GetScrollPos and GetScrollRange for SB_CTL.
//
// A held arrow or page asks again on a timer of the layer's own: first after kRepeatDelayMs,
// then every kRepeatMs, on the layer's clock like every timer. Only one bar can be held at a
// time (it has the capture), so there is one repeat timer. A focused bar shows the focus by
// blinking its thumb: the caret, the size of the thumb's face, sits on it.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

#include "user/controls/controls.h"
#include "core/reset_steps.h"
#include "user/controls/scroll_bar.h"
#include "user/input/caret.h"
#include "user/loop/timers.h"
#include "user/window/window.h"
#include "win/gdi.h"

namespace zarvo::user {

namespace {

constexpr UINT kRepeatDelayMs = 300;
constexpr UINT kRepeatMs = 50;

// The bar whose arrow or page is held, and its repeat timer.
struct Repeating {
    HWND bar = 0;
    UINT timer = 0;
};

// The one record shared by the press and timer functions. Both fields are zero while nothing
// repeats; a dragged thumb leaves them so, because Press starts the timer only for an arrow or a
// page.
Repeating& Held() {
    static Repeating held;
    return held;
}

// The map owns the records. A ScrollBar pointer stays valid until WM_NCDESTROY or
// ResetScrollBarControls erases its entry, so code that has sent a message or moved the focus must
// look the bar up again before using it.
std::map<HWND, std::unique_ptr<ScrollBar>>& Bars() {
    static std::map<HWND, std::unique_ptr<ScrollBar>> bars;
    return bars;
}

// Null for a window that is no scroll bar, and also for a record whose window Find no longer
// returns. Callers treat both as nothing to do.
ScrollBar* FindBar(HWND window) {
    auto it = Bars().find(window);
    return it != Bars().end() && Find(window, false) != nullptr ? it->second.get() : nullptr;
}

int32_t Along(const ScrollLayout& layout, int32_t x, int32_t y) { return layout.vertical ? y : x; }

}  // namespace

// A horizontal bar of 100 x 16 gets arrows of 16, a shaft of 68 and a thumb of 16, which leaves 52
// pixels of travel. With the range 0..100 and pos 50 the thumb starts at 16 + 50 * 52 / 100 = 42.
ScrollLayout LayOut(const ScrollBar& bar, int32_t width, int32_t height) {
    ScrollLayout layout;
    layout.vertical = bar.vertical;
    layout.length = std::max(bar.vertical ? height : width, 0);
    layout.breadth = std::max(bar.vertical ? width : height, 0);
    // Square arrows and a square thumb, as long as the bar is thick; a short bar halves itself
    // between its arrows and has no thumb.
    layout.arrow = std::min(layout.breadth, layout.length / 2);
    const int32_t shaft = layout.length - 2 * layout.arrow;
    // Returning here leaves thumbLength at 0, which PartAt and the painter take as no thumb. It
    // also keeps the range below at 1 or more, so the division cannot be by zero.
    if (bar.maximum <= bar.minimum || shaft < layout.breadth || layout.breadth == 0) return layout;
    layout.thumbLength = layout.breadth;
    const bool dragging = bar.pressed == ScrollPart::Thumb;
    // While the thumb is dragged it is laid out at the pointer's position, even if the parent has
    // not answered with SetScrollPos.
    const int32_t pos = dragging ? bar.trackPos : bar.pos;
    const int32_t range = int32_t{bar.maximum} - bar.minimum;
    // The division rounds down, yet pos == maximum still puts the thumb flush against the second
    // arrow. The widest range, 65535, times a travel of 32767 just fits in 32 bits.
    layout.thumbStart = layout.arrow + (pos - bar.minimum) * layout.Travel() / range;
    return layout;
}

// Each part includes its first pixel and excludes its end. With arrows of 16 on a length of 100
// and a thumb at 42..57, 41 is PageUp, 42 is Thumb, 58 is PageDown and 84 is LineDown. Without a
// thumb the shaft belongs to no part.
ScrollPart PartAt(const ScrollLayout& layout, int32_t x, int32_t y) {
    const int32_t across = layout.vertical ? x : y;
    const int32_t along = Along(layout, x, y);
    if (across < 0 || across >= layout.breadth || along < 0 || along >= layout.length) return ScrollPart::None;
    if (along < layout.arrow) return ScrollPart::LineUp;
    if (along >= layout.length - layout.arrow) return ScrollPart::LineDown;
    if (layout.thumbLength == 0) return ScrollPart::None;
    if (along < layout.thumbStart) return ScrollPart::PageUp;
    if (along >= layout.thumbStart + layout.thumbLength) return ScrollPart::PageDown;
    return ScrollPart::Thumb;
}

// Takes 32 bits so that a drag far outside the range is clamped before it is narrowed. An empty or
// reversed range gives minimum, and std::clamp is never called with its limits the wrong way
// round.
int16_t ClampToRange(const ScrollBar& bar, int32_t pos) {
    if (bar.maximum <= bar.minimum) return bar.minimum;
    return static_cast<int16_t>(std::clamp<int32_t>(pos, bar.minimum, bar.maximum));
}

namespace {

WPARAM CodeOf(ScrollPart part) {
    switch (part) {
        case ScrollPart::LineUp: return SB_LINEUP;
        case ScrollPart::LineDown: return SB_LINEDOWN;
        case ScrollPart::PageUp: return SB_PAGEUP;
        case ScrollPart::PageDown: return SB_PAGEDOWN;
        default: return SB_ENDSCROLL;
    }
}

}  // namespace

// Changes only the record and returns what to send; Press does the sending. A miss leaves pressed
// at None, which is how Press knows that nothing was hit.
std::vector<ScrollRequest> PressAt(ScrollBar& bar, const ScrollLayout& layout, int32_t x, int32_t y) {
    const ScrollPart part = PartAt(layout, x, y);
    bar.pointer = Along(layout, x, y);
    bar.pointerAcross = layout.vertical ? x : y;
    if (part == ScrollPart::None) return {};
    bar.pressed = part;
    bar.pressedInside = true;
    if (part == ScrollPart::Thumb) {
        // LayOut switches to trackPos as soon as pressed is Thumb, so without this the thumb would
        // jump to where an earlier drag left it.
        bar.trackPos = bar.pos;
        bar.grip = bar.pointer - layout.thumbStart;
        return {};
    }
    return {{CodeOf(part), 0}};
}

std::vector<ScrollRequest> DragTo(ScrollBar& bar, const ScrollLayout& layout, int32_t x, int32_t y) {
    bar.pointer = Along(layout, x, y);
    bar.pointerAcross = layout.vertical ? x : y;
    if (bar.pressed == ScrollPart::None) return {};
    if (bar.pressed != ScrollPart::Thumb) {
        bar.pressedInside = PartAt(layout, x, y) == bar.pressed;
        return {};
    }
    const int32_t travel = layout.Travel();
    if (travel <= 0) return {};
    // The position whose thumb lies nearest to where the pointer holds it.
    const int32_t range = int32_t{bar.maximum} - bar.minimum;
    const int32_t offset = bar.pointer - bar.grip - layout.arrow;
    const int32_t scaled = offset >= 0 ? (offset * range + travel / 2) / travel
                                       : -((-offset * range + travel / 2) / travel);
    const int16_t pos = ClampToRange(bar, bar.minimum + scaled);
    if (pos == bar.trackPos) return {};
    bar.trackPos = pos;
    return {{SB_THUMBTRACK, pos}};
}

// The timer brings no pointer position, so the last one from PressAt or DragTo is tested against
// the current layout. The thumb may have moved under a pointer that stood still.
std::vector<ScrollRequest> Repeat(ScrollBar& bar, const ScrollLayout& layout) {
    if (bar.pressed == ScrollPart::None || bar.pressed == ScrollPart::Thumb) return {};
    const int32_t x = layout.vertical ? bar.pointerAcross : bar.pointer;
    const int32_t y = layout.vertical ? bar.pointer : bar.pointerAcross;
    // A page stops asking once the thumb has come to the pointer.
    bar.pressedInside = PartAt(layout, x, y) == bar.pressed;
    if (!bar.pressedInside) return {};
    return {{CodeOf(bar.pressed), 0}};
}

std::vector<ScrollRequest> Release(ScrollBar& bar) {
    // Cleared before anything is returned, so a second Release finds no press and asks for
    // nothing.
    const ScrollPart pressed = std::exchange(bar.pressed, ScrollPart::None);
    bar.pressedInside = false;
    if (pressed == ScrollPart::None) return {};
    // Only trackPos is reported and pos stays as it was: unless the parent calls SetScrollPos, the
    // thumb goes back to where the drag began.
    if (pressed == ScrollPart::Thumb) return {{SB_THUMBPOSITION, bar.trackPos}, {SB_ENDSCROLL, 0}};
    return {{SB_ENDSCROLL, 0}};
}

// The arrow keys work alike on horizontal and vertical bars. For other keys code is left unset, so
// it may be read only after true.
bool KeyScrollCode(WPARAM vk, WPARAM& code) {
    switch (vk) {
        case VK_LEFT:
        case VK_UP: code = SB_LINEUP; return true;
        case VK_RIGHT:
        case VK_DOWN: code = SB_LINEDOWN; return true;
        case VK_PRIOR: code = SB_PAGEUP; return true;
        case VK_NEXT: code = SB_PAGEDOWN; return true;
        case VK_HOME: code = SB_TOP; return true;
        case VK_END: code = SB_BOTTOM; return true;
        default: return false;
    }
}

namespace {

ScrollLayout LayOutWindow(HWND window, const ScrollBar& bar) {
    RECT client;
    GetClientRect(window, &client);
    return LayOut(bar, client.right, client.bottom);
}

// Sends the requests to the parent, one by one: the parent may destroy the bar in between.
void Tell(HWND window, const std::vector<ScrollRequest>& requests) {
    for (const ScrollRequest& request : requests) {
        ScrollBar* bar = FindBar(window);
        if (bar == nullptr) return;
        const UINT message = bar->vertical ? WM_VSCROLL : WM_HSCROLL;
        SendMessage(GetParent(window), message, request.code, MAKELPARAM(static_cast<WORD>(request.pos), window));
    }
}

// The focused bar's caret on the face of its thumb, where the thumb is now; none without a thumb.
void PlaceFocusCaret(HWND window) {
    ScrollBar* bar = FindBar(window);
    if (bar == nullptr || GetFocus() != window) return;
    const ScrollLayout layout = LayOutWindow(window, *bar);
    RECT face{};
    if (layout.thumbLength > 2 && layout.breadth > 2 && IsWindowEnabled(window)) {
        const auto start = static_cast<int16_t>(layout.thumbStart + 1);
        const auto end = static_cast<int16_t>(layout.thumbStart + layout.thumbLength - 1);
        const auto across = static_cast<int16_t>(layout.breadth - 1);
        face = layout.vertical ? RECT{1, start, across, end} : RECT{start, 1, end, across};
    }
    // Another window may have taken the caret since: then this bar makes its own again.
    const RECT old = Caret().window == window ? bar->caret : RECT{};
    const bool sameSize = old.right - old.left == face.right - face.left &&
                          old.bottom - old.top == face.bottom - face.top;
    if (face.right <= face.left) {
        if (old.right > old.left) DestroyCaret();
        bar->caret = {};
        return;
    }
    if (!sameSize || old.right <= old.left) {
        CreateCaret(window, 0, static_cast<int16_t>(face.right - face.left),
                    static_cast<int16_t>(face.bottom - face.top));
        SetCaretPos(face.left, face.top);
        ShowCaret(window);
    } else if (old.left != face.left || old.top != face.top) {
        SetCaretPos(face.left, face.top);
    }
    bar->caret = face;
}

// Paints at once instead of waiting for the next WM_PAINT, so a pressed arrow is visible before
// the parent is told. The caret follows, once the thumb is drawn in its new place.
void Redraw(HWND window) {
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    PlaceFocusCaret(window);
}

HBRUSH ShaftBrush(HWND window, HDC dc, HBRUSH& own) {
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    auto brush = static_cast<HBRUSH>(
        SendMessage(GetParent(window), WM_CTLCOLOR, dc, MAKELPARAM(window, CTLCOLOR_SCROLLBAR)));
    if (brush == 0) brush = own = CreateSolidBrush(GetSysColor(COLOR_SCROLLBAR));
    return brush;
}

void Paint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (dc == 0) return;
    HBRUSH own = 0;
    HBRUSH shaft = ShaftBrush(window, dc, own);
    // Looked up only after ShaftBrush, whose message to the parent could have destroyed the bar.
    // EndPaint must follow BeginPaint either way.
    if (const ScrollBar* bar = FindBar(window)) {
        PaintScrollBar(dc, *bar, LayOutWindow(window, *bar), shaft, IsWindowEnabled(window));
    }
    EndPaint(window, &paint);
    if (own != 0) DeleteObject(own);
}

// The words are read as signed because a captured pointer can lie left of or above the client
// area: 0xFFFB is -5, not 65531.
POINT PointOf(LPARAM lParam) {
    const auto packed = static_cast<uint32_t>(lParam);
    return {static_cast<int16_t>(LOWORD(packed)), static_cast<int16_t>(HIWORD(packed))};
}

void StopRepeating() {
    Repeating& held = Held();
    if (held.timer != 0) KillTimer(0, held.timer);
    held = {};
}

void RepeatPress(HWND window);

void RepeatTick(HWND, UINT, UINT, DWORD) {
    if (Held().bar != 0) RepeatPress(Held().bar);
}

// (Re)starts the repeat timer of the held bar with the given interval.
void StartRepeating(HWND window, UINT intervalMs) {
    // Held keeps a single timer id; overwriting it without stopping the old timer would leave that
    // one running with no way to kill it.
    StopRepeating();
    Held() = {window, SetLayerTimer(intervalMs, RepeatTick)};
}

void Press(HWND window, POINT at) {
    ScrollBar* bar = FindBar(window);
    // A second press is ignored while one is held, so the part, grip and timer of the first stay
    // intact.
    if (bar == nullptr || bar->pressed != ScrollPart::None || !IsWindowEnabled(window)) return;
    if ((GetWindowLong(window, GWL_STYLE) & WS_TABSTOP) != 0 && GetFocus() != window) {
        SetFocus(window);
        // Moving the focus runs other window procedures, which may destroy the bar or change its
        // range. The pointer is fetched again and the layout is computed only afterwards.
        if ((bar = FindBar(window)) == nullptr) return;
    }
    const std::vector<ScrollRequest> requests = PressAt(*bar, LayOutWindow(window, *bar), at.x, at.y);
    if (bar->pressed == ScrollPart::None) return;
    // Capture and timer are set up before Tell. If the parent destroys the bar in answer,
    // WM_NCDESTROY finds the timer in Held and stops it; started later, it would run for a dead
    // window.
    SetCapture(window);
    if (bar->pressed != ScrollPart::Thumb) StartRepeating(window, kRepeatDelayMs);
    Redraw(window);
    Tell(window, requests);
    if (FindBar(window) != nullptr) Redraw(window);
}

void Track(HWND window, POINT at) {
    ScrollBar* bar = FindBar(window);
    if (bar == nullptr || bar->pressed == ScrollPart::None) return;
    // Copied before DragTo changes them, so the bar is repainted only when its look has changed.
    const bool inside = bar->pressedInside;
    const int16_t track = bar->trackPos;
    const std::vector<ScrollRequest> requests = DragTo(*bar, LayOutWindow(window, *bar), at.x, at.y);
    if (bar->pressedInside != inside || bar->trackPos != track) Redraw(window);
    Tell(window, requests);
}

void Let(HWND window);

void RepeatPress(HWND window) {
    ScrollBar* bar = FindBar(window);
    if (bar == nullptr || bar->pressed == ScrollPart::None) {
        StopRepeating();
        return;
    }
    // The capture was taken away (the bar hidden, the program deactivated): the press is over.
    if (GetCapture() != window) {
        Let(window);
        return;
    }
    // Restarted on each tick, which turns the first long delay into the short interval. It comes
    // before Tell, after which the bar may be gone.
    StartRepeating(window, kRepeatMs);
    const bool inside = bar->pressedInside;
    const std::vector<ScrollRequest> requests = Repeat(*bar, LayOutWindow(window, *bar));
    if (bar->pressedInside != inside) Redraw(window);
    Tell(window, requests);
}

void Let(HWND window) {
    ScrollBar* bar = FindBar(window);
    if (bar == nullptr || bar->pressed == ScrollPart::None) return;
    // The press is cleared first, so a message that arrives during the following calls finds
    // nothing held and cannot end it twice.
    const std::vector<ScrollRequest> requests = Release(*bar);
    StopRepeating();
    // RepeatPress also comes here after the capture was lost, and another window's capture must
    // not be released.
    if (GetCapture() == window) ReleaseCapture();
    Redraw(window);
    Tell(window, requests);
}

LRESULT ScrollBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE: {
            auto bar = std::make_unique<ScrollBar>();
            bar->vertical = (GetWindowLong(window, GWL_STYLE) & SBS_VERT) != 0;
            Bars()[window] = std::move(bar);
            return DefWindowProc(window, message, wParam, lParam);
        }
        case WM_NCDESTROY:
            if (Held().bar == window) StopRepeating();
            Bars().erase(window);
            return DefWindowProc(window, message, wParam, lParam);
        case WM_GETDLGCODE: return DLGC_WANTARROWS;
        case WM_ERASEBKGND: return 1;  // the paint covers the whole bar
        case WM_PAINT: Paint(window); return 0;
        case WM_ENABLE: Redraw(window); return 0;
        case WM_SETFOCUS: PlaceFocusCaret(window); return 0;
        case WM_KILLFOCUS:
            if (ScrollBar* bar = FindBar(window); bar != nullptr && bar->caret.right > bar->caret.left) {
                bar->caret = {};
                if (Caret().window == window) DestroyCaret();
            }
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: Press(window, PointOf(lParam)); return 0;
        case WM_MOUSEMOVE: Track(window, PointOf(lParam)); return 0;
        case WM_LBUTTONUP: Let(window); return 0;
        case WM_KEYDOWN: {
            WPARAM code;
            if (FindBar(window) != nullptr && KeyScrollCode(wParam, code)) Tell(window, {{code, 0}});
            return 0;
        }
        case kMouseWheel: {
            // One line a notch, up or left away from the user, then the end of the scroll.
            const auto notches = static_cast<int16_t>(wParam);
            if (FindBar(window) == nullptr || notches == 0) return 0;
            const WPARAM code = notches > 0 ? SB_LINEUP : SB_LINEDOWN;
            for (int32_t i = 0; i < std::abs(notches); ++i) Tell(window, {{code, 0}});
            Tell(window, {{SB_ENDSCROLL, 0}});
            return 0;
        }
        case WM_KEYUP: {
            WPARAM code;
            if (FindBar(window) != nullptr && KeyScrollCode(wParam, code)) Tell(window, {{SB_ENDSCROLL, 0}});
            return 0;
        }
        default: return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace

void RegisterScrollBarClass() {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ScrollBarProc;
    wc.hInstance = 0;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = "SCROLLBAR";
    RegisterClass(&wc);
}

// Forgets every bar's record: the layer-wide reset frees windows without messages.
void ResetScrollBarControls() {
    Bars().clear();
    Held() = {};  // the timers themselves go with the layer's reset of timers
}
const core::ResetStep kScrollBarControlsStep(core::ResetLayer::User, ResetScrollBarControls);

}  // namespace zarvo::user

using namespace zarvo::user;

namespace {

// The bar's record when window is a scroll bar control and bar asks for it (SB_CTL).
ScrollBar* ControlBar(HWND window, int16_t which) { return which == SB_CTL ? FindBar(window) : nullptr; }

}  // namespace

// Returns the position before the call, or 0 when the window is no scroll bar control or which is
// not SB_CTL. During a drag the new pos is stored but the thumb stays at trackPos until the
// release.
int16_t SetScrollPos(HWND window, int16_t which, int16_t pos, BOOL redraw) {
    ScrollBar* bar = ControlBar(window, which);
    if (bar == nullptr) return 0;
    const int16_t previous = bar->pos;
    bar->pos = ClampToRange(*bar, pos);
    // An unchanged position is not repainted. The caret is placed in either case, so it follows
    // the thumb even when the caller asks for no redraw.
    if (redraw && bar->pos != previous) Redraw(window);
    else PlaceFocusCaret(window);
    return previous;
}

int16_t GetScrollPos(HWND window, int16_t which) {
    const ScrollBar* bar = ControlBar(window, which);
    return bar != nullptr ? bar->pos : 0;
}

void SetScrollRange(HWND window, int16_t which, int16_t minimum, int16_t maximum, BOOL redraw) {
    ScrollBar* bar = ControlBar(window, which);
    if (bar == nullptr) return;
    bar->minimum = minimum;
    bar->maximum = maximum;
    // The old position is pulled into the new range: 80 becomes 50 when the range shrinks to
    // 0..50. The parent is not told.
    bar->pos = ClampToRange(*bar, bar->pos);
    if (redraw) Redraw(window);
    else PlaceFocusCaret(window);
}

// Either pointer may be null to skip that limit. Both limits read 0 when there is no such bar.
void GetScrollRange(HWND window, int16_t which, int16_t* minimum, int16_t* maximum) {
    const ScrollBar* bar = ControlBar(window, which);
    if (minimum != nullptr) *minimum = bar != nullptr ? bar->minimum : 0;
    if (maximum != nullptr) *maximum = bar != nullptr ? bar->maximum : 0;
}
