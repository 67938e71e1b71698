// The screen's place on the desktop, the window that shows it, and the pointer over it.
#include <errno.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/sdl/sdl_host.h"

namespace zarvo::host::sdl {

namespace {

constexpr int32_t kDefaultRefreshHz = 60;

// floor(value * numerator / denominator) for any signs, denominator > 0.
int32_t Scale(int64_t value, int64_t numerator, int64_t denominator) {
    int64_t product = value * numerator;
    int64_t quotient = product / denominator;
    if (product % denominator != 0 && product < 0) --quotient;
    return static_cast<int32_t>(quotient);
}

}  // namespace

void SdlHost::MeasureDisplays() {
    int count = std::max(SDL_GetNumVideoDisplays(), 1);
    SDL_Rect all = {0, 0, 0, 0};
    double pixelsPerUnit = 1.0;
    int32_t refresh = 0;
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        SDL_UnionRect(&all, &bounds, &all);
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(i, &mode) == 0) {
            // High-density displays: the mode counts pixels where the bounds count desktop units.
            if (bounds.w > 0) pixelsPerUnit = std::max(pixelsPerUnit, static_cast<double>(mode.w) / bounds.w);
            refresh = std::max(refresh, mode.refresh_rate);
        }
    }
    if (all.w <= 0 || all.h <= 0) all = {0, 0, 640, 480};
    if (refresh <= 0) refresh = kDefaultRefreshHz;
    framePeriodMs_ = static_cast<uint32_t>((1000 + refresh - 1) / refresh);

    if (mode_ == Mode::OwnWindow) {
        // Two thirds of the first display, in its middle.
        SDL_Rect first;
        if (SDL_GetDisplayBounds(0, &first) != 0) first = all;
        desktop_ = {first.x + first.w / 6, first.y + first.h / 6, std::max(first.w * 2 / 3, 1), std::max(first.h * 2 / 3, 1)};
    } else {
        desktop_ = {all.x, all.y, all.w, all.h};
    }
    screen_ = {std::max(static_cast<int32_t>(std::lround(desktop_.width * pixelsPerUnit)), 1),
               std::max(static_cast<int32_t>(std::lround(desktop_.height * pixelsPerUnit)), 1)};
}

bool SdlHost::MakeWindow() {
    if (window_ != nullptr) return true;
    if (windowFailed_ || mode_ == Mode::Setup) return false;
    if (mode_ == Mode::Run) {
        // One display: the window manager's own full-screen state keeps panels below it.
        // Several: one borderless window over their union.
        Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALLOW_HIGHDPI;
        if (SDL_GetNumVideoDisplays() == 1) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow("", desktop_.x, desktop_.y, desktop_.width, desktop_.height, flags);
        if (window_ != nullptr) {
            SDL_ShowCursor(cursorShown_ ? SDL_ENABLE : SDL_DISABLE);
            SDL_RaiseWindow(window_);
            SDL_SetWindowKeyboardGrab(window_, SDL_TRUE);
            SDL_SetWindowMouseGrab(window_, SDL_TRUE);
        }
    } else {
        window_ = SDL_CreateWindow(program_invocation_short_name, desktop_.x, desktop_.y, desktop_.width, desktop_.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    }
    if (window_ == nullptr) {
        std::fprintf(stderr, "zarvo: cannot make a window: %s\n", SDL_GetError());
        windowFailed_ = true;
        return false;
    }
    return true;
}

Placement SdlHost::CurrentPlacement() {
    if (window_ == nullptr) return desktop_;
    Placement placement;
    SDL_GetWindowPosition(window_, &placement.x, &placement.y);
    SDL_GetWindowSize(window_, &placement.width, &placement.height);
    placement.width = std::max(placement.width, 1);
    placement.height = std::max(placement.height, 1);
    return placement;
}

Point SdlHost::ToScreen(int32_t windowX, int32_t windowY) {
    Placement placement = CurrentPlacement();
    return {Scale(windowX, screen_.width, placement.width), Scale(windowY, screen_.height, placement.height)};
}

void SdlHost::NotePointer(Point at) {
    if (mode_ != Mode::Run) return;
    runPointer_ = at;
    runPointerKnown_ = true;
}

Point SdlHost::CursorPos() {
    // A hosted program is told of no pointer: it rests in the middle of its screen.
    if (mode_ == Mode::Hosted) return {screen_.width / 2, screen_.height / 2};
    if (mode_ == Mode::Setup) return SetupCursorPos();
    // The full-screen window sees every move; before the first one the server is asked.
    if (runPointerKnown_) return runPointer_;
    int x = 0;
    int y = 0;
    if (globalPointer_) {
        SDL_GetGlobalMouseState(&x, &y);
        Placement placement = CurrentPlacement();
        return ToScreen(x - placement.x, y - placement.y);
    }
    // Elsewhere (Wayland) only the position over our own window is known.
    SDL_GetMouseState(&x, &y);
    return ToScreen(x, y);
}

void SdlHost::SetCursorPos(Point point) {
    if (mode_ == Mode::Hosted) return;
    if (mode_ == Mode::Setup) {
        SetupSetCursorPos(point);
        return;
    }
    Placement placement = CurrentPlacement();
    int32_t x = Scale(point.x, placement.width, screen_.width);
    int32_t y = Scale(point.y, placement.height, screen_.height);
    // Where the display server refuses the warp, the pointer stays where it is.
    if (globalPointer_) {
        SDL_WarpMouseGlobal(placement.x + x, placement.y + y);
        if (runPointerKnown_) runPointer_ = point;
    } else if (window_ != nullptr) {
        SDL_WarpMouseInWindow(window_, x, y);
    }
}

void SdlHost::ShowCursor(bool visible) {
    // Only the run-mode window hides the pointer: our own window keeps it, and a foreign
    // window's cursor is never changed.
    if (mode_ != Mode::Run) return;
    // The run-mode window starts with the pointer hidden; until the layer first hides it too,
    // its "shown" is only its default state, not a request.
    if (!visible) layerHidCursor_ = true;
    if (!layerHidCursor_) return;
    cursorShown_ = visible;
    if (window_ != nullptr) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace zarvo::host::sdl
