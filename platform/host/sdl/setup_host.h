// Setup mode (any command line but a run-mode switch): each visible top-level window of the
// program is an ordinary desktop window of its own (its size, its title, cursor visible, no
// grab), following the list the layer hands its desktop windows through TopLevelWindowsChanged. Each shows the
// framebuffer of its window's surface; input from one comes to the layer at that window's place
// on the screen, and its close button asks the layer's window to close. A program without
// windows shows nothing, so a setup dialog can never bring up a full-screen window.
//
// The window manager is told that each window is a dialog, transient for its owner, with only the
// decorations its style has, at a fixed size. Where no window manager runs, the layer draws its
// own frames into the windows and the host gives the keyboard focus itself: to the window on top
// and to a window clicked. Either way the layer hears which window the display gave the keyboard
// to, and the window the layer brings to the top is raised on the display.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "host/desktop_windows.h"
#include "host/sdl/sdl_host.h"
#include "host/sdl/window_framebuffer.h"

namespace zarvo::host::sdl {

// The desktop window of one top-level window of the layer.
struct DesktopWindow {
    uint16_t handle = 0;  // the layer's window
    SDL_Window* window = nullptr;
    uint32_t id = 0;   // SDL's window id, which its events carry
    uint64_t x11 = 0;  // the X11 window, 0 on another video driver
    Placement rect;    // the layer's window on the layer's screen
    std::string title;
    uint16_t owner = 0;
    bool enabled = true;
    FrameParts frame;
};

// The framebuffer of one top-level window's surface. It lives from CreateFramebuffer to
// DestroyFramebuffer, whatever happens to the desktop window meanwhile.
struct WindowSurface {
    SurfaceId id = 0;
    WindowFramebuffer framebuffer;
};

class SetupHost : public SdlHost, public DesktopWindows {
public:
    using SdlHost::SdlHost;
    ~SetupHost() override;

    SurfaceLayout Layout() override { return SurfaceLayout::PerTopLevel; }
    bool CreateFramebuffer(SurfaceId id, Size size, Framebuffer& buffer) override;
    void UpdateFramebuffer(SurfaceId id, const FramebufferUpdate& update) override;
    void DestroyFramebuffer(SurfaceId id) override;
    // The pointer's place of the latest pointer event over one of our windows.
    Point CursorPos() override { return pointer_; }
    // Warps the pointer when the point lies in one of our windows; elsewhere it stays.
    void SetCursorPos(Point point) override;
    void ShowCursor(bool) override {}
    DesktopWindows* Desktop() override { return this; }
    // DesktopWindows
    void TopLevelWindowsChanged(std::span<const TopLevelWindow> windows) override;
    bool DesktopDrawsFrames() override { return Managed(); }
    bool PollEvent(Event& event) override;

protected:
    void PrepareVideo() override;
    bool Open() override;
    bool Translate(const SDL_Event& sdlEvent, Event& event) override;

private:
    bool TranslateWindowEvent(const SDL_WindowEvent& e, Event& event);
    // Raises the window the layer activated, as FollowActivation's comment in the source says.
    void FollowActivation(std::span<const TopLevelWindow> windows);
    // A window manager (or Wayland's compositor) places, frames and focuses the windows.
    bool Managed() const { return !GlobalPointer() || xDesktop_.windowManager; }
    // A pointer motion with a button held, from the X server's event: where the pointer is on
    // the screen. False for any other message.
    bool TranslateDrag(const SDL_SysWMmsg& message, Event& event);
    // Without a window manager: a click gives the keyboard to the window clicked, or to the
    // layer's active one when the one clicked takes no input. True when it gave it.
    bool FocusOnClick(const DesktopWindow& window);
    DesktopWindow* FindDesktopWindow(uint32_t sdlId);
    DesktopWindow* FindX11Window(uint64_t x11);
    DesktopWindow* DesktopWindowOf(uint16_t handle);
    WindowSurface* SurfaceOf(SurfaceId id);
    // Shows the window's picture in full, when its surface has a framebuffer.
    void Redraw(const DesktopWindow& window);
    void DestroyDesktopWindows();
    // A length of the layer's screen in desktop units, and back.
    int32_t ToDesktop(int32_t length) const;
    int32_t ToLayer(int32_t length) const;
    // A point of a desktop window (in SDL's window coordinates) on the layer's screen, through
    // the size the window really has: a tiling window manager may have stretched it, and the
    // picture with it.
    Point ToLayerPoint(const DesktopWindow& window, int32_t x, int32_t y) const;

    Placement desktop_;                          // the layer's screen on the desktop
    std::vector<DesktopWindow> desktopWindows_;  // top of the z-order first
    std::vector<std::unique_ptr<WindowSurface>> surfaces_;
    Point pointer_ = {0, 0};
    bool appFocused_ = true;     // one of the desktop windows has the keyboard
    bool givenOnClick_ = false;  // a click gave one of them the keyboard, not yet regained
    uint16_t displayFocus_ = 0;  // the window the display gave the keyboard to last
    uint16_t target_ = 0;        // the window the layer wants the keyboard in (FollowActivation)
    // Events to hand over before the next SDL event: the click behind the focus it brought back.
    std::deque<Event> pending_;
};

}  // namespace zarvo::host::sdl
