// The X11 host's connection, clock, waiting, events and the screen's framebuffer.
#include "host/x11/screen_host.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "host/x11/keys.h"
#include "host/x11/presenter_choice.h"
#include "host/process/quit_signals.h"
#include "host/x11/x_errors.h"
#include "zarvo/messages.h"

namespace zarvo::host::x11 {

namespace {

// Runs the part of an X11 host that does not depend on the mode: it opens the connection, measures
// desktop and monitors, and turns X events into the layer's events. Derived hosts supply the
// window, the translation of input and their own deadlines through Open, MakeWindow, Translate,
// ModeDeadline and DueEvent. Start has to succeed before the rest is used, and the window appears
// with the first framebuffer. FrameDue, UpdateFramebuffer and Wait share the time of the last
// frame, which paces drawing to the display.
constexpr double kDpiPerUnit = 96.0;

// floor(value * numerator / denominator) for any signs, denominator > 0.
int32_t Scale(int64_t value, int64_t numerator, int64_t denominator) {
    // Division truncates toward zero, so a negative product with a remainder is stepped down by
    // one. Scaling -1 by 640 / 1920 gives -1, not 0, and a point left of the window stays outside
    // the screen.
    int64_t product = value * numerator;
    int64_t quotient = product / denominator;
    if (product % denominator != 0 && product < 0) --quotient;
    return static_cast<int32_t>(quotient);
}

}  // namespace

ScreenHost::~ScreenHost() {
    if (ReportsPresenter() && frames_ > 0) {
        zarvo::Note("%llu frames by xlib: %llu bytes written and %llu handed on per frame",
                    static_cast<unsigned long long>(frames_), static_cast<unsigned long long>(written_ / frames_),
                    static_cast<unsigned long long>(handed_ / frames_));
    }
    // The presenter was made on this connection, so it goes before the connection is closed.
    xlib_.reset();
    // After a quit signal the program has already ended cleanly (its windows are destroyed):
    // the process dies of the signal at once, and the server lets go of our windows and grabs.
    process::DieOfQuitSignal(quitSignal_);
    if (display_ != nullptr) XCloseDisplay(display_);
}

bool ScreenHost::Start(std::string why) {
    noGl_ = std::move(why);
    // Before the connection: a broken one ends the program at once, other errors are reported.
    InstallXErrorHandler();
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr) {
        const char* name = std::getenv("DISPLAY");
        zarvo::Note("cannot open the display %s to draw on", name != nullptr ? name : "");
        return false;
    }
    root_ = DefaultRootWindow(display_);
    // A held key repeats as presses alone, as the layer expects, not as release-press pairs.
    XkbSetDetectableAutoRepeat(display_, True, nullptr);
    desktop_ = AskXDesktop(display_);
    monitors_ = AskMonitors(display_);
    // The desktop's own density setting wins over the measured one, and 96 is the least.
    const double dpi = std::max(desktop_.dpi > 0 ? desktop_.dpi : monitors_.dpi, kDpiPerUnit);
    // The cap keeps the conversion to int32_t in range; adding 0.5 rounds to the nearest.
    scale_ = DensityScale(static_cast<int32_t>(std::min(dpi, 1e6) + 0.5));
    // Open may size the screen with LayerSizeOf, so monitors_ and scale_ must be set by now.
    if (!Open()) return false;
    signalFd_ = process::OpenQuitSignals();
    return true;
}

Size ScreenHost::LayerSizeOf(int32_t width, int32_t height) const {
    // At least 1 each way, since ToWindow divides by the screen's size.
    return {std::max(width / scale_, 1), std::max(height / scale_, 1)};
}

void ScreenHost::SetWindowSize(int32_t width, int32_t height) {
    windowSize_ = {std::max(width, 1), std::max(height, 1)};
    if (xlib_ != nullptr) xlib_->SetWindowSize(windowSize_);
}

Point ScreenHost::ToScreen(int32_t windowX, int32_t windowY) const {
    // With a screen 1920 wide in a window 3840 wide, window x 101 gives 50; ToWindow takes 50 back
    // to 100.
    return {Scale(windowX, screen_.width, windowSize_.width), Scale(windowY, screen_.height, windowSize_.height)};
}

Point ScreenHost::ToWindow(Point screen) const {
    return {Scale(screen.x, windowSize_.width, screen_.width), Scale(screen.y, windowSize_.height, screen_.height)};
}

uint32_t ScreenHost::Now() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // The 32-bit count wraps after about 49.7 days, so times must be compared by their difference,
    // not by size.
    return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u +
                                 static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}

bool ScreenHost::QuitDue() {
    // Quit is delivered once. Without this test Wait would return at once for as long as the
    // signal is remembered, and the destructor still needs its number.
    if (quitDelivered_) return false;
    if (quitSignal_ == 0 && signalFd_ >= 0) quitSignal_ = process::TakeQuitSignal(signalFd_);
    return quitSignal_ != 0 || HostingWindowGone();
}

void ScreenHost::Wait(bool hasDeadline, uint32_t deadline) {
    for (;;) {
        // XPending sends what is buffered and reads what has come.
        if (QuitDue() || XPending(display_) > 0) return;
        const uint32_t now = Now();
        // Without a deadline the wait lasts until an event or a signal.
        int32_t timeout = -1;
        // Keeps the nearest deadline: at 1000, deadlines 1016 and 1005 give 16, then 5. The signed
        // difference holds across a wrap of the clock, and a deadline already past gives 0.
        auto until = [&](uint32_t when) {
            const auto left = static_cast<int32_t>(when - now);
            timeout = timeout < 0 ? std::max(left, 0) : std::min(timeout, std::max(left, 0));
        };
        if (hasDeadline) until(deadline);
        // A changed screen waits for the next display frame.
        if (frameRefused_) until(lastPresent_ + monitors_.framePeriodMs);
        // 0 means the mode has no deadline, so a real one must not be 0.
        if (const uint32_t own = ModeDeadline(); own != 0) until(own);
        if (timeout == 0) return;
        pollfd fds[2] = {{ConnectionNumber(display_), POLLIN, 0}, {signalFd_, POLLIN, 0}};
        const int ready = poll(fds, signalFd_ >= 0 ? 2 : 1, timeout);
        // An interrupted poll goes round again, as does a ready one, so the quit check and the
        // time left are worked out anew.
        if (ready < 0 && errno != EINTR) return;
        if (ready == 0) return;
    }
}

bool ScreenHost::PollEvent(Event& event) {
    if (QuitDue()) {
        quitDelivered_ = true;
        event = {.kind = EventKind::Quit};
        return true;
    }
    while (XPending(display_) > 0) {
        XEvent xEvent;
        XNextEvent(display_, &xEvent);
        if (xEvent.type == MappingNotify) {
            // Xlib caches the keyboard mapping; without the refresh, keys would be looked up in
            // the old layout.
            XRefreshKeyboardMapping(&xEvent.xmapping);
            continue;
        }
        if (WindowEvent(xEvent)) continue;
        if (Translate(xEvent, event)) return true;
    }
    // Comes after the queue is drained, so a focus change still waiting in it can cancel a pending
    // one before that is passed on.
    return DueEvent(event);
}

bool ScreenHost::WindowEvent(const XEvent& xEvent) {
    if (window_ == 0 || xEvent.xany.window != window_) return false;
    switch (xEvent.type) {
        case Expose:
            // The count says how many Expose events still follow; the picture is redrawn once, at
            // the last.
            if (xEvent.xexpose.count == 0 && xlib_ != nullptr) xlib_->ShowAll();
            return true;
        case ConfigureNotify: {
            const XConfigureEvent& c = xEvent.xconfigure;
            if (c.width == windowSize_.width && c.height == windowSize_.height) return true;
            SetWindowSize(c.width, c.height);
            // The picture scaled to the new size at once.
            if (xlib_ != nullptr) xlib_->ShowAll();
            return true;
        }
        default: return false;
    }
}

bool ScreenHost::FrameDue() {
    // The first frame is due at once, and the unsigned difference survives a wrap of the clock.
    if (!presentedOnce_ || static_cast<uint32_t>(Now() - lastPresent_) >= monitors_.framePeriodMs) return true;
    // Makes Wait wake when the next display frame is due, even if no event comes.
    frameRefused_ = true;
    return false;
}

bool ScreenHost::CreateFramebuffer(SurfaceId id, Size size, Framebuffer& buffer) {
    // MakeWindow is tested last, so no window is made for another surface or after a failure.
    if (id != kScreenSurface || failed_ || !MakeWindow()) return false;
    std::string reason;
    xlib_ = XlibPresenter::Create(display_, window_, size, device_, reason, buffer);
    if (xlib_ == nullptr) {
        zarvo::Note("cannot show the picture in window 0x%lx: %s", window_, reason.c_str());
        failed_ = true;
        return false;
    }
    xlib_->SetWindowSize(windowSize_);
    if (!reported_) ReportPresenter("xlib", noGl_ + "; on X11 without SDL; " + xlib_->Detail());
    reported_ = true;
    buffer = xlib_->Buffer();
    return true;
}

void ScreenHost::UpdateFramebuffer(SurfaceId id, const FramebufferUpdate& update) {
    frameRefused_ = false;
    lastPresent_ = Now();
    presentedOnce_ = true;
    if (id != kScreenSurface || xlib_ == nullptr) return;
    ++frames_;
    // A 100 by 50 rectangle counts 5000 bytes in the indexed format and 20000 in the others.
    const uint64_t bytes = xlib_->Buffer().format.kind == PixelFormat::Kind::Indexed8 ? 1 : 4;
    for (const Rect& r : update.rects) {
        written_ += bytes * static_cast<uint64_t>(r.right - r.left) * static_cast<uint64_t>(r.bottom - r.top);
    }
    // ShownBytes is a running total, so the difference is what this frame handed on.
    const uint64_t before = xlib_->ShownBytes();
    xlib_->Show(update);
    handed_ += xlib_->ShownBytes() - before;
}

bool ScreenHost::TakesLentPixels(SurfaceId id) { return id == kScreenSurface; }

void ScreenHost::DestroyFramebuffer(SurfaceId id) {
    if (id == kScreenSurface) xlib_.reset();
}

bool ScreenHost::TranslateKey(XKeyEvent& key, Event& event) {
    // Bits 13 and 14 of the state hold the keyboard group: 0x2000 gives group 1.
    const int group = static_cast<int>((key.state >> 13) & 3);
    // Level 0 ignores Shift, so a key has the same code when Shift changes between its press and
    // release.
    const KeySym symbol = XkbKeycodeToKeysym(key.display, static_cast<KeyCode>(key.keycode), group, 0);
    const uint16_t vk = VirtualKey(symbol, key.keycode);
    if (vk == 0) return false;
    const bool alt = (key.state & Mod1Mask) != 0;
    if (key.type == KeyRelease) {
        event = {.kind = EventKind::KeyUp, .vk = vk, .alt = alt};
        return true;
    }
    char text[8] = {};
    const int length = XLookupString(&key, text, sizeof text, nullptr, nullptr);
    event = {.kind = EventKind::KeyDown, .vk = vk, .ch = KeyCharacter(vk, key.state, text, length), .alt = alt};
    return true;
}

}  // namespace zarvo::host::x11
