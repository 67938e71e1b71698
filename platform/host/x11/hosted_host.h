// Hosted on X11: drawing into a window another program owns (-root, -window-id, "/s" with
// $XSCREENSAVER_WINDOW). Only structure and exposure events are selected on it; it is never
// mapped, moved, resized, retitled, grabbed or given a cursor, and no input comes from it. The
// layer's screen has the size the window had at start; later sizes get the picture scaled.
// The window's destruction asks the program to end.
#pragma once

#include <cstdint>

#include "host/x11/screen_host.h"

namespace zarvo::host::x11 {

class HostedHost : public ScreenHost {
public:
    HostedHost(DeviceKind device, uint64_t window) : ScreenHost(device), foreign_(window) {}

    // A hosted program is told of no pointer: it rests in the middle of its screen, and the
    // pointer and its shape are the runner's.
    Point CursorPos() override { return {screen_.width / 2, screen_.height / 2}; }
    void SetCursorPos(Point) override {}
    void ShowCursor(bool) override {}
    void SetCursorShape(PointerShape) override {}

protected:
    bool Open() override;
    bool MakeWindow() override { return window_ != 0; }
    bool Translate(XEvent& xEvent, Event& event) override;

private:
    uint64_t foreign_;
};

}  // namespace zarvo::host::x11
