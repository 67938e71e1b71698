// Run mode on Wayland: one full-screen window on each output but the first, each showing the
// whole screen's picture scaled to its output. A Wayland compositor places no window across
// outputs, so the one window over their union that X11 gets would be squeezed into one of them.
//
//     OutputMirrors mirrors;
//     mirrors.Open(displays.count, flags);           // with the first frame's window
//     mirrors.Show(buffer, size, update);            // after the screen's buffer was shown
//     if (const SDL_Window* w = mirrors.Find(id))... // its events
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "host/host.h"

namespace zarvo::host::sdl {

class OutputMirrors {
public:
    OutputMirrors() = default;
    ~OutputMirrors() { Close(); }
    OutputMirrors(const OutputMirrors&) = delete;
    OutputMirrors& operator=(const OutputMirrors&) = delete;

    // Makes a full-screen window with flags on each of displays 1 .. count - 1; a display whose
    // window cannot be had stays uncovered, with a line on standard error.
    void Open(int32_t count, uint32_t flags);
    void Close();

    // Shows the rectangles of the screen's picture (buffer, of size) that update lists in every
    // window, all of it in a window that is new, was exposed or changed size, and all of it when
    // an indexed picture's palette changed.
    void Show(const Framebuffer& buffer, Size size, const FramebufferUpdate& update);
    // The whole picture again in every window, at the next Show.
    void Expose() {
        for (Mirror& m : mirrors_) m.fresh = true;
    }
    // The window of that SDL id, nullptr when it is none of these.
    SDL_Window* Find(uint32_t windowId) const;
    // Marks the window of that id to be shown whole again (its exposure or new size).
    void Refresh(uint32_t windowId);

private:
    struct Mirror {
        SDL_Window* window = nullptr;
        uint32_t id = 0;
        bool fresh = true;
    };
    // Converts the surface rectangle to of an indexed picture through the palette, scaled
    // (nearest neighbour); false for a surface that is not 32-bit.
    bool ScaleIndexed(const Framebuffer& buffer, Size size, std::span<const uint8_t, 768> palette, SDL_Surface* surface,
                      const SDL_Rect& to);

    std::vector<Mirror> mirrors_;
    std::vector<SDL_Rect> shown_;
    uint32_t colours_[256] = {};
};

}  // namespace zarvo::host::sdl
