// Hosted: taking over the foreign window, and its exposure and destruction.
#include "host/sdl/hosted_host.h"

#include <algorithm>
#include <cstdio>

#include "host/sdl/foreign_window.h"
#include "host/x11/x_errors.h"
#include "zarvo/messages.h"

namespace zarvo::host::sdl {

bool HostedHost::Open() {
    auto name = static_cast<unsigned long long>(foreign_);
    // GL draws into the foreign window itself, in the visual it has.
    SDL_SetHint(SDL_HINT_VIDEO_FOREIGN_WINDOW_OPENGL, PresenterWindowFlags() != 0 ? "1" : "0");
    window_ = SDL_CreateWindowFrom(reinterpret_cast<const void*>(static_cast<uintptr_t>(foreign_)));
    if (window_ == nullptr || !SelectOnlyStructureAndExposure(window_)) {
        zarvo::Note("cannot draw into window 0x%llx: %s", name,
                    window_ == nullptr ? SDL_GetError() : "not an X11 window");
        return false;
    }
    // The window's size, without making its surface: only the surface presenter needs one.
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(window_, &width, &height);
    screen_ = LayerSizeOf({std::max(width, 1), std::max(height, 1)});
    // The window's destruction comes as an X event, or first as an error on a request to it.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    x11::WatchHostingWindow(foreign_);
    return true;
}

bool HostedHost::Translate(const SDL_Event& e, Event& event) {
    switch (e.type) {
        case SDL_QUIT: event = {.kind = EventKind::Quit}; return true;
        case SDL_SYSWMEVENT:
            if (!IsDestroyOf(e, foreign_)) return false;
            event = {.kind = EventKind::Quit};
            return true;
        case SDL_WINDOWEVENT: TranslateWindowEvent(e.window); return false;
        default: return false;  // a hosted program's input belongs to the runner
    }
}

}  // namespace zarvo::host::sdl
