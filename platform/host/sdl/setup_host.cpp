// Setup mode: one ordinary desktop window for each visible top-level window of the layer,
// showing that window's rectangle of the layer's one screen, with its input and its close
// request brought back to the layer's window.
#include "host/sdl/setup_host.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "gdi/convert.h"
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
    DestroyDesktopWindows();
}

void SetupHost::PrepareVideo() {
    // Closing a setup window is the layer's to handle, like any other window's close.
    SDL_SetHintWithPriority(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0", SDL_HINT_OVERRIDE);
    // Before SDL's start: SDL chains its own handler to this one and puts it back before it
    // closes its connections, where a late error would otherwise end the program.
    ForgiveErrorsOnDestroyedWindows();
}

bool SetupHost::Open() {
    desktop_ = displays_.all;
    screen_ = PixelsOf(desktop_);
    return true;
}

void SetupHost::TopLevelWindowsChanged(std::span<const TopLevelWindow> windows) {
    auto listed = [&](uint16_t handle) {
        return std::any_of(windows.begin(), windows.end(), [handle](const TopLevelWindow& w) { return w.handle == handle; });
    };
    for (DesktopWindow& gone : desktopWindows_) {
        if (!listed(gone.handle)) {
            NoteDestroyedWindow(X11WindowOf(gone.window));
            SDL_DestroyWindow(gone.window);
            gone.window = nullptr;
        }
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
                SDL_SetWindowSize(d.window, rect.width, rect.height);
                d.drawn = false;
            }
            if (d.rect.x != rect.x || d.rect.y != rect.y) {
                SDL_SetWindowPosition(d.window, desktop_.x + rect.x, desktop_.y + rect.y);
                d.drawn = false;  // another part of the screen shows through it now
            }
        } else {
            d.handle = w.handle;
            d.title = std::string(w.title);
            d.window = SDL_CreateWindow(d.title.c_str(), desktop_.x + rect.x, desktop_.y + rect.y, rect.width, rect.height, 0);
            if (d.window == nullptr) {
                std::fprintf(stderr, "zarvo: cannot make a window: %s\n", SDL_GetError());
                continue;
            }
            d.id = SDL_GetWindowID(d.window);
        }
        d.rect = rect;
        d.owner = w.owner;
        next.push_back(std::move(d));
    }
    desktopWindows_ = std::move(next);

    // An owned window stays above its owner on the desktop too.
    for (DesktopWindow& d : desktopWindows_) {
        if (d.owner == 0) continue;
        auto owner = std::find_if(desktopWindows_.begin(), desktopWindows_.end(),
                                  [&](const DesktopWindow& o) { return o.handle == d.owner; });
        if (owner != desktopWindows_.end()) SDL_SetWindowModalFor(d.window, owner->window);
    }
    if (!desktopWindows_.empty() && desktopWindows_.front().handle != oldTop) SDL_RaiseWindow(desktopWindows_.front().window);
    for (DesktopWindow& d : desktopWindows_) {
        if (!d.drawn) DrawDesktopWindow(d);
    }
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
            pointer_ = {d->rect.x + e.motion.x, d->rect.y + e.motion.y};
            event = {.kind = EventKind::MouseMove, .x = pointer_.x, .y = pointer_.y};
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            DesktopWindow* d = FindDesktopWindow(e.button.windowID);
            if (d == nullptr) return false;
            Point at = {d->rect.x + e.button.x, d->rect.y + e.button.y};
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
            if (d->drawn) SDL_UpdateWindowSurface(d->window);
            else DrawDesktopWindow(*d);
            return false;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            DrawDesktopWindow(*d);  // a new surface
            return false;
        case SDL_WINDOWEVENT_CLOSE:
            event = {.kind = EventKind::Close, .window = d->handle};
            return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (appFocused_) return false;
            appFocused_ = true;
            event = {.kind = EventKind::FocusGained};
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
        SDL_WarpMouseInWindow(d.window, point.x - d.rect.x, point.y - d.rect.y);
        pointer_ = point;
        return;
    }
}

void SetupHost::Present(const Frame& frame) {
    NotePresented();
    std::vector<DesktopWindow*> changed;
    for (DesktopWindow& d : desktopWindows_) {
        if (!d.drawn || RegionChanged(d, frame)) changed.push_back(&d);
    }
    KeepFrame(frame);
    for (DesktopWindow* d : changed) DrawDesktopWindow(*d);
}

bool SetupHost::RegionChanged(const DesktopWindow& d, const Frame& frame) const {
    bool indexed = !frame.pixels8.empty();
    if (!haveFrame_ || kept_.width != frame.width || kept_.height != frame.height || kept_.indexed != indexed) return true;
    if (indexed && !std::equal(frame.palette.begin(), frame.palette.end(), kept_.palette.begin())) return true;
    int32_t left = std::clamp(d.rect.x, 0, frame.width);
    int32_t right = std::clamp(d.rect.x + d.rect.width, 0, frame.width);
    int32_t top = std::clamp(d.rect.y, 0, frame.height);
    int32_t bottom = std::clamp(d.rect.y + d.rect.height, 0, frame.height);
    auto count = static_cast<size_t>(right - left);
    for (int32_t y = top; y < bottom; ++y) {
        ptrdiff_t from = static_cast<ptrdiff_t>(y) * frame.stride + left;
        ptrdiff_t to = static_cast<ptrdiff_t>(y) * kept_.width + left;
        bool same = indexed ? std::memcmp(frame.pixels8.data() + from, kept_.pixels8.data() + to, count) == 0
                            : std::memcmp(frame.rgb32.data() + from, kept_.rgb32.data() + to, count * 4) == 0;
        if (!same) return true;
    }
    return false;
}

void SetupHost::KeepFrame(const Frame& frame) {
    kept_.width = frame.width;
    kept_.height = frame.height;
    kept_.indexed = !frame.pixels8.empty();
    auto width = static_cast<size_t>(frame.width);
    auto size = width * static_cast<size_t>(frame.height);
    if (kept_.indexed) {
        std::copy(frame.palette.begin(), frame.palette.end(), kept_.palette.begin());
        kept_.pixels8.resize(size);
        for (int32_t y = 0; y < frame.height; ++y) {
            std::memcpy(kept_.pixels8.data() + static_cast<size_t>(y) * width,
                        frame.pixels8.data() + static_cast<ptrdiff_t>(y) * frame.stride, width);
        }
    } else {
        kept_.rgb32.resize(size);
        for (int32_t y = 0; y < frame.height; ++y) {
            std::memcpy(kept_.rgb32.data() + static_cast<size_t>(y) * width,
                        frame.rgb32.data() + static_cast<ptrdiff_t>(y) * frame.stride, width * 4);
        }
    }
    haveFrame_ = true;
}

void SetupHost::DrawDesktopWindow(DesktopWindow& d) {
    if (!haveFrame_) return;
    SDL_Surface* surface = SDL_GetWindowSurface(d.window);
    if (surface == nullptr) return;
    // The part of the window on the layer's screen; the rest (off the screen) stays black.
    int32_t width = std::min(surface->w, d.rect.width);
    int32_t height = std::min(surface->h, d.rect.height);
    int32_t left = std::clamp(d.rect.x, 0, kept_.width);
    int32_t top = std::clamp(d.rect.y, 0, kept_.height);
    int32_t right = std::clamp(d.rect.x + width, 0, kept_.width);
    int32_t bottom = std::clamp(d.rect.y + height, 0, kept_.height);
    int32_t w = right - left;
    int32_t h = bottom - top;
    if (w < surface->w || h < surface->h) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    if (w > 0 && h > 0) {
        // The region as 32-bit 0x00RRGGBB pixels.
        scratch_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
        if (kept_.indexed) {
            for (size_t i = 0; i < 256; ++i) {
                table_[i] = static_cast<uint32_t>(kept_.palette[3 * i]) << 16 |
                            static_cast<uint32_t>(kept_.palette[3 * i + 1]) << 8 | kept_.palette[3 * i + 2];
            }
            gdi::ConvertIndexed(kept_.pixels8.data() + static_cast<ptrdiff_t>(top) * kept_.width + left, kept_.width,
                                scratch_.data(), w, w, h, table_.data());
        } else {
            for (int32_t y = 0; y < h; ++y) {
                std::memcpy(scratch_.data() + static_cast<size_t>(y) * static_cast<size_t>(w),
                            kept_.rgb32.data() + static_cast<ptrdiff_t>(top + y) * kept_.width + left,
                            static_cast<size_t>(w) * 4);
            }
        }
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(scratch_.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGB888);
        if (source != nullptr) {
            SDL_Rect to = {left - d.rect.x, top - d.rect.y, w, h};
            SDL_BlitSurface(source, nullptr, surface, &to);
            SDL_FreeSurface(source);
        }
    }
    SDL_UpdateWindowSurface(d.window);
    d.drawn = true;
}

}  // namespace zarvo::host::sdl
