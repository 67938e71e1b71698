// Setup mode: one ordinary desktop window for each visible top-level window of the layer,
// showing that window's framebuffer, with its input and its close request brought back to the
// layer's window.
#include "host/sdl/setup_host.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/sdl/foreign_window.h"
#include "host/sdl/process.h"
#include "host/sdl/x_window_hints.h"
#include "zarvo/messages.h"

namespace zarvo::host::sdl {

namespace {

// The right and bottom edges lie outside: a rect at x 100 with width 50 holds 149 but not 150, so
// of two windows side by side only one claims a point.
bool Contains(const Placement& rect, int32_t x, int32_t y) {
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

// A dialog keeps its size: a minimum equal to its maximum, which tiling window managers take
// for a window to float rather than stretch.
void FixWindowSize(SDL_Window* window, int32_t width, int32_t height) {
    int oldWidth = 0;
    int oldHeight = 0;
    SDL_GetWindowMaximumSize(window, &oldWidth, &oldHeight);
    // SDL refuses a minimum above the maximum, and the other way round.
    if (width >= oldWidth && height >= oldHeight) {
        SDL_SetWindowMaximumSize(window, width, height);
        SDL_SetWindowMinimumSize(window, width, height);
    } else {
        SDL_SetWindowMinimumSize(window, 1, 1);
        SDL_SetWindowMaximumSize(window, width, height);
        SDL_SetWindowMinimumSize(window, width, height);
    }
    SDL_SetWindowSize(window, width, height);
}

}  // namespace

SetupHost::~SetupHost() {
    DieOfQuitSignal();
    // The framebuffers go while the desktop windows they are attached to still exist; the base
    // destructor ends SDL only after both are gone.
    surfaces_.clear();
    DestroyDesktopWindows();
}

void SetupHost::PrepareVideo() {
    // Closing a setup window is the layer's to handle, like any other window's close.
    SDL_SetHintWithPriority(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0", SDL_HINT_OVERRIDE);
    // One click on an inactive window both activates it and acts, as on the classic desktop.
    SDL_SetHintWithPriority(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1", SDL_HINT_OVERRIDE);
    // Before SDL's start: SDL chains its own handler to this one and puts it back before it
    // closes its connections, where a late error would otherwise end the program.
    ForgiveErrorsOnDestroyedWindows();
}

// One layer pixel covers scale_ display pixels, and a desktop unit holds pixelsPerUnit of them.
// With scale_ 2, a length of 300 becomes 600 units at 1.0 pixel per unit and 300 units at 2.0.
int32_t SetupHost::ToDesktop(int32_t length) const {
    return static_cast<int32_t>(std::lround(length * scale_ / displays_.pixelsPerUnit));
}

// Rounds down, so every unit within a magnified pixel gives that same pixel, and a position left
// of or above the window stays negative. With scale_ 2 and 1.0 pixel per unit, 5 gives 2 and -1
// gives -1, where truncation would give 0, a point inside.
int32_t SetupHost::ToLayer(int32_t length) const {
    return static_cast<int32_t>(std::floor(length * displays_.pixelsPerUnit / scale_));
}

Point SetupHost::ToLayerPoint(const DesktopWindow& d, int32_t x, int32_t y) const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(d.window, &width, &height);
    if (width <= 0 || height <= 0 || (width == ToDesktop(d.rect.width) && height == ToDesktop(d.rect.height))) {
        return {d.rect.x + ToLayer(x), d.rect.y + ToLayer(y)};
    }
    auto scaled = [](int32_t at, int32_t layer, int32_t desktop) {
        return static_cast<int32_t>(std::floor(static_cast<double>(at) * layer / desktop));
    };
    return {d.rect.x + scaled(x, d.rect.width, width), d.rect.y + scaled(y, d.rect.height, height)};
}

bool SetupHost::Open() {
    // The X server's own pointer events, for dragging a window that has no window manager.
    if (!Managed()) SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    desktop_ = displays_.all;
    screen_ = LayerSizeOf(PixelsOf(desktop_));
    return true;
}

void SetupHost::TopLevelWindowsChanged(std::span<const TopLevelWindow> windows) {
    auto listed = [&](uint16_t handle) {
        return std::any_of(windows.begin(), windows.end(),
                           [handle](const TopLevelWindow& w) { return w.handle == handle; });
    };
    for (DesktopWindow& gone : desktopWindows_) {
        if (listed(gone.handle)) continue;
        // Its framebuffer stays until the presenter lets it go; it is only shown nowhere.
        if (WindowSurface* surface = SurfaceOf(gone.handle)) surface->framebuffer.Attach(nullptr);
        NoteDestroyedWindow(X11WindowOf(gone.window));
        SDL_DestroyWindow(gone.window);
        gone.window = nullptr;
    }
    std::erase_if(desktopWindows_, [](const DesktopWindow& w) { return w.window == nullptr; });

    std::vector<DesktopWindow> next;
    next.reserve(windows.size());
    for (const TopLevelWindow& w : windows) {
        Placement rect = {w.x, w.y, std::max(w.width, 1), std::max(w.height, 1)};
        auto existing = std::find_if(desktopWindows_.begin(), desktopWindows_.end(),
                                     [&](const DesktopWindow& d) { return d.handle == w.handle; });
        DesktopWindow d;
        if (existing != desktopWindows_.end()) {
            d = std::move(*existing);
            if (d.title != w.title) {
                d.title = std::string(w.title);
                SDL_SetWindowTitle(d.window, d.title.c_str());
            }
            if (d.rect.width != rect.width || d.rect.height != rect.height) {
                FixWindowSize(d.window, ToDesktop(rect.width), ToDesktop(rect.height));
            }
            if (d.rect.x != rect.x || d.rect.y != rect.y) {
                SDL_SetWindowPosition(d.window, desktop_.x + ToDesktop(rect.x), desktop_.y + ToDesktop(rect.y));
            }
            if (!(d.frame == w.frame)) MarkAsDialog(d.window, w.frame, nullptr);
        } else {
            d.handle = w.handle;
            d.title = std::string(w.title);
            // Made hidden, so that the window manager finds the hints when the window is mapped;
            // not resizable, so that its size is fixed (minimum and maximum), which tiling
            // window managers take for a window to float.
            d.window = SDL_CreateWindow(d.title.c_str(), desktop_.x + ToDesktop(rect.x), desktop_.y + ToDesktop(rect.y),
                                        ToDesktop(rect.width), ToDesktop(rect.height), SDL_WINDOW_HIDDEN);
            if (d.window == nullptr) {
                zarvo::Note("cannot make a window: %s", SDL_GetError());
                continue;
            }
            const DesktopWindow* owner = DesktopWindowOf(w.owner);
            if (owner == nullptr) {
                for (const DesktopWindow& made : next) {
                    if (made.handle == w.owner) owner = &made;
                }
            }
            MarkAsDialog(d.window, w.frame, owner != nullptr ? owner->window : nullptr);
            SDL_ShowWindow(d.window);
            // After the show: on Wayland the size limits reach the compositor only once the
            // window has its shell surface.
            FixWindowSize(d.window, ToDesktop(rect.width), ToDesktop(rect.height));
            d.id = SDL_GetWindowID(d.window);
            d.x11 = X11WindowOf(d.window);
            // A window shown again: its surface kept its picture.
            if (WindowSurface* surface = SurfaceOf(d.handle)) {
                surface->framebuffer.Attach(d.window);
                surface->framebuffer.ShowAll();
            }
        }
        d.rect = rect;
        d.owner = w.owner;
        d.enabled = w.enabled;
        d.frame = w.frame;
        next.push_back(std::move(d));
    }
    desktopWindows_ = std::move(next);

    // An owned window stays above its owner on the desktop too.
    for (DesktopWindow& d : desktopWindows_) {
        if (d.owner == 0) continue;
        if (DesktopWindow* owner = DesktopWindowOf(d.owner)) SDL_SetWindowModalFor(d.window, owner->window);
    }
    FollowActivation(windows);
}

// The layer's active window (else the one on top) is the one the display should give the
// keyboard to: it is raised, and focused where no window manager does it, when it changed (a
// window that went leaves the next one) or when the display chose another of ours and the layer
// handed the activation on (to the window a disabled owner waits for). Never when the display
// chose that window itself: asking again would answer its next choice with this one, and the
// two could go on answering each other.
void SetupHost::FollowActivation(std::span<const TopLevelWindow> windows) {
    const uint16_t before = target_;
    target_ = windows.empty() ? 0 : windows.front().handle;
    for (const TopLevelWindow& w : windows) {
        if (w.active) target_ = w.handle;
    }
    DesktopWindow* target = DesktopWindowOf(target_);
    if (target == nullptr || target_ == displayFocus_ || (target_ == before && displayFocus_ == 0)) return;
    SDL_RaiseWindow(target->window);
    if (!Managed()) GiveKeyboardFocus(target->window);
}

bool SetupHost::PollEvent(Event& event) {
    if (!pending_.empty()) {
        event = pending_.front();
        pending_.pop_front();
        return true;
    }
    return SdlHost::PollEvent(event);
}

bool SetupHost::TranslateDrag(const SDL_SysWMmsg& message, Event& event) {
    if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != MotionNotify) return false;
    const XMotionEvent& motion = message.msg.x11.event.xmotion;
    if ((motion.state & (Button1Mask | Button2Mask | Button3Mask)) == 0 || FindX11Window(motion.window) == nullptr) {
        return false;
    }
    pointer_ = {ToLayer(motion.x_root - desktop_.x), ToLayer(motion.y_root - desktop_.y)};
    event = {.kind = EventKind::MouseMove, .x = pointer_.x, .y = pointer_.y};
    return true;
}

bool SetupHost::FocusOnClick(const DesktopWindow& d) {
    if (Managed()) return false;
    const DesktopWindow* to = d.enabled ? &d : DesktopWindowOf(target_);
    givenOnClick_ = to != nullptr && GiveKeyboardFocus(to->window);
    return givenOnClick_;
}

void SetupHost::DestroyDesktopWindows() {
    for (DesktopWindow& d : desktopWindows_) {
        NoteDestroyedWindow(X11WindowOf(d.window));
        SDL_DestroyWindow(d.window);
    }
    desktopWindows_.clear();
}

// The result points into desktopWindows_ and must not be kept across TopLevelWindowsChanged, which
// replaces the vector.
DesktopWindow* SetupHost::FindDesktopWindow(uint32_t sdlId) {
    for (DesktopWindow& d : desktopWindows_) {
        if (d.id == sdlId) return &d;
    }
    return nullptr;
}

DesktopWindow* SetupHost::FindX11Window(uint64_t x11) {
    for (DesktopWindow& d : desktopWindows_) {
        if (d.x11 == x11 && x11 != 0) return &d;
    }
    return nullptr;
}

DesktopWindow* SetupHost::DesktopWindowOf(uint16_t handle) {
    for (DesktopWindow& d : desktopWindows_) {
        if (d.handle == handle) return &d;
    }
    return nullptr;
}

// In this layout a surface's id is the handle of its top-level window, which is how surfaces and
// desktop windows find each other.
WindowSurface* SetupHost::SurfaceOf(SurfaceId id) {
    for (auto& surface : surfaces_) {
        if (surface->id == id) return surface.get();
    }
    return nullptr;
}

bool SetupHost::CreateFramebuffer(SurfaceId id, Size size, Framebuffer& buffer) {
    if (id == kScreenSurface) return false;  // setup mode shows no desktop
    DestroyFramebuffer(id);
    auto surface = std::make_unique<WindowSurface>();
    surface->id = id;
    DesktopWindow* d = DesktopWindowOf(id);
    // Its buffer is ours, since the desktop window may go and come back while the layer's
    // window keeps its surface.
    if (!surface->framebuffer.Create(d != nullptr ? d->window : nullptr, size, Sharing::OwnBuffer, buffer))
        return false;
    surfaces_.push_back(std::move(surface));
    return true;
}

void SetupHost::UpdateFramebuffer(SurfaceId id, const FramebufferUpdate& update) {
    // Restarts the frame period even when the id has no surface. At 60 Hz the period is 17 ms, and
    // FrameDue refuses frames until it has passed.
    NotePresented();
    if (WindowSurface* surface = SurfaceOf(id)) surface->framebuffer.Show(update.rects);
}

void SetupHost::DestroyFramebuffer(SurfaceId id) {
    std::erase_if(surfaces_, [id](const std::unique_ptr<WindowSurface>& s) { return s->id == id; });
}

void SetupHost::Redraw(const DesktopWindow& d) {
    if (WindowSurface* surface = SurfaceOf(d.handle)) surface->framebuffer.ShowAll();
}

bool SetupHost::Translate(const SDL_Event& e, Event& event) {
    switch (e.type) {
        case SDL_QUIT: event = {.kind = EventKind::Quit}; return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: return TranslateKey(e.key, event);
        case SDL_WINDOWEVENT: return TranslateWindowEvent(e.window, event);
        case SDL_SYSWMEVENT: return e.syswm.msg != nullptr && TranslateDrag(*e.syswm.msg, event);
        case SDL_MOUSEMOTION: {
            DesktopWindow* d = FindDesktopWindow(e.motion.windowID);
            if (d == nullptr) return false;
            // Without a window manager, a window dragged by its caption moves with the pointer:
            // SDL sees its place in the window unchanged and drops the motion, so the X
            // server's own events bring it (TranslateDrag).
            if (!Managed() && e.motion.state != 0) return false;
            pointer_ = ToLayerPoint(*d, e.motion.x, e.motion.y);
            event = {.kind = EventKind::MouseMove, .x = pointer_.x, .y = pointer_.y};
            return true;
        }
        case SDL_MOUSEWHEEL: {
            const int32_t notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            event = {.kind = EventKind::Wheel, .y = notches};
            return notches != 0;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            DesktopWindow* d = FindDesktopWindow(e.button.windowID);
            if (d == nullptr) return false;
            const Point at = ToLayerPoint(*d, e.button.x, e.button.y);
            if (!TranslateButton(e.button, at, event)) return false;
            if (e.button.type == SDL_MOUSEBUTTONDOWN && FocusOnClick(*d) && !appFocused_) {
                // The program and the window are active again before the click reaches them, as
                // under a window manager, which gives the focus on the press.
                appFocused_ = true;
                displayFocus_ = d->handle;
                pending_.push_back(event);
                event = {.kind = EventKind::FocusGained, .window = d->handle};
            }
            pointer_ = at;
            return true;
        }
        default: return false;
    }
}

bool SetupHost::TranslateWindowEvent(const SDL_WindowEvent& e, Event& event) {
    DesktopWindow* d = FindDesktopWindow(e.windowID);
    if (d == nullptr) return false;
    switch (e.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:  // a new surface
            Redraw(*d);
            return false;
        case SDL_WINDOWEVENT_CLOSE: event = {.kind = EventKind::Close, .window = d->handle}; return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // The layer's activation follows the display's.
            givenOnClick_ = false;
            displayFocus_ = d->handle;
            appFocused_ = true;
            event = {.kind = EventKind::FocusGained, .window = d->handle};
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Moving the keyboard from one of our windows to another is no loss. SDL tells a
            // loss a little later than it happened, so it can come behind a click on one of our
            // windows that has the keyboard coming back already: that click is no loss either.
            if (!appFocused_ || SDL_GetKeyboardFocus() != nullptr || givenOnClick_) return false;
            appFocused_ = false;
            displayFocus_ = 0;
            event = {.kind = EventKind::FocusLost};
            return true;
        default: return false;
    }
}

void SetupHost::SetCursorPos(Point point) {
    // The vector runs from the top down, so where windows overlap the frontmost takes the pointer.
    for (DesktopWindow& d : desktopWindows_) {
        if (!Contains(d.rect, point.x, point.y)) continue;
        SDL_WarpMouseInWindow(d.window, ToDesktop(point.x - d.rect.x), ToDesktop(point.y - d.rect.y));
        // Recorded at once, so CursorPos answers with the new place before any motion event
        // arrives.
        pointer_ = point;
        return;
    }
}

}  // namespace zarvo::host::sdl
