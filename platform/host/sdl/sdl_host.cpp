// The display host's start, clock, waiting and events.
#include "host/sdl/sdl_host.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/sdl/foreign_window.h"
#include "host/sdl/keys.h"
#include "host/sdl/process.h"
#include "host/sdl/x_errors.h"

namespace zarvo::host {

namespace {

DeviceKind DeviceFromEnvironment() {
    const char* value = std::getenv("ZARVO_DEPTH");
    std::string depth = value != nullptr ? value : "";
    if (depth == "24") return DeviceKind::TrueColour24;
    if (depth == "4") return DeviceKind::Vga4;
    if (!depth.empty() && depth != "8") std::fprintf(stderr, "zarvo: ignoring ZARVO_DEPTH=%s\n", value);
    return DeviceKind::Palette8;
}

bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// Without a display SDL falls back to a driver that draws nowhere, and a saver would run unseen
// until killed. A driver the user chose through SDL_VIDEODRIVER is the user's affair.
bool DisplayUsable(const char* driver) {
    if (Named("SDL_VIDEODRIVER")) return true;
    if (driver == nullptr) return Named("DISPLAY") || Named("WAYLAND_DISPLAY");
    return std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0;
}

}  // namespace

std::unique_ptr<Host> CreateSdlHost() {
    sdl::KeepStandardStreamsOpen();
    if (!DisplayUsable(nullptr)) {
        std::fputs("zarvo: no display to draw on: neither DISPLAY nor WAYLAND_DISPLAY is set\n", stderr);
        return nullptr;
    }
    bool failed = false;
    uint64_t hosting = sdl::HostingWindow(Hosting(), failed);
    if (failed) return nullptr;
    sdl::Mode mode = hosting != 0            ? sdl::Mode::Hosted
                     : Hosting().ownWindow   ? sdl::Mode::OwnWindow
                     : Hosting().runSwitch   ? sdl::Mode::Run
                                             : sdl::Mode::Setup;
    auto host = std::make_unique<sdl::SdlHost>(mode, DeviceFromEnvironment());
    if (!host->Start(hosting)) return nullptr;
    sdl::CatchQuitSignals();
    return host;
}

}  // namespace zarvo::host

namespace zarvo::host::sdl {

namespace {

// The longest Wait sleeps before it looks for a quit signal again.
constexpr int32_t kSignalCheckMs = 50;

}  // namespace

SdlHost::SdlHost(Mode mode, DeviceKind device) : mode_(mode), device_(device), cursorShown_(mode != Mode::Run) {}

SdlHost::~SdlHost() {
    // After a quit signal the program has already ended cleanly (its windows are destroyed):
    // the process dies of the signal at once, and the X server takes our window away with the
    // connection. SDL's own teardown of a full-screen window waits up to a tenth of a second
    // for a window manager that may not be there.
    DieOfQuitSignal();
    // A foreign window is only let go of: SDL neither hides nor destroys what it did not make.
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    DestroyDesktopWindows();
    SDL_Quit();
}

bool SdlHost::Start(uint64_t hostingWindow) {
    // A saver must let the display blank and power down, and the signals are ours.
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
    // Without a GPU the OpenGL path costs several times the window surface's; the user's own
    // setting (the hint's environment variable) wins over this default.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0", SDL_HINT_DEFAULT);
    SDL_SetHint(SDL_HINT_GRAB_KEYBOARD, "1");
    // Closing a setup window is the layer's to handle, like any other window's close.
    if (mode_ == Mode::Setup) SDL_SetHintWithPriority(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0", SDL_HINT_OVERRIDE);
    // Before SDL's start: SDL chains its own handler to this one and puts it back before it
    // closes its connections, where a late error would otherwise end the program.
    InstallXErrorHandler();
    if (mode_ == Mode::Setup) ForgiveErrorsOnDestroyedWindows();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "zarvo: cannot open the display: %s\n", SDL_GetError());
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!DisplayUsable(driver != nullptr ? driver : "none")) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "zarvo: cannot open the display %s\n", display != nullptr ? display : "");
        return false;
    }
    globalPointer_ = driver != nullptr && std::strcmp(driver, "x11") == 0;
    MeasureDisplays();
    if (mode_ != Mode::Hosted) return true;

    window_ = SDL_CreateWindowFrom(reinterpret_cast<const void*>(static_cast<uintptr_t>(hostingWindow)));
    if (window_ == nullptr || !SelectOnlyStructureAndExposure(window_)) {
        std::fprintf(stderr, "zarvo: cannot draw into window 0x%llx: %s\n",
                     static_cast<unsigned long long>(hostingWindow), window_ == nullptr ? SDL_GetError() : "not an X11 window");
        return false;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
        std::fprintf(stderr, "zarvo: cannot draw into window 0x%llx: %s\n",
                     static_cast<unsigned long long>(hostingWindow), SDL_GetError());
        return false;
    }
    screen_ = {std::max(surface->w, 1), std::max(surface->h, 1)};
    // The window's destruction comes as an X event, or first as an error on a request to it.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    WatchHostingWindow(hostingWindow);
    return true;
}

uint32_t SdlHost::Now() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}

void SdlHost::Wait(bool hasDeadline, uint32_t deadline) {
    for (;;) {
        if ((QuitSignal() != 0 || HostingWindowGone()) && !quitDelivered_) return;
        uint32_t now = Now();
        int32_t timeout = kSignalCheckMs;
        if (hasDeadline) {
            int32_t left = static_cast<int32_t>(deadline - now);
            if (left <= 0) return;
            timeout = std::min(timeout, left);
        }
        if (frameRefused_) {
            // A changed screen waits for the next display frame.
            int32_t left = static_cast<int32_t>(lastPresent_ + framePeriodMs_ - now);
            if (left <= 0) return;
            timeout = std::min(timeout, left);
        }
        if (SDL_WaitEventTimeout(nullptr, timeout) == 1) return;
    }
}

bool SdlHost::PollEvent(Event& event) {
    if ((QuitSignal() != 0 || HostingWindowGone()) && !quitDelivered_) {
        quitDelivered_ = true;
        event = {.kind = EventKind::Quit};
        return true;
    }
    SDL_Event sdlEvent;
    while (SDL_PollEvent(&sdlEvent) == 1) {
        if (Translate(sdlEvent, event)) return true;
    }
    return false;
}

bool SdlHost::Translate(const SDL_Event& e, Event& event) {
    bool input = mode_ != Mode::Hosted;  // a hosted program's input belongs to the runner
    if (mode_ == Mode::Setup && e.type != SDL_QUIT && e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) {
        return TranslateSetup(e, event);
    }
    switch (e.type) {
        case SDL_QUIT:
            event = {.kind = EventKind::Quit};
            return true;
        case SDL_SYSWMEVENT:
            if (!IsDestroyOf(e, X11WindowOf(window_))) return false;
            event = {.kind = EventKind::Quit};
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED && presentedOnce_) {
                SDL_UpdateWindowSurface(window_);  // the surface still holds the last picture
                return false;
            }
            if (!input) return false;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) event = {.kind = EventKind::FocusLost};
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) event = {.kind = EventKind::FocusGained};
            else return false;
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return input && TranslateKey(e.key, event);
        case SDL_MOUSEMOTION: {
            if (!input) return false;
            Point at = ToScreen(e.motion.x, e.motion.y);
            NotePointer(at);
            event = {.kind = EventKind::MouseMove, .x = at.x, .y = at.y};
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (!input) return false;
            uint8_t button = e.button.button == SDL_BUTTON_LEFT    ? 0
                             : e.button.button == SDL_BUTTON_RIGHT ? 1
                             : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                    : 3;
            if (button > 2) return false;
            Point at = ToScreen(e.button.x, e.button.y);
            NotePointer(at);
            event = {.kind = e.type == SDL_MOUSEBUTTONDOWN ? EventKind::ButtonDown : EventKind::ButtonUp,
                     .button = button,
                     .x = at.x,
                     .y = at.y};
            return true;
        }
        default:
            return false;
    }
}

bool SdlHost::TranslateKey(const SDL_KeyboardEvent& key, Event& event) {
    uint16_t vk = VirtualKey(key.keysym);
    if (vk == 0) return false;
    bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    if (key.type == SDL_KEYUP) {
        event = {.kind = EventKind::KeyUp, .vk = vk, .alt = alt};
        return true;
    }
    // The key's text, when it has one, is the text event queued right behind it.
    char ch = KeyCharacter(key.keysym);
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 && next.type == SDL_TEXTINPUT) {
        SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
        if (char text = TextCharacter(next.text.text); text != 0) ch = text;
    }
    event = {.kind = EventKind::KeyDown, .vk = vk, .ch = ch, .alt = alt};
    return true;
}

}  // namespace zarvo::host::sdl
