// CreateCaret, DestroyCaret, HideCaret, ShowCaret, SetCaretPos, GetCaretPos and the blink time.
//
// The caret is drawn by inverting its rectangle, so drawing it again takes it off. While it is
// shown it blinks: a timer of the layer inverts it every blink time, and since that timer runs on
// the layer's clock the blinking is the same in every headless run. Showing it, moving it and
// changing the blink time put it on at once and start the blink over, so a caret that moves as
// the user types stays visible.
#include "user/input/caret.h"

#include "core/reset_steps.h"
#include "gdi/gdi.h"
#include "user/loop/timers.h"
#include "user/window/window.h"
#include "win/gdi.h"

namespace zarvo::user {

CaretState& Caret() {
    static CaretState state;
    return state;
}

const core::ResetStep kCaretReset(core::ResetLayer::User, [] { Caret() = {}; });

namespace {

// Inverts the caret's rectangle; the caret of a hidden window stays as it is until it shows.
void Invert() {
    CaretState& c = Caret();
    if (!IsWindowVisible(c.window)) return;
    HDC dc = GetDC(c.window);
    if (dc == 0) return;
    const RECT rect{c.pos.x, c.pos.y, static_cast<int16_t>(c.pos.x + c.width),
                    static_cast<int16_t>(c.pos.y + c.height)};
    gdi::InvertArea(dc, rect, c.grey);
    ReleaseDC(c.window, dc);
    c.on = !c.on;
}

void TakeOff() {
    if (Caret().on) Invert();
}

void StopBlinking() {
    CaretState& c = Caret();
    if (c.timer != 0) KillTimer(0, c.timer);
    c.timer = 0;
}

void Blink(HWND, UINT, UINT, DWORD) {
    CaretState& c = Caret();
    if (c.window != 0 && c.hideLevel == 0) Invert();
}

// Puts a shown caret on and starts its blink over.
void Restart() {
    CaretState& c = Caret();
    StopBlinking();
    if (c.window == 0 || c.hideLevel != 0) return;
    if (!c.on) Invert();
    c.timer = SetLayerTimer(c.blinkMs, Blink);
}

// The caret's owner, when window names it (or is 0, for whichever window owns it).
bool Owns(HWND window) {
    CaretState& c = Caret();
    return c.window != 0 && (window == 0 || window == c.window);
}

}  // namespace

void DestroyCaretOf(HWND window) {
    if (Caret().window != 0 && IsSelfOrDescendant(window, Caret().window)) DestroyCaret();
}

}  // namespace zarvo::user

using namespace zarvo::user;

void CreateCaret(HWND window, HBITMAP bitmap, int16_t width, int16_t height) {
    if (Find(window, false) == nullptr) return;
    DestroyCaret();
    CaretState& c = Caret();
    c.window = window;
    c.grey = bitmap == 1;
    c.width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
    c.height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
    c.pos = {0, 0};
    c.hideLevel = 1;
    c.on = false;
}

void DestroyCaret() {
    CaretState& c = Caret();
    if (c.window == 0) return;
    StopBlinking();
    TakeOff();
    UINT blinkMs = c.blinkMs;
    c = {};
    c.blinkMs = blinkMs;
}

void HideCaret(HWND window) {
    if (!Owns(window)) return;
    CaretState& c = Caret();
    if (c.hideLevel++ == 0) {
        StopBlinking();
        TakeOff();
    }
}

void ShowCaret(HWND window) {
    if (!Owns(window)) return;
    CaretState& c = Caret();
    if (c.hideLevel == 0) return;
    if (--c.hideLevel == 0) Restart();
}

void SetCaretPos(int16_t x, int16_t y) {
    CaretState& c = Caret();
    if (c.window == 0) return;
    TakeOff();
    c.pos = {x, y};
    Restart();
}

void GetCaretPos(LPPOINT point) {
    if (point != nullptr) *point = Caret().pos;
}

void SetCaretBlinkTime(UINT ms) {
    CaretState& c = Caret();
    c.blinkMs = ms > 0 ? ms : CaretState::kDefaultBlinkMs;
    if (c.timer != 0) Restart();
}

UINT GetCaretBlinkTime() { return Caret().blinkMs; }
