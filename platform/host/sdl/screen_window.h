// The modes that show the whole screen in one window (run mode, our own window, a hosting
// window): the screen's one framebuffer is that window's (window_framebuffer.h), and the
// window's place turns pointer positions into the screen's.
#pragma once

#include "host/sdl/sdl_host.h"
#include "host/sdl/window_framebuffer.h"

namespace zarvo::host::sdl {

class ScreenWindowHost : public SdlHost {
public:
    using SdlHost::SdlHost;
    // Lets go of the window; a quit signal first ends the process, and the X server takes the
    // window away with the connection.
    ~ScreenWindowHost() override;

    // The screen's framebuffer, made with the window on the first frame.
    bool CreateFramebuffer(SurfaceId id, Size size, Framebuffer& buffer) override;
    void UpdateFramebuffer(SurfaceId id, const FramebufferUpdate& update) override;
    bool FramebufferValid(SurfaceId id) override { return id != kScreenSurface || framebuffer_.Valid(); }
    void DestroyFramebuffer(SurfaceId id) override;

protected:
    // Makes the window when it does not exist yet; false when there is none to show in.
    virtual bool MakeWindow() = 0;
    // The window events every such mode handles: exposure shows the picture again, a new size
    // a new surface. False for the others, which the mode handles.
    bool TranslateWindowEvent(const SDL_WindowEvent& e);
    // Where the screen is on the desktop now: the window's place once it exists, else where
    // the mode will make it.
    Placement CurrentPlacement() const;
    // A point of the window (in SDL's window coordinates) on the layer's screen, and back.
    Point ToScreen(int32_t windowX, int32_t windowY) const;
    Point ToWindow(Point screen) const;

    SDL_Window* window_ = nullptr;
    Placement placement_;  // where the window goes before it exists

private:
    WindowFramebuffer framebuffer_;
};

}  // namespace zarvo::host::sdl
