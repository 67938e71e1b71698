// The video driver's hints.
#include "host/sdl/video_driver.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace zarvo::host::sdl {

namespace {

// An empty value counts as unset, so SDL_VIDEODRIVER="" does not stop PrepareVideoDriver from
// choosing x11.
bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

}  // namespace

bool PrepareVideoDriver() {
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (Named("SDL_VIDEODRIVER") || Named("WAYLAND_SOCKET") || Named("XDG_RUNTIME_DIR")) return false;
    const char* display = std::getenv("WAYLAND_DISPLAY");
    // An absolute path names the compositor's socket by itself, without a runtime folder, so
    // Wayland stays possible here.
    if (display != nullptr && display[0] == '/') return false;
    return SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_DEFAULT) == SDL_TRUE;
}

bool SuitFramebufferToDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") == 0 || Named(SDL_HINT_FRAMEBUFFER_ACCELERATION)) return true;
    // Copied before the shutdown: afterwards SDL has no current driver to ask, and the restart
    // must name the same one rather than choose again.
    const std::string name = driver;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, name.c_str(), SDL_HINT_DEFAULT);
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

}  // namespace zarvo::host::sdl
