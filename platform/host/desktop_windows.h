// Desktop windows: how a host that shows each top-level window of the program as a window of
// its own on the desktop (the display host's setup mode) follows those windows.
//
// Such a host hands out its DesktopWindows through Host::Desktop, and uses the PerTopLevel
// surface layout, one framebuffer per window. The layer tells it the list of its visible
// top-level windows whenever that list changes and asks whether the desktop draws the frames;
// the host makes, moves, retitles and removes its windows to match. A host that shows the whole
// screen has none.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace zarvo::host {

// What a top-level window's style asks of its frame, for a desktop that draws frames itself.
struct FrameParts {
    bool caption = false;     // a title bar (WS_CAPTION)
    bool systemMenu = false;  // a window menu and a close button (WS_SYSMENU)
    bool minimize = false;    // a minimize button (WS_MINIMIZEBOX)
    bool maximize = false;    // a maximize button (WS_MAXIMIZEBOX)
    bool sizing = false;      // a sizing border (WS_THICKFRAME)
    bool operator==(const FrameParts&) const = default;
};

// A visible top-level window of the program as the layer reports it to the host: its handle,
// the rectangle of the layer's screen that shows it (its client area when the desktop's window
// manager draws the frame, else the whole window, our own frame included), its title, its owner
// (0 for none), whether it takes input (a window disabled while a modal window it owns is open
// does not), whether it is the layer's active window, the one the display should give the
// keyboard to, and the frame its style asks for.
struct TopLevelWindow {
    uint16_t handle;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    std::string_view title;
    uint16_t owner;
    bool enabled;
    bool active = false;
    FrameParts frame;
};

class DesktopWindows {
public:
    virtual ~DesktopWindows() = default;

    // The program's visible top-level windows, top of the z-order first, each time that list,
    // a rectangle, a title or an enabled state changes; the spans are valid only during the call.
    virtual void TopLevelWindowsChanged(std::span<const TopLevelWindow> windows) = 0;
    // True when the desktop draws each window's frame and title, so that the host shows the
    // client area alone; false when nothing on the desktop does (an X server without a window
    // manager), and the layer draws its own frames into the surfaces.
    virtual bool DesktopDrawsFrames() { return true; }
};

}  // namespace zarvo::host
