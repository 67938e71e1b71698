// One SDL window's side of the framebuffer seam (host.h): the buffer the presenter writes a
// picture into, and showing the rectangles it wrote.
//
// The buffer is the window's surface itself when that is 32-bit with 8-bit channels and has the
// picture's size, so the presenter converts straight into it. Otherwise (a window of another
// size, a high-density scale, a surface of another depth) it is a 32-bit buffer of ours in the
// surface's channel order, which Show scales (nearest neighbour) or has SDL blit into the surface.
//
//     WindowFramebuffer fb;
//     if (fb.Create(window, size, Sharing::SurfaceWhenItFits, buffer)) ...;  // CreateFramebuffer
//     fb.Show(update.rects);                       // UpdateFramebuffer
//     if (!fb.Valid()) ...;                        // FramebufferValid: the surface was replaced
//     fb.Release();                                // DestroyFramebuffer
//
// A buffer of ours outlives its window: Attach shows it in another one (or in none).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "host/host.h"

namespace zarvo::host::sdl {

enum class Sharing : uint8_t {
    SurfaceWhenItFits,  // the window's surface itself when it fits the picture
    OwnBuffer,          // always a buffer of ours, whose window may come and go
};

class WindowFramebuffer {
public:
    WindowFramebuffer() = default;
    ~WindowFramebuffer() { Release(); }
    WindowFramebuffer(const WindowFramebuffer&) = delete;
    WindowFramebuffer& operator=(const WindowFramebuffer&) = delete;

    // Makes the buffer of a picture of size for window (nullptr: none yet, with OwnBuffer) and
    // describes it in buffer; false when the window has no surface to show it in.
    bool Create(SDL_Window* window, Size size, Sharing sharing, Framebuffer& buffer);
    // Lets go of the buffer.
    void Release();
    bool Held() const { return size_.width > 0; }
    // Shows a buffer of ours in window from now on (nullptr: in none); the whole picture at the
    // next Show.
    void Attach(SDL_Window* window);

    // Shows rects of the picture (in its own coordinates) in the window.
    void Show(std::span<const Rect> rects);
    // Shows the whole picture again: after an exposure, or when the window's surface was
    // replaced under a buffer of ours.
    void ShowAll();
    // The window changed size: SDL replaces its surface. A buffer that was the old surface is
    // then no longer shown (Valid turns false) until it is made again; ours is drawn whole into
    // the new one.
    void SurfaceChanged();
    // False once the buffer was the window's surface and that surface is gone.
    bool Valid() const { return !lost_; }
    // The bytes of the surface rectangles handed to the display server so far.
    uint64_t ShownBytes() const { return shownBytes_; }

private:
    // Draws rect of our buffer into the surface, and notes the surface rectangle it covers.
    void DrawRect(SDL_Surface* surface, const Rect& rect);
    // The same by ourselves, into a surface of the buffer's format (nearest neighbour).
    void ScaleRect(SDL_Surface* surface, const Rect& rect);
    // Counts the bytes of the surface's rectangles in shown_.
    void CountShown(const SDL_Surface& surface);
    // Has SDL convert and scale rect of our buffer into a surface of another format.
    void BlitRect(SDL_Surface* surface, const Rect& rect);
    // The window's surface, made again by SDL when the window changed size (fresh then tells
    // that it holds nothing of the picture yet); nullptr when there is none to show in, or the
    // buffer was the surface that is gone.
    SDL_Surface* CurrentSurface(bool& fresh);

    SDL_Window* window_ = nullptr;
    Size size_ = {0, 0};
    bool direct_ = false;             // the buffer is the window's surface
    bool lost_ = false;               // ... and that surface is gone
    SDL_Surface* surface_ = nullptr;  // the surface the picture was last shown in
    PixelFormat format_;              // the buffer's
    std::vector<uint32_t> pixels_;    // our buffer
    std::vector<int32_t> columns_;    // the source column of each surface column
    std::vector<int32_t> rows_;       // the source row of each surface row
    std::vector<SDL_Rect> shown_;     // the surface rectangles of one Show
    uint64_t shownBytes_ = 0;
};

}  // namespace zarvo::host::sdl
