// Run mode: the full-screen window (or our own), its input, and the pointer over it.
#include "host/sdl/run_host.h"

#include <errno.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "zarvo/messages.h"

namespace zarvo::host::sdl {

bool RunHost::Open() {
    const char* driver = SDL_GetCurrentVideoDriver();
    perOutput_ = driver != nullptr && std::strcmp(driver, "wayland") == 0;
    placement_ = perOutput_ ? displays_.first : displays_.all;
    screen_ = LayerSizeOf(PixelsOf(placement_));
    return true;
}

SDL_Window* RunHost::CreateScreenWindow() {
    // One display with a window manager: its own full-screen state keeps panels below it.
    // Several, or none to manage it: one borderless window over their union. (SDL waits a
    // tenth of a second for a window manager to grant full screen, even where none runs.)
    Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR |
                   SDL_WINDOW_ALLOW_HIGHDPI;
    if ((displays_.count == 1 && xDesktop_.windowManager) || perOutput_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const uint32_t mirrorFlags = flags & ~static_cast<uint32_t>(SDL_WINDOW_FULLSCREEN_DESKTOP);
    flags |= PresenterWindowFlags();
    const int x = perOutput_ ? static_cast<int>(SDL_WINDOWPOS_UNDEFINED_DISPLAY(0)) : placement_.x;
    const int y = perOutput_ ? static_cast<int>(SDL_WINDOWPOS_UNDEFINED_DISPLAY(0)) : placement_.y;
    SDL_Window* window = SDL_CreateWindow("", x, y, placement_.width, placement_.height, flags);
    if (window == nullptr) return nullptr;
    if (perOutput_) mirrors_.Open(displays_.count, mirrorFlags);
    SDL_ShowCursor(cursorShown_ ? SDL_ENABLE : SDL_DISABLE);
    SDL_RaiseWindow(window);
    SDL_SetWindowKeyboardGrab(window, SDL_TRUE);
    SDL_SetWindowMouseGrab(window, SDL_TRUE);
    return window;
}

bool RunHost::MakeWindow() {
    if (window_ != nullptr) return true;
    if (windowFailed_) return false;
    window_ = CreateScreenWindow();
    if (window_ == nullptr) {
        zarvo::Note("cannot make a window: %s", SDL_GetError());
        windowFailed_ = true;
        return false;
    }
    return true;
}

bool RunHost::Translate(const SDL_Event& e, Event& event) {
    switch (e.type) {
        case SDL_QUIT: event = {.kind = EventKind::Quit}; return true;
        case SDL_WINDOWEVENT:
            if (TranslateWindowEvent(e.window) || OwnWindowsEvent(e.window)) return false;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: event = {.kind = EventKind::FocusLost}; return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED: event = {.kind = EventKind::FocusGained}; return true;
                default: return false;
            }
        case SDL_KEYDOWN:
        case SDL_KEYUP: return TranslateKey(e.key, event);
        case SDL_MOUSEMOTION: {
            Point at = EventPoint(e.motion.windowID, e.motion.x, e.motion.y);
            NotePointer(at);
            event = {.kind = EventKind::MouseMove, .x = at.x, .y = at.y};
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            Point at = EventPoint(e.button.windowID, e.button.x, e.button.y);
            NotePointer(at);
            return TranslateButton(e.button, at, event);
        }
        default: return false;
    }
}

Point RunHost::EventPoint(uint32_t windowId, int32_t x, int32_t y) const {
    SDL_Window* mirror = mirrors_.Find(windowId);
    if (mirror == nullptr) return ToScreen(x, y);
    int width = 1;
    int height = 1;
    SDL_GetWindowSize(mirror, &width, &height);
    return {static_cast<int32_t>(static_cast<int64_t>(x) * screen_.width / std::max(width, 1)),
            static_cast<int32_t>(static_cast<int64_t>(y) * screen_.height / std::max(height, 1))};
}

bool RunHost::OwnWindowsEvent(const SDL_WindowEvent& e) {
    if (mirrors_.Find(e.windowID) != nullptr) {
        if (e.event == SDL_WINDOWEVENT_EXPOSED || e.event == SDL_WINDOWEVENT_SIZE_CHANGED) mirrors_.Refresh(e.windowID);
        return true;  // the keyboard moving to a mirror is no loss of focus
    }
    // The keyboard went from the screen's window to a mirror: still ours.
    return e.event == SDL_WINDOWEVENT_FOCUS_LOST && SDL_GetKeyboardFocus() != nullptr &&
           mirrors_.Find(SDL_GetWindowID(SDL_GetKeyboardFocus())) != nullptr;
}

void RunHost::ShowElsewhere(const Framebuffer& buffer, Size size, const FramebufferUpdate& update) {
    mirrors_.Show(buffer, size, update);
}

void RunHost::NotePointer(Point at) {
    pointer_ = at;
    pointerKnown_ = true;
}

Point RunHost::CursorPos() {
    // The window sees every move over it, absolute ones (a warp, a remote desktop) included,
    // which SDL's global pointer position does not follow; before the first one the server is asked.
    if (pointerKnown_) return pointer_;
    int x = 0;
    int y = 0;
    if (GlobalPointer()) {
        SDL_GetGlobalMouseState(&x, &y);
        Placement placement = CurrentPlacement();
        return ToScreen(x - placement.x, y - placement.y);
    }
    // Elsewhere (Wayland) only the position over our own window is known.
    SDL_GetMouseState(&x, &y);
    return ToScreen(x, y);
}

void RunHost::SetCursorPos(Point point) {
    Point at = ToWindow(point);
    // Where the display server refuses the warp, the pointer stays where it is.
    if (GlobalPointer()) {
        Placement placement = CurrentPlacement();
        SDL_WarpMouseGlobal(placement.x + at.x, placement.y + at.y);
        if (pointerKnown_) pointer_ = point;
    } else if (window_ != nullptr) {
        SDL_WarpMouseInWindow(window_, at.x, at.y);
    }
}

void RunHost::ShowCursor(bool visible) {
    // The window starts with the pointer hidden; until the layer first hides it too, its
    // "shown" is only its default state, not a request.
    if (!visible) layerHidCursor_ = true;
    if (!layerHidCursor_) return;
    cursorShown_ = visible;
    if (window_ != nullptr) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool OwnWindowHost::Open() {
    const Placement& first = displays_.first;
    placement_ = {first.x + first.width / 6, first.y + first.height / 6, std::max(first.width * 2 / 3, 1),
                  std::max(first.height * 2 / 3, 1)};
    screen_ = LayerSizeOf(PixelsOf(placement_));
    return true;
}

SDL_Window* OwnWindowHost::CreateScreenWindow() {
    return SDL_CreateWindow(program_invocation_short_name, placement_.x, placement_.y, placement_.width,
                            placement_.height,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | PresenterWindowFlags());
}

}  // namespace zarvo::host::sdl
