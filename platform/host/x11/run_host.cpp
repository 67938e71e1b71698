// Run mode on X11: the full-screen window, its grabs, input and pointer.
#include "host/x11/run_host.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <thread>

#include "zarvo/messages.h"

namespace zarvo::host::x11 {

namespace {

// How long a focus change must hold before the layer hears of it.
constexpr uint32_t kFocusSettleMs = 200;
// How long the window's mapping and the grabs are waited for.
constexpr auto kMapWait = std::chrono::milliseconds(1000);
constexpr auto kGrabWait = std::chrono::milliseconds(1000);
constexpr auto kGrabRetry = std::chrono::milliseconds(20);

constexpr long kPointerEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;

Atom Intern(Display* display, const char* name) { return XInternAtom(display, name, False); }

}  // namespace

RunHost::~RunHost() {
    for (Cursor cursor : {blank_, arrow_, iBeam_}) {
        if (cursor != 0) XFreeCursor(display_, cursor);
    }
}

bool RunHost::Open() {
    screen_ = LayerSizeOf(monitors_.width, monitors_.height);
    // The window's size to be, for the pointer's place before it exists.
    SetWindowSize(monitors_.width, monitors_.height);
    return true;
}

bool RunHost::MakeWindow() {
    if (window_ != 0) return true;
    if (windowFailed_) return false;
    XSetWindowAttributes attributes = {};
    attributes.background_pixmap = None;
    attributes.border_pixel = 0;
    attributes.event_mask = KeyPressMask | KeyReleaseMask | kPointerEvents | FocusChangeMask | ExposureMask |
                            StructureNotifyMask;
    window_ = XCreateWindow(display_, root_, monitors_.x, monitors_.y, static_cast<unsigned>(monitors_.width),
                            static_cast<unsigned>(monitors_.height), 0, CopyFromParent, InputOutput, CopyFromParent,
                            CWBackPixmap | CWBorderPixel | CWEventMask, &attributes);
    if (window_ == 0) {
        zarvo::Note("cannot make a window");
        windowFailed_ = true;
        return false;
    }
    // One monitor with a window manager: its full-screen state keeps panels below the window.
    // Several, or none to manage it: one borderless window over their union.
    DescribeWindow(monitors_.count == 1 && desktop_.windowManager);
    // The pointer starts hidden over the window.
    static const char kNoBits[1] = {0};
    Pixmap empty = XCreateBitmapFromData(display_, window_, kNoBits, 1, 1);
    XColor black = {};
    blank_ = XCreatePixmapCursor(display_, empty, empty, &black, &black, 0, 0);
    XFreePixmap(display_, empty);
    ApplyCursor();
    MapAndWait();
    XRaiseWindow(display_, window_);
    if (desktop_.windowManager) {
        // Asks the window manager for the keyboard, as a pager would (source 2).
        XEvent active = {};
        active.xclient.type = ClientMessage;
        active.xclient.window = window_;
        active.xclient.message_type = Intern(display_, "_NET_ACTIVE_WINDOW");
        active.xclient.format = 32;
        active.xclient.data.l[0] = 2;
        active.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &active);
    }
    Grab();
    return true;
}

void RunHost::DescribeWindow(bool fullScreen) {
    XStoreName(display_, window_, "");
    XClassHint classHint = {program_invocation_short_name, program_invocation_short_name};
    XSetClassHint(display_, window_, &classHint);
    // Not resizable, at its place.
    XSizeHints* size = XAllocSizeHints();
    size->flags = USPosition | PPosition | PMinSize | PMaxSize;
    size->x = monitors_.x;
    size->y = monitors_.y;
    size->min_width = size->max_width = monitors_.width;
    size->min_height = size->max_height = monitors_.height;
    XWMHints* hints = XAllocWMHints();
    hints->flags = InputHint | StateHint;
    hints->input = True;
    hints->initial_state = NormalState;
    XSetWMProperties(display_, window_, nullptr, nullptr, nullptr, 0, size, hints, nullptr);
    XFree(size);
    XFree(hints);
    // No decorations (_MOTIF_WM_HINTS: flags, functions, decorations, input mode, status).
    const long motif[5] = {2, 0, 0, 0, 0};
    const Atom motifHints = Intern(display_, "_MOTIF_WM_HINTS");
    XChangeProperty(display_, window_, motifHints, motifHints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(motif), 5);
    std::array<Atom, 4> states = {
        Intern(display_, "_NET_WM_STATE_ABOVE"), Intern(display_, "_NET_WM_STATE_SKIP_TASKBAR"),
        Intern(display_, "_NET_WM_STATE_SKIP_PAGER"), Intern(display_, "_NET_WM_STATE_FULLSCREEN")};
    XChangeProperty(display_, window_, Intern(display_, "_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(states.data()), fullScreen ? 4 : 3);
    const Atom normal = Intern(display_, "_NET_WM_WINDOW_TYPE_NORMAL");
    XChangeProperty(display_, window_, Intern(display_, "_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&normal), 1);
    const long pid = getpid();
    XChangeProperty(display_, window_, Intern(display_, "_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    // A compositor may show the window unredirected.
    const long bypass = 1;
    XChangeProperty(display_, window_, Intern(display_, "_NET_WM_BYPASS_COMPOSITOR"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&bypass), 1);
    protocols_ = Intern(display_, "WM_PROTOCOLS");
    deleteWindow_ = Intern(display_, "WM_DELETE_WINDOW");
    ping_ = Intern(display_, "_NET_WM_PING");
    Atom protocols[2] = {deleteWindow_, ping_};
    XSetWMProtocols(display_, window_, protocols, 2);
}

void RunHost::MapAndWait() {
    XMapRaised(display_, window_);
    const auto end = std::chrono::steady_clock::now() + kMapWait;
    XEvent mapped;
    while (!XCheckTypedWindowEvent(display_, window_, MapNotify, &mapped)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return;
        XFlush(display_);
        pollfd fd = {ConnectionNumber(display_), POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) return;
        XEventsQueued(display_, QueuedAfterReading);
    }
}

void RunHost::Grab() {
    // A window manager may hold the keyboard or the pointer a moment while it maps the window.
    const auto end = std::chrono::steady_clock::now() + kGrabWait;
    bool keyboard = false, pointer = false;
    for (;;) {
        keyboard = keyboard ||
                   XGrabKeyboard(display_, window_, True, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
        pointer = pointer || XGrabPointer(display_, window_, True, kPointerEvents, GrabModeAsync, GrabModeAsync,
                                          window_, None, CurrentTime) == GrabSuccess;
        if ((keyboard && pointer) || std::chrono::steady_clock::now() >= end) break;
        std::this_thread::sleep_for(kGrabRetry);
    }
}

bool RunHost::Translate(XEvent& e, Event& event) {
    switch (e.type) {
        case KeyPress:
        case KeyRelease: return TranslateKey(e.xkey, event);
        case MotionNotify: {
            // Every move is passed on: the layer measures each, absolute ones too.
            const Point at = ToScreen(e.xmotion.x, e.xmotion.y);
            pointer_ = at;
            pointerKnown_ = true;
            event = {.kind = EventKind::MouseMove, .x = at.x, .y = at.y};
            return true;
        }
        case ButtonPress:
        case ButtonRelease: {
            const unsigned button = e.xbutton.button;
            const uint8_t which = button == Button1 ? 0 : button == Button3 ? 1 : button == Button2 ? 2 : 3;
            const Point at = ToScreen(e.xbutton.x, e.xbutton.y);
            pointer_ = at;
            pointerKnown_ = true;
            // The wheel's buttons (4 to 7) mean nothing to a saver.
            if (which > 2) return false;
            event = {.kind = e.type == ButtonPress ? EventKind::ButtonDown : EventKind::ButtonUp,
                     .button = which,
                     .x = at.x,
                     .y = at.y};
            return true;
        }
        case FocusIn:
        case FocusOut:
            if (e.xfocus.window == window_) NoteFocus(e.xfocus);
            return false;
        case ClientMessage: return WindowManagerMessage(e.xclient, event);
        default: return false;
    }
}

bool RunHost::WindowManagerMessage(const XClientMessageEvent& message, Event& event) {
    if (message.window != window_ || message.message_type != protocols_ || message.format != 32) return false;
    const auto protocol = static_cast<Atom>(message.data.l[0]);
    if (protocol == deleteWindow_) {
        event = {.kind = EventKind::Quit};
        return true;
    }
    if (protocol == ping_) {
        XEvent reply;
        reply.xclient = message;
        reply.xclient.window = root_;
        XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &reply);
    }
    return false;
}

void RunHost::NoteFocus(const XFocusChangeEvent& focus) {
    // A grab's own focus changes, and the focus moving inside the window, are no change.
    if (focus.mode == NotifyGrab || focus.mode == NotifyUngrab) return;
    if (focus.detail == NotifyInferior || focus.detail == NotifyPointer) return;
    const Focus now = focus.type == FocusIn ? Focus::Gained : Focus::Lost;
    // Back where it was before the last change was passed on: no change at all.
    if (pendingFocus_ != Focus::Unchanged && pendingFocus_ != now) {
        pendingFocus_ = Focus::Unchanged;
        return;
    }
    pendingFocus_ = now;
    pendingFocusAt_ = Now() + kFocusSettleMs;
}

uint32_t RunHost::ModeDeadline() { return pendingFocus_ != Focus::Unchanged ? std::max(pendingFocusAt_, 1u) : 0; }

bool RunHost::DueEvent(Event& event) {
    if (pendingFocus_ == Focus::Unchanged || static_cast<int32_t>(Now() - pendingFocusAt_) < 0) return false;
    event = {.kind = pendingFocus_ == Focus::Gained ? EventKind::FocusGained : EventKind::FocusLost};
    pendingFocus_ = Focus::Unchanged;
    return true;
}

Point RunHost::CursorPos() {
    // The window sees every move over it, absolute ones (a warp, a remote desktop) included;
    // before the first one the server is asked.
    if (pointerKnown_) return pointer_;
    Window rootReturn = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned mask = 0;
    if (window_ != 0) {
        XQueryPointer(display_, window_, &rootReturn, &child, &rootX, &rootY, &x, &y, &mask);
        return ToScreen(x, y);
    }
    XQueryPointer(display_, root_, &rootReturn, &child, &rootX, &rootY, &x, &y, &mask);
    return ToScreen(rootX - monitors_.x, rootY - monitors_.y);
}

void RunHost::SetCursorPos(Point point) {
    const Point at = ToWindow(point);
    if (window_ != 0) {
        XWarpPointer(display_, None, window_, 0, 0, 0, 0, at.x, at.y);
    } else {
        XWarpPointer(display_, None, root_, 0, 0, 0, 0, monitors_.x + at.x, monitors_.y + at.y);
    }
    XFlush(display_);
    if (pointerKnown_) pointer_ = point;
}

void RunHost::ShowCursor(bool visible) {
    // The window starts with the pointer hidden; until the layer first hides it too, its
    // "shown" is only its default state, not a request.
    if (!visible) layerHidCursor_ = true;
    if (!layerHidCursor_) return;
    cursorShown_ = visible;
    ApplyCursor();
}

void RunHost::SetCursorShape(PointerShape shape) {
    shape_ = shape;
    ApplyCursor();
}

void RunHost::ApplyCursor() {
    if (window_ == 0) return;
    Cursor cursor = blank_;
    if (cursorShown_) {
        Cursor& shaped = shape_ == PointerShape::IBeam ? iBeam_ : arrow_;
        if (shaped == 0) shaped = XCreateFontCursor(display_, shape_ == PointerShape::IBeam ? XC_xterm : XC_left_ptr);
        cursor = shaped;
    }
    XDefineCursor(display_, window_, cursor);
    XFlush(display_);
}

}  // namespace zarvo::host::x11
