// The display host's choice of mode, SDL's start, the displays, the clock, waiting and events.
#include "host/sdl/sdl_host.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/sdl/foreign_window.h"
#include "host/sdl/hosted_host.h"
#include "host/sdl/keys.h"
#include "host/sdl/process.h"
#include "host/sdl/run_host.h"
#include "host/sdl/setup_host.h"
#include "host/sdl/video_driver.h"
#include "host/x11/hosting_window.h"
#include "host/x11/x_errors.h"
#include "zarvo/messages.h"

namespace zarvo::host {

namespace {

DeviceKind DeviceFromEnvironment() {
    const char* value = std::getenv("ZARVO_DEPTH");
    std::string depth = value != nullptr ? value : "";
    if (depth == "24") return DeviceKind::TrueColour24;
    if (depth == "4") return DeviceKind::Vga4;
    if (!depth.empty() && depth != "8") zarvo::Note("ignoring ZARVO_DEPTH=%s", value);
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

// What the display is wanted for, as the line that says it cannot be had puts it: setup mode
// (no hosting option, no run-mode switch) shows the setup dialog, every other mode draws.
const char* DisplayPurpose() {
    return Hosting().Any() || Hosting().runSwitch ? "to draw on" : "to show the setup dialog on";
}

}  // namespace

std::unique_ptr<Host> CreateSdlHost() {
    sdl::KeepStandardStreamsOpen();
    if (!DisplayUsable(nullptr)) {
        zarvo::Note("no display %s: neither DISPLAY nor WAYLAND_DISPLAY is set", DisplayPurpose());
        return nullptr;
    }
    bool failed = false;
    uint64_t hosting = x11::HostingWindow(Hosting(), failed);
    if (failed) return nullptr;
    DeviceKind device = DeviceFromEnvironment();
    std::unique_ptr<sdl::SdlHost> host;
    if (hosting != 0) host = std::make_unique<sdl::HostedHost>(device, hosting);
    else if (Hosting().ownWindow) host = std::make_unique<sdl::OwnWindowHost>(device);
    else if (Hosting().runSwitch) host = std::make_unique<sdl::RunHost>(device);
    else host = std::make_unique<sdl::SetupHost>(device);
    if (!host->Start()) return nullptr;
    sdl::CatchQuitSignals();
    return host;
}

}  // namespace zarvo::host

namespace zarvo::host::sdl {

namespace {

constexpr int32_t kDefaultRefreshHz = 60;

}  // namespace

SdlHost::~SdlHost() { SDL_Quit(); }

bool SdlHost::Start() {
    // A saver must let the display blank and power down, and the signals are ours.
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0", SDL_HINT_DEFAULT);
    SDL_SetHint(SDL_HINT_GRAB_KEYBOARD, "1");
    KeepFromLaunchingSessionBus();
    // Before SDL's start: SDL chains its own handler to this one.
    x11::InstallXErrorHandler();
    PrepareVideo();
    const bool x11Only = PrepareVideoDriver();
    const bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
    if ((!started && !x11Only) || (started && !SuitFramebufferToDriver())) {
        zarvo::Note("cannot open a display %s: %s", DisplayPurpose(), SDL_GetError());
        return false;
    }
    x11::InstallXIOErrorHandler();
    const char* driver = started ? SDL_GetCurrentVideoDriver() : nullptr;
    if (!DisplayUsable(driver != nullptr ? driver : "none")) {
        const char* display = std::getenv("DISPLAY");
        zarvo::Note("cannot open the display %s %s", display != nullptr ? display : "", DisplayPurpose());
        return false;
    }
    globalPointer_ = driver != nullptr && std::strcmp(driver, "x11") == 0;
    if (globalPointer_) xDesktop_ = x11::AskXDesktop();
    MeasureDisplays();
    scale_ = MeasureScale();
    return Open();
}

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
    SDL_Rect first;
    if (SDL_GetDisplayBounds(0, &first) != 0) first = all;
    displays_ = {.all = {all.x, all.y, all.w, all.h},
                 .first = {first.x, first.y, first.w, first.h},
                 .count = count,
                 .pixelsPerUnit = pixelsPerUnit,
                 .framePeriodMs = static_cast<uint32_t>((1000 + refresh - 1) / refresh)};
}

Size SdlHost::PixelsOf(const Placement& area) const {
    return {std::max(static_cast<int32_t>(std::lround(area.width * displays_.pixelsPerUnit)), 1),
            std::max(static_cast<int32_t>(std::lround(area.height * displays_.pixelsPerUnit)), 1)};
}

Size SdlHost::LayerSizeOf(Size pixels) const {
    return {std::max(pixels.width / scale_, 1), std::max(pixels.height / scale_, 1)};
}

int32_t SdlHost::MeasureScale() const {
    constexpr double kDpiPerUnit = 96.0;
    double dpi = xDesktop_.dpi;
    float horizontal = 0;
    if (dpi <= 0 && SDL_GetDisplayDPI(0, nullptr, &horizontal, nullptr) == 0) dpi = horizontal;
    // Where the desktop counts in units of several pixels (Wayland's scaled outputs), that is its scale.
    dpi = std::max(dpi, displays_.pixelsPerUnit * kDpiPerUnit);
    return x11::DensityScale(static_cast<int32_t>(std::min(dpi, 1e6) + 0.5));
}

uint32_t SdlHost::Now() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u +
                                 static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}

void SdlHost::Wait(bool hasDeadline, uint32_t deadline) {
    for (;;) {
        if ((QuitSignal() != 0 || x11::HostingWindowGone()) && !quitDelivered_) return;
        uint32_t now = Now();
        // Without a deadline the wait lasts until an event: a quit signal brings one too.
        int32_t timeout = -1;
        if (hasDeadline) {
            int32_t left = static_cast<int32_t>(deadline - now);
            if (left <= 0) return;
            timeout = left;
        }
        if (frameRefused_) {
            // A changed screen waits for the next display frame.
            int32_t left = static_cast<int32_t>(lastPresent_ + displays_.framePeriodMs - now);
            if (left <= 0) return;
            timeout = timeout < 0 ? left : std::min(timeout, left);
        }
        if (SDL_WaitEventTimeout(nullptr, timeout) == 1) return;
    }
}

bool SdlHost::PollEvent(Event& event) {
    if ((QuitSignal() != 0 || x11::HostingWindowGone()) && !quitDelivered_) {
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

bool SdlHost::FrameDue() {
    if (!presentedOnce_ || static_cast<uint32_t>(Now() - lastPresent_) >= displays_.framePeriodMs) return true;
    frameRefused_ = true;
    return false;
}

void SdlHost::NotePresented() {
    frameRefused_ = false;
    lastPresent_ = Now();
    presentedOnce_ = true;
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

bool SdlHost::TranslateButton(const SDL_MouseButtonEvent& button, Point at, Event& event) {
    uint8_t which = button.button == SDL_BUTTON_LEFT     ? 0
                    : button.button == SDL_BUTTON_RIGHT  ? 1
                    : button.button == SDL_BUTTON_MIDDLE ? 2
                                                         : 3;
    if (which > 2) return false;
    event = {.kind = button.type == SDL_MOUSEBUTTONDOWN ? EventKind::ButtonDown : EventKind::ButtonUp,
             .button = which,
             .x = at.x,
             .y = at.y};
    return true;
}

}  // namespace zarvo::host::sdl
