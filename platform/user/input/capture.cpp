// SetCapture, ReleaseCapture, GetCapture, and moving a window by its caption.
#include "user/input/capture.h"

#include "core/reset_steps.h"
#include "user/input/input.h"
#include "user/window/frame.h"
#include "user/window/window.h"

namespace zarvo::user {

// Holds two separate claims on the pointer in one shared state: the window that set the capture,
// and a top-level window being moved. BeginMove or BeginKeyboardMove records the window, the grip
// and the starting rectangle; MoveTakes then turns host events into MoveWindow calls until it sets
// moving back to 0. Handles are looked up again when used, so a window that has gone in the
// meantime ends its claim.
CaptureState& Capture() {
    static CaptureState state;
    return state;
}

const core::ResetStep kCaptureReset(core::ResetLayer::User, [] { Capture() = {}; });

HWND LiveCapture() {
    CaptureState& c = Capture();
    if (c.capture != 0 && Find(c.capture, false) == nullptr) c.capture = 0;
    return c.capture;
}

void ReleaseCaptureOf(HWND window) {
    CaptureState& c = Capture();
    // The captured window may be a descendant of the one going away, so the test runs from window
    // down to it. A move is dropped where it stands, without going back to startRect.
    if (c.capture != 0 && IsSelfOrDescendant(window, c.capture)) c.capture = 0;
    if (c.moving != 0 && IsSelfOrDescendant(window, c.moving)) c.moving = 0;
}

void BeginMove(HWND handle) {
    Window* window = Find(handle, false);
    // If the button is already up, no release would follow to end the move.
    if (window == nullptr || window->parent != 0 || (Input().buttonsDown & MK_LBUTTON) == 0) return;
    POINT pt;
    GetCursorPos(&pt);
    CaptureState& c = Capture();
    c.moving = window->handle;
    c.byKeys = false;
    // The grip stays fixed during the move: with the pointer at (130, 58) and the window at (100,
    // 50) it is (30, 8), so a pointer at (150, 70) puts the window at (120, 62).
    c.grip = {static_cast<int16_t>(pt.x - window->rect.left), static_cast<int16_t>(pt.y - window->rect.top)};
    c.startRect = window->rect;
}

void BeginKeyboardMove(HWND handle) {
    Window* window = Find(handle, false);
    if (window == nullptr || window->parent != 0) return;
    const RECT rect = window->rect;
    const FrameInsets f = FrameOf(*window);
    CaptureState& c = Capture();
    c.moving = handle;
    c.byKeys = true;
    // Half the width and half the top inset give the middle of the caption: a window 200 wide with
    // an inset of 24 is held at (100, 12). Without a caption the grip is on the top edge.
    c.grip = {static_cast<int16_t>((rect.right - rect.left) / 2),
              static_cast<int16_t>(HasCaption(window->style) ? f.top / 2 : 0)};
    c.startRect = rect;
    // With the pointer exactly at the grip, a MouseMove that this causes works out the window's
    // present position and moves nothing.
    SetCursorPos(static_cast<int16_t>(rect.left + c.grip.x), static_cast<int16_t>(rect.top + c.grip.y));
}

namespace {

constexpr int16_t kKeyStep = 8;

// An arrow's step, (0, 0) for any other key.
POINT KeyStep(WPARAM vk) {
    switch (vk) {
        case VK_LEFT: return {-kKeyStep, 0};
        case VK_RIGHT: return {kKeyStep, 0};
        case VK_UP: return {0, -kKeyStep};
        case VK_DOWN: return {0, kKeyStep};
        default: return {0, 0};
    }
}

}  // namespace

bool MoveTakes(const host::Event& event) {
    CaptureState& c = Capture();
    if (c.moving == 0) return false;
    Window* window = Find(c.moving, false);
    if (window == nullptr) {
        c.moving = 0;
        return false;
    }
    const RECT rect = window->rect;
    const auto width = static_cast<int16_t>(rect.right - rect.left),
               height = static_cast<int16_t>(rect.bottom - rect.top);
    switch (event.kind) {
        case host::EventKind::MouseMove: {
            POINT pt;
            GetCursorPos(&pt);
            auto x = static_cast<int16_t>(pt.x - c.grip.x), y = static_cast<int16_t>(pt.y - c.grip.y);
            if (x != rect.left || y != rect.top) MoveWindow(c.moving, x, y, width, height, FALSE);
            return true;
        }
        case host::EventKind::ButtonDown:
            // The event is used up here, so the button state has to be kept in step here as well.
            Input().buttonsDown = static_cast<WPARAM>(Input().buttonsDown | ButtonBit(event.button));
            if (c.byKeys) c.moving = 0;
            return true;
        case host::EventKind::ButtonUp:
            Input().buttonsDown = static_cast<WPARAM>(Input().buttonsDown & ~ButtonBit(event.button));
            // A move by keyboard ignores releases, so letting go of a button that was down when it
            // began does not end it.
            if (event.button == 0 && !c.byKeys) c.moving = 0;
            return true;
        case host::EventKind::KeyDown: {
            if (event.vk == VK_ESCAPE) {
                // Cleared first, so the move is already over when MoveWindow puts the window back.
                // Only the position is restored; the size stays as it is now.
                c.moving = 0;
                MoveWindow(window->handle, c.startRect.left, c.startRect.top, width, height, FALSE);
                return true;
            }
            // During a move by pointer, keys other than Esc are swallowed without effect.
            if (!c.byKeys) return true;
            if (event.vk == VK_RETURN) {
                c.moving = 0;
                return true;
            }
            const POINT step = KeyStep(event.vk);
            if (step.x == 0 && step.y == 0) return true;
            const auto x = static_cast<int16_t>(rect.left + step.x), y = static_cast<int16_t>(rect.top + step.y);
            MoveWindow(c.moving, x, y, width, height, FALSE);
            // The pointer follows by the same step, or the next MouseMove would pull the window
            // back to the old pointer position.
            SetCursorPos(static_cast<int16_t>(x + c.grip.x), static_cast<int16_t>(y + c.grip.y));
            return true;
        }
        case host::EventKind::KeyUp: return true;
        default:
            // Losing the focus, a quit or a close end the move where it is.
            c.moving = 0;
            // False leaves the event to its normal handling.
            return false;
    }
}

}  // namespace zarvo::user

using namespace zarvo::user;

HWND SetCapture(HWND window) {
    HWND previous = LiveCapture();
    // A handle that names no window leaves the present capture unchanged, even when it is 0.
    if (Find(window, false) != nullptr) Capture().capture = window;
    return previous;
}

void ReleaseCapture() { Capture().capture = 0; }

HWND GetCapture() { return LiveCapture(); }
