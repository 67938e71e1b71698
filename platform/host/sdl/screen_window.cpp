// Showing the screen in one window, and the window's place for the pointer.
#include "host/sdl/screen_window.h"

#include <algorithm>

#include "host/sdl/process.h"

namespace zarvo::host::sdl {

namespace {

// floor(value * numerator / denominator) for any signs, denominator > 0.
int32_t Scale(int64_t value, int64_t numerator, int64_t denominator) {
    int64_t product = value * numerator;
    int64_t quotient = product / denominator;
    if (product % denominator != 0 && product < 0) --quotient;
    return static_cast<int32_t>(quotient);
}

}  // namespace

ScreenWindowHost::~ScreenWindowHost() {
    // After a quit signal the program has already ended cleanly (its windows are destroyed):
    // the process dies of the signal at once. SDL's own teardown of a full-screen window waits
    // up to a tenth of a second for a window manager that may not be there.
    DieOfQuitSignal();
    framebuffer_.Release();
    // A foreign window is only let go of: SDL neither hides nor destroys what it did not make.
    if (window_ != nullptr) SDL_DestroyWindow(window_);
}

bool ScreenWindowHost::CreateFramebuffer(SurfaceId id, Size size, Framebuffer& buffer) {
    if (id != kScreenSurface || !MakeWindow()) return false;
    return framebuffer_.Create(window_, size, Sharing::SurfaceWhenItFits, buffer);
}

void ScreenWindowHost::UpdateFramebuffer(SurfaceId id, const FramebufferUpdate& update) {
    NotePresented();
    if (id != kScreenSurface) return;
    // Every pixel of a 32-bit buffer is rewritten when the palette changes, and listed.
    framebuffer_.Show(update.rects);
}

void ScreenWindowHost::DestroyFramebuffer(SurfaceId id) {
    if (id == kScreenSurface) framebuffer_.Release();
}

bool ScreenWindowHost::TranslateWindowEvent(const SDL_WindowEvent& e) {
    if (window_ == nullptr || e.windowID != SDL_GetWindowID(window_)) return false;
    switch (e.event) {
        case SDL_WINDOWEVENT_EXPOSED:
            if (framebuffer_.Held()) framebuffer_.ShowAll();
            return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            framebuffer_.SurfaceChanged();
            return true;
        default:
            return false;
    }
}

Placement ScreenWindowHost::CurrentPlacement() const {
    if (window_ == nullptr) return placement_;
    Placement placement;
    SDL_GetWindowPosition(window_, &placement.x, &placement.y);
    SDL_GetWindowSize(window_, &placement.width, &placement.height);
    placement.width = std::max(placement.width, 1);
    placement.height = std::max(placement.height, 1);
    return placement;
}

Point ScreenWindowHost::ToScreen(int32_t windowX, int32_t windowY) const {
    Placement placement = CurrentPlacement();
    return {Scale(windowX, screen_.width, placement.width), Scale(windowY, screen_.height, placement.height)};
}

Point ScreenWindowHost::ToWindow(Point screen) const {
    Placement placement = CurrentPlacement();
    return {Scale(screen.x, placement.width, screen_.width), Scale(screen.y, placement.height, screen_.height)};
}

}  // namespace zarvo::host::sdl
