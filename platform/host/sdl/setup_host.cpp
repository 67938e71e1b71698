// Setup mode: one ordinary desktop window for each visible top-level window of the layer,
// showing that window's framebuffer, with its input and its close request brought back to the
// layer's window.
#include "host/sdl/setup_host.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/sdl/foreign_window.h"
#include "host/sdl/process.h"

namespace zarvo::host::sdl {

namespace {

bool Contains(const Placement& rect, int32_t x, int32_t y) {
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

}  // namespace

SetupHost::~SetupHost() {
    DieOfQuitSignal();
    surfaces_.clear();
    DestroyDesktopWindows();
}

void SetupHost::PrepareVideo() {
    // Closing a setup window is the layer's to handle, like any other window's close.
    SDL_SetHintWithPriority(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0", SDL_HINT_OVERRIDE);
    // Before SDL's start: SDL chains its own handler to this one and puts it back before it
    // closes its connections, where a late error would otherwise end the program.
    ForgiveErrorsOnDestroyedWindows();
}

int32_t SetupHost::ToDesktop(int32_t length) const {
    return static_cast<int32_t>(std::lround(length * scale_ / displays_.pixelsPerUnit));
}

int32_t SetupHost::ToLayer(int32_t length) const {
    return static_cast<int32_t>(std::floor(length * displays_.pixelsPerUnit / scale_));
}

bool SetupHost::Open() {
    desktop_ = displays_.all;
    screen_ = LayerSizeOf(PixelsOf(desktop_));
    return true;
}

void SetupHost::TopLevelWindowsChanged(std::span<const TopLevelWindow> windows) {
    auto listed = [&](uint16_t handle) {
        return std::any_of(windows.begin(), windows.end(), [handle](const TopLevelWindow& w) { return w.handle == handle; });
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
    uint16_t oldTop = desktopWindows_.empty() ? 0 : desktopWindows_.front().handle;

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
                SDL_SetWindowSize(d.window, ToDesktop(rect.width), ToDesktop(rect.height));
            }
            if (d.rect.x != rect.x || d.rect.y != rect.y) {
                SDL_SetWindowPosition(d.window, desktop_.x + ToDesktop(rect.x), desktop_.y + ToDesktop(rect.y));
            }
        } else {
            d.handle = w.handle;
            d.title = std::string(w.title);
            d.window = SDL_CreateWindow(d.title.c_str(), desktop_.x + ToDesktop(rect.x), desktop_.y + ToDesktop(rect.y),
                                        ToDesktop(rect.width), ToDesktop(rect.height), 0);
            if (d.window == nullptr) {
                std::fprintf(stderr, "zarvo: cannot make a window: %s\n", SDL_GetError());
                continue;
            }
            d.id = SDL_GetWindowID(d.window);
            // A window shown again: its surface kept its picture.
            if (WindowSurface* surface = SurfaceOf(d.handle)) {
                surface->framebuffer.Attach(d.window);
                surface->framebuffer.ShowAll();
            }
        }
        d.rect = rect;
        d.owner = w.owner;
        next.push_back(std::move(d));
    }
    desktopWindows_ = std::move(next);

    // An owned window stays above its owner on the desktop too.
    for (DesktopWindow& d : desktopWindows_) {
        if (d.owner == 0) continue;
        if (DesktopWindow* owner = DesktopWindowOf(d.owner)) SDL_SetWindowModalFor(d.window, owner->window);
    }
    if (!desktopWindows_.empty() && desktopWindows_.front().handle != oldTop) SDL_RaiseWindow(desktopWindows_.front().window);
}

void SetupHost::DestroyDesktopWindows() {
    for (DesktopWindow& d : desktopWindows_) {
        NoteDestroyedWindow(X11WindowOf(d.window));
        SDL_DestroyWindow(d.window);
    }
    desktopWindows_.clear();
}

DesktopWindow* SetupHost::FindDesktopWindow(uint32_t sdlId) {
    for (DesktopWindow& d : desktopWindows_) {
        if (d.id == sdlId) return &d;
    }
    return nullptr;
}

DesktopWindow* SetupHost::DesktopWindowOf(uint16_t handle) {
    for (DesktopWindow& d : desktopWindows_) {
        if (d.handle == handle) return &d;
    }
    return nullptr;
}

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
    if (!surface->framebuffer.Create(d != nullptr ? d->window : nullptr, size, Sharing::OwnBuffer, buffer)) return false;
    surfaces_.push_back(std::move(surface));
    return true;
}

void SetupHost::UpdateFramebuffer(SurfaceId id, const FramebufferUpdate& update) {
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
        case SDL_QUIT:
            event = {.kind = EventKind::Quit};
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return TranslateKey(e.key, event);
        case SDL_WINDOWEVENT:
            return TranslateWindowEvent(e.window, event);
        case SDL_MOUSEMOTION: {
            DesktopWindow* d = FindDesktopWindow(e.motion.windowID);
            if (d == nullptr) return false;
            pointer_ = {d->rect.x + ToLayer(e.motion.x), d->rect.y + ToLayer(e.motion.y)};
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
            Point at = {d->rect.x + ToLayer(e.button.x), d->rect.y + ToLayer(e.button.y)};
            if (!TranslateButton(e.button, at, event)) return false;
            pointer_ = at;
            return true;
        }
        default:
            return false;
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
        case SDL_WINDOWEVENT_CLOSE:
            event = {.kind = EventKind::Close, .window = d->handle};
            return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Each window the display activates is told, so that the layer's active window follows.
            appFocused_ = true;
            event = {.kind = EventKind::FocusGained, .window = d->handle};
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Moving the keyboard from one of our windows to another is no loss.
            if (!appFocused_ || SDL_GetKeyboardFocus() != nullptr) return false;
            appFocused_ = false;
            event = {.kind = EventKind::FocusLost};
            return true;
        default:
            return false;
    }
}

void SetupHost::SetCursorPos(Point point) {
    for (DesktopWindow& d : desktopWindows_) {
        if (!Contains(d.rect, point.x, point.y)) continue;
        SDL_WarpMouseInWindow(d.window, ToDesktop(point.x - d.rect.x), ToDesktop(point.y - d.rect.y));
        pointer_ = point;
        return;
    }
}

}  // namespace zarvo::host::sdl
