// The X11 host: the run modes straight on Xlib, without SDL. One class per way of showing the
// screen over the small base below, which owns the connection, the clock, the waiting, the
// event loop and the screen's one framebuffer, shown in one window by the Xlib presenter
// (xlib_presenter.h).
//
// The ways to show the screen (CreateX11Host picks one from the hosting options):
//   RunHost     one borderless window over the union of all monitors, the cursor hidden over
//               it, keyboard and pointer grabbed (run_host.h)
//   HostedHost  a window another program owns (-root, -window-id, "/s" with
//               $XSCREENSAVER_WINDOW; hosted_host.h)
// On a high-density desktop the layer's screen is the window's pixel size divided by an integer
// scale, and the presenter shows each of its pixels that many times larger.
//
//     auto host = std::make_unique<RunHost>(DeviceKind::Palette8);
//     if (!host->Start()) ...;  // the connection, the monitors, the mode's own opening
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <string>

#include "host/host.h"
#include "host/x11/monitors.h"
#include "host/x11/x_desktop.h"
#include "host/x11/xlib_presenter.h"

namespace zarvo::host::x11 {

class ScreenHost : public Host {
public:
    explicit ScreenHost(DeviceKind device) : device_(device) {}
    // Says what the frames cost (when asked to), lets go of the presenter and, after a quit
    // signal, dies of it; the X server takes our windows away with the connection.
    ~ScreenHost() override;
    ScreenHost(const ScreenHost&) = delete;
    ScreenHost& operator=(const ScreenHost&) = delete;

    // Opens the display, measures its monitors and opens what the mode needs; false, with a
    // message on standard error, when the display or the mode's window cannot be had. why is
    // what the presenter's line gives for running without GL.
    bool Start(std::string why);

    uint32_t Now() override;
    void Wait(bool hasDeadline, uint32_t deadline) override;
    bool PollEvent(Event& event) override;
    Size ScreenSize() override { return screen_; }
    DeviceKind Device() override { return device_; }
    bool FrameDue() override;

    // The screen's framebuffer, made with the window on the first frame.
    bool CreateFramebuffer(SurfaceId id, Size size, Framebuffer& buffer) override;
    void UpdateFramebuffer(SurfaceId id, const FramebufferUpdate& update) override;
    // The Xlib presenter shows the layer's pixels where they are.
    bool TakesLentPixels(SurfaceId id) override;
    void DestroyFramebuffer(SurfaceId id) override;

protected:
    // After the display's opening and the monitors' measurement: sets screen_ and opens what the
    // mode needs at once; false, with a message on standard error, when it cannot.
    virtual bool Open() = 0;
    // Makes the window when it does not exist yet; false when there is none to show in.
    virtual bool MakeWindow() = 0;
    // Turns one X event of the mode into a host event; false when it means nothing to the layer.
    virtual bool Translate(XEvent& xEvent, Event& event) = 0;
    // A deadline of the mode's own (0 for none), which the wait does not sleep past.
    virtual uint32_t ModeDeadline() { return 0; }
    // Events of the mode that are due without an X event (a focus change that held); false when
    // there is none.
    virtual bool DueEvent(Event& event) { return (void)event, false; }

    // A key press or release as the layer's key event; false for a key without a virtual-key code.
    static bool TranslateKey(XKeyEvent& key, Event& event);
    // The size of the layer's screen that pixels show at the density's scale.
    Size LayerSizeOf(int32_t width, int32_t height) const;
    // A point of the window on the layer's screen, and back.
    Point ToScreen(int32_t windowX, int32_t windowY) const;
    Point ToWindow(Point screen) const;
    // Sets the window's size in pixels (at its making, from a hosting window's attributes).
    void SetWindowSize(int32_t width, int32_t height);

    Display* display_ = nullptr;
    Window root_ = 0;
    Window window_ = 0;
    Monitors monitors_;
    XDesktop desktop_;
    int32_t scale_ = 1;
    Size screen_ = {640, 480};
    Size windowSize_ = {1, 1};  // the window's size in pixels

private:
    // Exposure shows the picture again, a new size shows it scaled to that size; true when the
    // event was one of these for our window.
    bool WindowEvent(const XEvent& xEvent);
    // Reads the quit signal when it came; true when one is to be delivered.
    bool QuitDue();

    DeviceKind device_;
    std::string noGl_;  // why the picture is not shown through GL, for the presenter's line
    int signalFd_ = -1;
    int quitSignal_ = 0;
    bool quitDelivered_ = false;
    bool frameRefused_ = false;
    uint32_t lastPresent_ = 0;
    bool presentedOnce_ = false;
    std::unique_ptr<XlibPresenter> xlib_;
    bool failed_ = false;    // the presenter could not be made: said once
    bool reported_ = false;  // the presenter's line was written (when it is written at all)
    // What the frames cost, for the line at the end: frames shown, bytes the presenter wrote
    // into the buffer, bytes handed on to the display server.
    uint64_t frames_ = 0;
    uint64_t written_ = 0;
    uint64_t handed_ = 0;
};

}  // namespace zarvo::host::x11
