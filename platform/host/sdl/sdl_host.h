// The display host: SDL2 on X11 or Wayland, one class per way of showing the screen over the
// small base below, which starts SDL and owns the clock, the waiting and the event loop.
//
// The ways to show the screen (CreateSdlHost picks one from the hosting options):
//   RunHost        one borderless window over the union of all monitors, the cursor hidden
//                  over it, keyboard and pointer grabbed (run_host.h)
//   OwnWindowHost  run mode in an ordinary resizable window of our own (-window; run_host.h)
//   HostedHost     a window another program owns (-root, -window-id, "/s" with
//                  $XSCREENSAVER_WINDOW; hosted_host.h)
//   SetupHost      any other command line: each visible top-level window of the program is a
//                  desktop window of its own (setup_host.h)
// The first three show the whole screen in one window (ScreenWindowHost, screen_window.h).
// None converts pixels: each hands the presenter framebuffers in its windows' own format
// (window_framebuffer.h) and shows the rectangles the presenter wrote. On a high-density
// desktop the layer's screen is the displays' pixel size divided by an integer scale, and every
// surface is shown that many times larger.
//
//     auto host = std::make_unique<RunHost>(DeviceKind::Palette8);
//     if (!host->Start()) ...;  // SDL's start, the displays, the mode's own opening
#pragma once

#include <SDL.h>

#include <cstdint>

#include "host/host.h"
#include "host/x11/x_desktop.h"
#include "host/sdl/cursor_shape.h"

namespace zarvo::host::sdl {

// A rectangle on the desktop, in SDL's (desktop) coordinates.
struct Placement {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 1;
    int32_t height = 1;
};

// The monitors as SDL reports them at start.
struct Displays {
    Placement all;    // the union of all monitors
    Placement first;  // the first monitor
    int32_t count = 1;
    double pixelsPerUnit = 1.0;   // pixels per desktop unit of the densest monitor
    uint32_t framePeriodMs = 16;  // one display frame of the fastest monitor
};

class SdlHost : public Host {
public:
    explicit SdlHost(DeviceKind device) : device_(device) {}
    // Ends SDL. The modes' destructors have let go of their windows by then.
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Starts SDL's video with our hints, measures the displays and opens what the mode needs;
    // false, with a message on standard error, when the display or the mode's window cannot be
    // had.
    bool Start();

    uint32_t Now() override;
    void Wait(bool hasDeadline, uint32_t deadline) override;
    bool PollEvent(Event& event) override;
    Size ScreenSize() override { return screen_; }
    DeviceKind Device() override { return device_; }
    bool FrameDue() override;
    void SetCursorShape(PointerShape shape) override { ApplyCursorShape(shape); }

protected:
    // Before SDL's start: the hints and handlers that only this mode sets.
    virtual void PrepareVideo() {}
    // After SDL's start and the displays' measurement: sets screen_ and opens what the mode
    // needs at once; false, with a message on standard error, when it cannot.
    virtual bool Open() = 0;
    // Turns one SDL event into a host event; false when it means nothing to the layer.
    virtual bool Translate(const SDL_Event& sdlEvent, Event& event) = 0;

    // A key press or release as the layer's key event, with the character of the text event
    // queued behind it; false for a key without a virtual-key code.
    static bool TranslateKey(const SDL_KeyboardEvent& key, Event& event);
    // A press or release of the left, right or middle button at a point of the layer's screen;
    // false for the other buttons.
    static bool TranslateButton(const SDL_MouseButtonEvent& button, Point at, Event& event);
    // The pixel size of an area of the desktop on the densest monitor.
    Size PixelsOf(const Placement& area) const;
    // The size of the layer's screen that pixels show at the density's scale.
    Size LayerSizeOf(Size pixels) const;
    // Called as a frame is shown: the next one is due a display frame later.
    void NotePresented();
    // The video driver knows the pointer outside our windows (X11; Wayland does not).
    bool GlobalPointer() const { return globalPointer_; }

    Displays displays_;
    x11::XDesktop xDesktop_;  // the defaults where the video driver is not X11
    // High-density displays: each pixel of the layer's screen is shown as scale_ x scale_.
    int32_t scale_ = 1;
    Size screen_ = {640, 480};

private:
    void MeasureDisplays();
    // The scale the desktop's density asks for (Xft.dpi, else SDL's display DPI, else the
    // display's pixels per desktop unit).
    int32_t MeasureScale() const;

    DeviceKind device_;
    bool globalPointer_ = false;
    bool quitDelivered_ = false;
    bool frameRefused_ = false;
    uint32_t lastPresent_ = 0;
    bool presentedOnce_ = false;
};

}  // namespace zarvo::host::sdl
