// Run mode on X11: the saver in one borderless window over the union of all monitors at their
// pixel size, above the others and out of the taskbar, the cursor hidden over it, keyboard and
// pointer grabbed. With one monitor and a window manager, the window manager's own full-screen
// state keeps panels below it. The window is made on the first frame, so a program that ends
// before it draws (a second instance, the no-start corner) never shows one.
#pragma once

#include "host/x11/screen_host.h"

namespace zarvo::host::x11 {

class RunHost : public ScreenHost {
public:
    using ScreenHost::ScreenHost;
    ~RunHost() override;

    Point CursorPos() override;
    void SetCursorPos(Point point) override;
    void ShowCursor(bool visible) override;
    void SetCursorShape(PointerShape shape) override;

protected:
    bool Open() override;
    bool MakeWindow() override;
    bool Translate(XEvent& xEvent, Event& event) override;
    uint32_t ModeDeadline() override;
    bool DueEvent(Event& event) override;

private:
    // Marks the window for the window manager before it is mapped.
    void DescribeWindow(bool fullScreen);
    // Maps the window and waits (a bounded while) until the server has mapped it.
    void MapAndWait();
    // Takes the keyboard and the pointer, trying again for a while when another client holds them.
    void Grab();
    // The cursor the window shows now: none, or the layer's shape.
    void ApplyCursor();
    // A focus change of the window; held a moment, since window managers and grabs move the
    // focus back and forth.
    void NoteFocus(const XFocusChangeEvent& focus);
    // Answers the window manager's ping and its close request; true when the event was one of them.
    bool WindowManagerMessage(const XClientMessageEvent& message, Event& event);

    bool windowFailed_ = false;
    Cursor blank_ = 0;
    Cursor arrow_ = 0;
    Cursor iBeam_ = 0;
    PointerShape shape_ = PointerShape::Arrow;
    Point pointer_ = {0, 0};
    bool pointerKnown_ = false;
    bool cursorShown_ = false;
    bool layerHidCursor_ = false;
    enum class Focus : uint8_t { Unchanged, Gained, Lost };
    Focus pendingFocus_ = Focus::Unchanged;
    uint32_t pendingFocusAt_ = 0;
    Atom deleteWindow_ = 0;
    Atom ping_ = 0;
    Atom protocols_ = 0;
};

}  // namespace zarvo::host::x11
