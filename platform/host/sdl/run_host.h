// Run mode: the saver in one borderless window over the union of all monitors at their pixel
// size, the cursor hidden over it, keyboard and pointer grabbed; or, with -window, in an
// ordinary resizable window of our own with the cursor visible. The window is made on the first
// frame, so a program that ends before it draws (a second instance, the no-start corner) never
// shows one.
#pragma once

#include "host/sdl/output_mirrors.h"
#include "host/sdl/screen_window.h"

namespace zarvo::host::sdl {

class RunHost : public ScreenWindowHost {
public:
    explicit RunHost(DeviceKind device) : ScreenWindowHost(device) {}

    Point CursorPos() override;
    // Moves the pointer where the display server allows it; elsewhere it stays.
    void SetCursorPos(Point point) override;
    void ShowCursor(bool visible) override;

protected:
    bool Open() override;
    bool MakeWindow() override;
    bool Translate(const SDL_Event& sdlEvent, Event& event) override;
    // Makes the window at placement_; nullptr (SDL's error set) when it cannot.
    virtual SDL_Window* CreateScreenWindow();

    // Keeps the pointer's place that a pointer event over the window gave.
    virtual void NotePointer(Point at);
    void ShowElsewhere(const Framebuffer& buffer, Size size, const FramebufferUpdate& update) override;

    // Wayland: a full-screen window on each output, the first one's the screen (the compositor
    // places no window across outputs); X11: one window over their union.
    bool perOutput_ = false;

private:
    // A point of an event in window windowId on the layer's screen: through the window's place,
    // or a mirror's size.
    Point EventPoint(uint32_t windowId, int32_t x, int32_t y) const;
    // A window event of a mirror, or a change of keyboard focus between our own windows: true
    // when the event is handled here (and means nothing to the layer).
    bool OwnWindowsEvent(const SDL_WindowEvent& e);

    OutputMirrors mirrors_;
    bool windowFailed_ = false;
    Point pointer_ = {0, 0};
    bool pointerKnown_ = false;
    bool cursorShown_ = false;
    bool layerHidCursor_ = false;
};

// Run mode in a window of our own: two thirds of the first monitor, in its middle, resizable,
// with the pointer shown.
class OwnWindowHost : public RunHost {
public:
    using RunHost::RunHost;
    // Our own window keeps the pointer.
    void ShowCursor(bool) override {}

protected:
    bool Open() override;
    // The pointer leaves our window: SDL's global position stays the one to read.
    void NotePointer(Point) override {}
    SDL_Window* CreateScreenWindow() override;
};

}  // namespace zarvo::host::sdl
