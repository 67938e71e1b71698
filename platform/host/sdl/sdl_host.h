// The display host: SDL2 on X11 or Wayland, the hosting modes screen-saver runners ask for, and
// presenting straight into the window surface.
//
// The ways to show the screen:
//   Run        one borderless window over the union of all monitors at their pixel size, the
//              cursor hidden over it, keyboard and pointer grabbed. Made on the first frame, so
//              a program that ends before it draws (a second instance, the no-start corner)
//              never shows a window.
//   OwnWindow  an ordinary resizable window of our own, cursor visible (-window).
//   Hosted     a window another program owns (-root, -window-id, "/s" with
//              $XSCREENSAVER_WINDOW): only structure and exposure events are selected on it,
//              it is never mapped, moved, resized, retitled, grabbed or given a cursor, and
//              no input comes from it.
//   Setup      any other command line: each visible top-level window of the program is an
//              ordinary desktop window of its own (its size, its title, cursor visible, no
//              grab) showing that window's rectangle of the layer's screen; input from one
//              comes to the layer at that window's place on the screen, and its close button
//              asks the layer's window to close. A program without windows shows nothing.
// The layer's screen keeps the size it had at start; a window of another size later gets the
// picture scaled to it (nearest neighbour).
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/sdl/cursor_shape.h"

namespace zarvo::host::sdl {

enum class Mode : uint8_t { Run, OwnWindow, Hosted, Setup };

// Where the screen lies on the desktop: its top-left corner in SDL's (desktop) coordinates and
// the desktop size of the area that the screen's pixels cover.
struct Placement {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 1;
    int32_t height = 1;
};

// Setup mode: the desktop window of one top-level window of the layer.
struct DesktopWindow {
    uint16_t handle = 0;         // the layer's window
    SDL_Window* window = nullptr;
    uint32_t id = 0;             // SDL's window id, which its events carry
    Placement rect;              // the layer's window on the layer's screen
    std::string title;
    uint16_t owner = 0;
    bool drawn = false;          // its surface holds a picture
};

// Setup mode: the latest presented frame, packed, for windows that appear or change size
// between frames.
struct KeptFrame {
    int32_t width = 0;
    int32_t height = 0;
    bool indexed = true;
    std::vector<uint8_t> pixels8;
    std::array<uint8_t, 768> palette{};
    std::vector<uint32_t> rgb32;
};

class SdlHost : public Host {
public:
    SdlHost(Mode mode, DeviceKind device);
    ~SdlHost() override;
    // Opens the display and the window a hosted program draws into; false, with a message on
    // standard error, when either cannot be had.
    bool Start(uint64_t hostingWindow);

    uint32_t Now() override;
    void Wait(bool hasDeadline, uint32_t deadline) override;
    bool PollEvent(Event& event) override;
    Size ScreenSize() override { return screen_; }
    DeviceKind Device() override { return device_; }
    bool FrameDue() override;
    void Present(const Frame& frame) override;
    // The host converts the indexed frame itself, straight into the window surface.
    bool WantsRgb() override { return false; }
    Point CursorPos() override;
    void SetCursorPos(Point point) override;
    void ShowCursor(bool visible) override;
    // A foreign window's cursor is never changed (cursor_shape.h).
    void SetCursorShape(CursorShape shape) override {
        if (mode_ != Mode::Hosted) ApplyCursorShape(shape);
    }
    void TopLevelWindowsChanged(std::span<const TopLevelWindow> windows) override;

private:
    bool MakeWindow();
    void MeasureDisplays();
    // Turns one SDL event into a host event; false when it means nothing to the layer.
    bool Translate(const SDL_Event& sdlEvent, Event& event);
    bool TranslateKey(const SDL_KeyboardEvent& key, Event& event);
    // A point of the window (in SDL's window coordinates) on the layer's screen.
    Point ToScreen(int32_t windowX, int32_t windowY);
    // Where the screen is on the desktop now: the window's place once it exists.
    Placement CurrentPlacement();
    void ConvertInto(SDL_Surface* surface, const Frame& frame);
    void ConvertViaBlit(SDL_Surface* surface, const Frame& frame);
    // Setup mode (setup_windows.cpp).
    bool TranslateSetup(const SDL_Event& sdlEvent, Event& event);
    DesktopWindow* FindDesktopWindow(uint32_t sdlId);
    void PresentSetup(const Frame& frame);
    // Whether the window's rectangle differs between the frame and the kept one.
    bool RegionChanged(const DesktopWindow& window, const Frame& frame) const;
    void KeepFrame(const Frame& frame);
    // Draws the window's rectangle of the kept frame into its surface.
    void DrawDesktopWindow(DesktopWindow& window);
    void DestroyDesktopWindows();
    Point SetupCursorPos();
    void SetupSetCursorPos(Point point);

    Mode mode_;
    DeviceKind device_;
    Size screen_ = {640, 480};
    Placement desktop_;            // the run-mode or own window's place before it exists
    uint32_t framePeriodMs_ = 16;  // one display frame
    SDL_Window* window_ = nullptr;
    bool windowFailed_ = false;
    bool cursorShown_ = true;
    bool layerHidCursor_ = false;
    bool globalPointer_ = false;   // the video driver knows the pointer outside our windows
    bool quitDelivered_ = false;
    bool frameRefused_ = false;
    uint32_t lastPresent_ = 0;
    bool presentedOnce_ = false;
    std::array<uint32_t, 256> table_{};
    std::vector<int32_t> columns_;  // source column of each surface column when scaling
    std::vector<uint32_t> scratch_; // 32-bit picture for surfaces of other depths
    std::vector<DesktopWindow> desktopWindows_;  // setup mode, top of the z-order first
    KeptFrame kept_;
    bool haveFrame_ = false;
    Point pointer_ = {0, 0};         // setup mode: the pointer's place of the latest pointer event
    bool appFocused_ = true;         // setup mode: one of the desktop windows has the keyboard
};

}  // namespace zarvo::host::sdl
