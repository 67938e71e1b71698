// The full-screen windows on the outputs beyond the first, showing the screen scaled.
#include "host/sdl/output_mirrors.h"

#include <algorithm>
#include <cstdio>

#include "zarvo/messages.h"

namespace zarvo::host::sdl {

namespace {

// The first destination coordinate whose source coordinate, floor(d * from / to), is at least s.
int32_t FirstAtOrAfter(int32_t s, int32_t from, int32_t to) {
    // Rounds s * to / from up, for s of 0 or more; the product is 64-bit so that large sizes don't
    // overflow. From 1920 to 1280, source 3 gives (3840 + 1919) / 1920 = 2, the first pixel that
    // samples column 3.
    return static_cast<int32_t>((static_cast<int64_t>(s) * to + from - 1) / from);
}

// A 32-bit buffer as an SDL surface over the same pixels.
SDL_Surface* SurfaceOver(const Framebuffer& buffer, Size size) {
    const PixelFormat& f = buffer.format;
    // The surface borrows the buffer's pixels: freeing it leaves them alone, and they must outlive
    // it. The alpha mask of 0 makes blits plain opaque copies.
    return SDL_CreateRGBSurfaceFrom(buffer.pixels, size.width, size.height, 32, buffer.pitch, 0xFFu << f.redShift,
                                    0xFFu << f.greenShift, 0xFFu << f.blueShift, 0);
}

}  // namespace

void OutputMirrors::Open(int32_t count, uint32_t flags) {
    // Display 0 is left out, so a count of 1 or less makes no window.
    for (int32_t display = 1; display < count; ++display) {
        // Made at the display's size: the compositor's full screen would otherwise show a
        // surface of the size asked for, in a corner.
        SDL_Rect bounds = {0, 0, 640, 480};
        SDL_GetDisplayBounds(display, &bounds);
        const int where = static_cast<int>(SDL_WINDOWPOS_UNDEFINED_DISPLAY(display));
        SDL_Window* window = SDL_CreateWindow("", where, where, std::max(bounds.w, 1), std::max(bounds.h, 1),
                                              flags | SDL_WINDOW_FULLSCREEN_DESKTOP);
        if (window == nullptr) {
            zarvo::Note("cannot make a window on display %d: %s", static_cast<int>(display), SDL_GetError());
            continue;
        }
        // Starting fresh makes the first Show paint the whole picture, whatever its update lists.
        mirrors_.push_back({window, SDL_GetWindowID(window), true});
    }
}

void OutputMirrors::Close() {
    for (Mirror& m : mirrors_) SDL_DestroyWindow(m.window);
    // Emptying the list lets the destructor's Close follow an explicit one without destroying a
    // window twice.
    mirrors_.clear();
}

SDL_Window* OutputMirrors::Find(uint32_t windowId) const {
    for (const Mirror& m : mirrors_) {
        if (m.id == windowId) return m.window;
    }
    return nullptr;
}

void OutputMirrors::Refresh(uint32_t windowId) {
    for (Mirror& m : mirrors_) {
        if (m.id == windowId) m.fresh = true;
    }
}

void OutputMirrors::Show(const Framebuffer& buffer, Size size, const FramebufferUpdate& update) {
    // Returning here leaves the fresh flags set, so the whole picture is still owed at a later
    // Show.
    if (mirrors_.empty() || buffer.pixels == nullptr) return;
    const bool indexed = buffer.format.kind == PixelFormat::Kind::Indexed8;
    SDL_Surface* source = indexed ? nullptr : SurfaceOver(buffer, size);
    if (!indexed && source == nullptr) return;
    const Rect whole = {0, 0, size.width, size.height};
    for (Mirror& m : mirrors_) {
        // Asked for at every Show, since SDL makes another surface when the window's size changes.
        // A window without one is skipped with its fresh flag kept.
        SDL_Surface* surface = SDL_GetWindowSurface(m.window);
        if (surface == nullptr) continue;
        // A changed palette changes every pixel of an indexed picture.
        std::span<const Rect> rects = m.fresh || (indexed && update.paletteChanged) ? std::span<const Rect>(&whole, 1)
                                                                                    : update.rects;
        shown_.clear();
        for (const Rect& r : rects) {
            // Both edges round by the same rule, so rectangles that meet in the source meet here
            // too, with no gap or overlap. From 1920 to 1280 wide, columns 3 to 6 become 2 to 4.
            SDL_Rect to = {FirstAtOrAfter(r.left, size.width, surface->w),
                           FirstAtOrAfter(r.top, size.height, surface->h), 0, 0};
            to.w = FirstAtOrAfter(r.right, size.width, surface->w) - to.x;
            to.h = FirstAtOrAfter(r.bottom, size.height, surface->h) - to.y;
            // Scaling down can leave a rectangle no pixel: from 1920 to 1280, columns 2 to 3 give
            // 2 to 2, as no destination pixel samples column 2.
            if (r.right <= r.left || r.bottom <= r.top || to.w <= 0 || to.h <= 0) continue;
            if (indexed) {
                if (!ScaleIndexed(buffer, size, update.palette, surface, to)) continue;
            } else {
                SDL_Rect from = {r.left, r.top, r.right - r.left, r.bottom - r.top};
                // SDL writes the clipped rectangle back into its destination argument, so the blit
                // gets a copy and to stays as computed.
                SDL_Rect into = to;
                if (to.w == from.w && to.h == from.h) SDL_BlitSurface(source, &from, surface, &into);
                else SDL_BlitScaled(source, &from, surface, &into);
            }
            shown_.push_back(to);
        }
        if (!shown_.empty()) SDL_UpdateWindowSurfaceRects(m.window, shown_.data(), static_cast<int>(shown_.size()));
        m.fresh = false;
    }
    if (source != nullptr) SDL_FreeSurface(source);
}

bool OutputMirrors::ScaleIndexed(const Framebuffer& buffer, Size size, std::span<const uint8_t, 768> palette,
                                 SDL_Surface* surface, const SDL_Rect& to) {
    // The loops below write 32-bit pixels straight into the surface's memory, which needs
    // four-byte pixels and no locking.
    if (surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) return false;
    for (size_t i = 0; i < 256; ++i) {
        // Mapping the 256 entries first leaves one table lookup per pixel; entry 2 takes its red,
        // green and blue from bytes 6, 7 and 8.
        colours_[i] = SDL_MapRGB(surface->format, palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]);
    }
    const auto* pixels = static_cast<const uint8_t*>(buffer.pixels);
    for (int32_t y = to.y; y < to.y + to.h; ++y) {
        // Rounds down, the mapping FirstAtOrAfter inverts, so the rows read stay inside the source
        // rectangle.
        const uint8_t* row = pixels +
                             static_cast<ptrdiff_t>(static_cast<int64_t>(y) * size.height / surface->h) * buffer.pitch;
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                static_cast<ptrdiff_t>(y) * surface->pitch);
        for (int32_t x = to.x; x < to.x + to.w; ++x)
            out[x] = colours_[row[static_cast<int64_t>(x) * size.width / surface->w]];
    }
    return true;
}

}  // namespace zarvo::host::sdl
