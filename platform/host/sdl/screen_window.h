// The modes that show the whole screen in one window (run mode, our own window, a hosting
// window): the screen's one framebuffer is shown in that window by the OpenGL presenter
// (gl_presenter.h), through Xlib (xlib_presenter.h) or through its surface
// (window_framebuffer.h), as ZARVO_PRESENT, the GL renderer and the video driver decide
// (presenter_choice.h), and the window's place turns pointer positions into the screen's. Where
// GL fails, at the start or later, Xlib takes over on X11, the window surface elsewhere.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/sdl/gl_presenter.h"
#include "host/x11/presenter_choice.h"
#include "host/sdl/sdl_host.h"
#include "host/sdl/window_framebuffer.h"
#include "host/x11/xlib_presenter.h"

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
    bool FramebufferValid(SurfaceId id) override;
    // GL and Xlib show the layer's pixels where they are; the window surface converts into itself.
    bool TakesLentPixels(SurfaceId id) override;
    void DestroyFramebuffer(SurfaceId id) override;

protected:
    // Before the window is made: SDL_WINDOW_OPENGL when the OpenGL presenter is to be tried in
    // it, else 0. The modes that make their window add these flags.
    uint32_t PresenterWindowFlags();
    // Makes the window when it does not exist yet; false when there is none to show in.
    virtual bool MakeWindow() = 0;
    // The window events every such mode handles: exposure shows the picture again, a new size
    // a new surface. False for the others, which the mode handles.
    bool TranslateWindowEvent(const SDL_WindowEvent& e);
    // Where the screen is on the desktop now: the window's place once it exists, else where
    // the mode will make it.
    Placement CurrentPlacement() const;
    // After a frame was shown in the window: the modes that show it in more windows show it
    // there too, from the screen's buffer (of size) as the presenter left it.
    virtual void ShowElsewhere(const Framebuffer& buffer, Size size, const FramebufferUpdate& update) {
        (void)buffer, (void)size, (void)update;
    }
    // A point of the window (in SDL's window coordinates) on the layer's screen, and back.
    Point ToScreen(int32_t windowX, int32_t windowY) const;
    Point ToWindow(Point screen) const;

    SDL_Window* window_ = nullptr;
    Placement placement_;  // where the window goes before it exists

private:
    // Shows the picture again in full (an exposure, a new size).
    void ShowAgain();
    // GL failed while showing: Xlib or the window surface takes over with the next frame.
    void LoseGl(const char* what);
    // The presenter after GL: Xlib on an X11 window unless the surface was asked for.
    bool CreateWithoutGl(Size size, Framebuffer& buffer);
    const char* PresenterName() const;
    // Tells the Xlib presenter the window's size in pixels now.
    void FollowWindowSize();

    const x11::PresentRequest request_ = x11::PresentRequestFromEnvironment();
    std::string noGl_;       // why GL is not used, once it is known
    bool glLoaded_ = false;  // PresenterWindowFlags loaded the GL library
    std::unique_ptr<GlPresenter> gl_;
    bool glLost_ = false;  // the buffer was GL's, which failed: it is made again
    std::unique_ptr<x11::XlibPresenter> xlib_;
    bool reported_ = false;  // the presenter's line was written (when it is written at all)
    WindowFramebuffer framebuffer_;
    Framebuffer buffer_;  // the screen's buffer as the presenter writes it
    Size bufferSize_ = {0, 0};
    // What the frames cost, for the line at the end: frames shown, bytes the presenter wrote
    // into the buffer, bytes handed on (to GL, or to the display server).
    uint64_t frames_ = 0;
    uint64_t written_ = 0;
    uint64_t handed_ = 0;
};

}  // namespace zarvo::host::sdl
