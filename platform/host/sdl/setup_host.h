// Setup mode (any command line but a run-mode switch): each visible top-level window of the
// program is an ordinary desktop window of its own (its size, its title, cursor visible, no
// grab) showing that window's rectangle of the layer's screen, following the list the layer
// hands over through TopLevelWindowsChanged. Input from one comes to the layer at that window's
// place on the screen, and its close button asks the layer's window to close. A program
// without windows shows nothing, so a setup dialog can never bring up a full-screen window.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/sdl/sdl_host.h"

namespace zarvo::host::sdl {

// The desktop window of one top-level window of the layer.
struct DesktopWindow {
    uint16_t handle = 0;         // the layer's window
    SDL_Window* window = nullptr;
    uint32_t id = 0;             // SDL's window id, which its events carry
    Placement rect;              // the layer's window on the layer's screen
    std::string title;
    uint16_t owner = 0;
    bool drawn = false;          // its surface holds a picture
};

// The latest presented frame, packed, for windows that appear or change size between frames.
struct KeptFrame {
    int32_t width = 0;
    int32_t height = 0;
    bool indexed = true;
    std::vector<uint8_t> pixels8;
    std::array<uint8_t, 768> palette{};
    std::vector<uint32_t> rgb32;
};

class SetupHost : public SdlHost {
public:
    using SdlHost::SdlHost;
    ~SetupHost() override;

    void Present(const Frame& frame) override;
    // The pointer's place of the latest pointer event over one of our windows.
    Point CursorPos() override { return pointer_; }
    // Warps the pointer when the point lies in one of our windows; elsewhere it stays.
    void SetCursorPos(Point point) override;
    void ShowCursor(bool) override {}
    void TopLevelWindowsChanged(std::span<const TopLevelWindow> windows) override;

protected:
    void PrepareVideo() override;
    bool Open() override;
    bool Translate(const SDL_Event& sdlEvent, Event& event) override;

private:
    bool TranslateWindowEvent(const SDL_WindowEvent& e, Event& event);
    DesktopWindow* FindDesktopWindow(uint32_t sdlId);
    // Whether the window's rectangle differs between the frame and the kept one.
    bool RegionChanged(const DesktopWindow& window, const Frame& frame) const;
    void KeepFrame(const Frame& frame);
    // Draws the window's rectangle of the kept frame into its surface.
    void DrawDesktopWindow(DesktopWindow& window);
    void DestroyDesktopWindows();

    Placement desktop_;  // the layer's screen on the desktop
    std::vector<DesktopWindow> desktopWindows_;  // top of the z-order first
    KeptFrame kept_;
    bool haveFrame_ = false;
    std::array<uint32_t, 256> table_{};
    std::vector<uint32_t> scratch_;  // a window's region as 32-bit pixels
    Point pointer_ = {0, 0};
    bool appFocused_ = true;         // one of the desktop windows has the keyboard
};

}  // namespace zarvo::host::sdl
