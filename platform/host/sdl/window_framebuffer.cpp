// A window's framebuffer: its surface itself, or a buffer of ours scaled or blitted into it.
#include "host/sdl/window_framebuffer.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zarvo::host::sdl {

namespace {

// The seam's description of a 32-bit surface format whose channels are whole bytes; false for
// any other format.
bool Describe(const SDL_PixelFormat& format, PixelFormat& out) {
    // Callers write pixels as uint32_t with one byte per channel, so both tests must hold. A red
    // mask of 0xFF0000 gives shift 16 and passes; 0xF800 gives shift 11 and fails. A zero mask is
    // turned away first, because its 32 trailing zeros would make the shift below undefined.
    if (format.BytesPerPixel != 4) return false;
    auto channel = [](uint32_t mask, uint8_t& shift) {
        if (mask == 0) return false;
        shift = static_cast<uint8_t>(std::countr_zero(mask));
        return shift % 8 == 0 && mask == 0xFFu << shift;
    };
    out = {PixelFormat::Kind::Rgb32, 0, 0, 0, format.Amask};
    return channel(format.Rmask, out.redShift) && channel(format.Gmask, out.greenShift) &&
           channel(format.Bmask, out.blueShift);
}

// The first destination coordinate whose source coordinate, floor(d * from / to), is at least s.
int32_t FirstAtOrAfter(int32_t s, int32_t from, int32_t to) {
    // Rounds s * to / from up, in 64 bits so that the product cannot overflow. With from 3 and to
    // 5, s = 1 gives (5 + 2) / 3 = 2: coordinate 2 maps back to 1, while coordinate 1 still maps
    // to 0.
    return static_cast<int32_t>((static_cast<int64_t>(s) * to + from - 1) / from);
}

}  // namespace

// Fills in buffer with either the window surface's own pixels (direct_) or pixels_, which Show
// later copies across. Whatever was held before is released first, even when the call then fails,
// so an earlier buffer must no longer be used.
bool WindowFramebuffer::Create(SDL_Window* window, Size size, Sharing sharing, Framebuffer& buffer) {
    Release();
    if (size.width <= 0 || size.height <= 0) return false;
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    // Without a window only a buffer of our own can be made, and Attach supplies the window later.
    // A window that yields no surface fails in both modes.
    if (surface == nullptr && (window != nullptr || sharing != Sharing::OwnBuffer)) return false;
    window_ = window;
    size_ = size;
    surface_ = nullptr;
    PixelFormat format;
    bool bytes = surface == nullptr || Describe(*surface->format, format);
    if (surface == nullptr) format = kXrgb8888;
    // surface is not null here: the check above has returned for this mode without one. A surface
    // that needs locking is ruled out because its pixel pointer holds only while locked, and the
    // caller keeps the pointer.
    if (sharing == Sharing::SurfaceWhenItFits && bytes && !SDL_MUSTLOCK(surface) && surface->w == size.width &&
        surface->h == size.height) {
        surface_ = surface;
        direct_ = true;
        format_ = format;
        buffer = {format, surface->pixels, surface->pitch};
        return true;
    }
    // A surface of another depth gets 0x00RRGGBB pixels that SDL converts.
    format_ = bytes ? format : kXrgb8888;
    pixels_.assign(static_cast<size_t>(size.width) * static_cast<size_t>(size.height), format_.setBits);
    buffer = {format_, pixels_.data(), size.width * 4};
    return true;
}

// Ends the use of the pointer Create handed out. The column and row tables stay, which is
// harmless: with surface_ null, CurrentSurface rebuilds them before they are read.
void WindowFramebuffer::Release() {
    window_ = nullptr;
    size_ = {0, 0};
    surface_ = nullptr;
    direct_ = false;
    lost_ = false;
    pixels_ = {};
}

// A direct buffer is the old window's surface and cannot move, so the call leaves it alone. A
// buffer of our own keeps its pixels; clearing surface_ makes the next Show draw the whole picture
// into the new window. With a null window nothing is shown.
void WindowFramebuffer::Attach(SDL_Window* window) {
    if (direct_) return;
    window_ = window;
    surface_ = nullptr;
}

void WindowFramebuffer::SurfaceChanged() {
    if (direct_) lost_ = true;
    else surface_ = nullptr;  // the new surface may have the old one's place and size
}

// Returns the surface to draw on, or null when there is nothing to show on. fresh tells the caller
// that the surface is new or resized, so a partial update would not be enough. Once lost_ is set,
// a direct buffer gets null until Create runs again.
SDL_Surface* WindowFramebuffer::CurrentSurface(bool& fresh) {
    fresh = false;
    if (window_ == nullptr || lost_) return nullptr;
    if (direct_) return surface_;
    // Our buffer does not depend on the surface, so SDL may make the surface again.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return nullptr;
    if (surface != surface_ || surface->w != static_cast<int>(columns_.size()) ||
        surface->h != static_cast<int>(rows_.size())) {
        fresh = true;
        surface_ = surface;
        columns_.resize(static_cast<size_t>(surface->w));
        // Each surface column gets the buffer column it shows: a width of 3 on a surface 5 wide
        // gives 0, 0, 1, 1, 2. The rows work the same way, and FirstAtOrAfter is the inverse of
        // both tables, so the two roundings must stay matched.
        for (int32_t x = 0; x < surface->w; ++x) {
            columns_[static_cast<size_t>(x)] = static_cast<int32_t>(static_cast<int64_t>(x) * size_.width / surface->w);
        }
        rows_.resize(static_cast<size_t>(surface->h));
        for (int32_t y = 0; y < surface->h; ++y) {
            rows_[static_cast<size_t>(y)] = static_cast<int32_t>(static_cast<int64_t>(y) * size_.height / surface->h);
        }
    }
    return surface;
}

void WindowFramebuffer::Show(std::span<const Rect> rects) {
    bool fresh = false;
    SDL_Surface* surface = CurrentSurface(fresh);
    if (surface == nullptr) return;
    if (fresh) {
        ShowAll();  // a new surface holds nothing yet
        return;
    }
    shown_.clear();
    for (const Rect& r : rects) {
        // Clipped to the buffer, since the drawing below indexes pixels_ and the tables unchecked.
        Rect rect = {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, size_.width),
                     std::min(r.bottom, size_.height)};
        if (rect.left >= rect.right || rect.top >= rect.bottom) continue;
        // The pixels are already in the surface, so the rectangle only has to be presented. In the
        // other mode DrawRect appends the area it drew to shown_.
        if (direct_) {
            shown_.push_back({rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top});
            continue;
        }
        DrawRect(surface, rect);
    }
    if (shown_.empty()) return;
    CountShown(*surface);
    // A surface that SDL replaced (the window changed size) cannot be shown: a buffer that was
    // that surface is made again.
    if (SDL_UpdateWindowSurfaceRects(window_, shown_.data(), static_cast<int>(shown_.size())) != 0 && direct_)
        lost_ = true;
}

void WindowFramebuffer::ShowAll() {
    if (direct_) {
        if (!lost_ && SDL_UpdateWindowSurface(window_) != 0) lost_ = true;
        if (!lost_) shownBytes_ += static_cast<uint64_t>(surface_->h) * static_cast<uint64_t>(surface_->pitch);
        return;
    }
    // Show may have come here after its own CurrentSurface call; fresh is not needed, because
    // everything is drawn anyway.
    bool fresh = false;
    SDL_Surface* surface = CurrentSurface(fresh);
    if (surface == nullptr) return;
    shown_.clear();
    DrawRect(surface, {0, 0, size_.width, size_.height});
    SDL_UpdateWindowSurface(window_);
    CountShown(*surface);
}

void WindowFramebuffer::CountShown(const SDL_Surface& surface) {
    for (const SDL_Rect& r : shown_) {
        shownBytes_ += static_cast<uint64_t>(r.w) * static_cast<uint64_t>(r.h) * surface.format->BytesPerPixel;
    }
}

void WindowFramebuffer::DrawRect(SDL_Surface* surface, const Rect& rect) {
    PixelFormat format;
    // ScaleRect copies pixel values unchanged, so it needs identical formats and directly writable
    // memory. For the rest, BlitRect lets SDL convert.
    if (Describe(*surface->format, format) && format == format_ && !SDL_MUSTLOCK(surface)) ScaleRect(surface, rect);
    else BlitRect(surface, rect);
}

void WindowFramebuffer::ScaleRect(SDL_Surface* surface, const Rect& rect) {
    // The surface pixels whose source lies in rect.
    int32_t left = FirstAtOrAfter(rect.left, size_.width, surface->w);
    int32_t right = FirstAtOrAfter(rect.right, size_.width, surface->w);
    int32_t top = FirstAtOrAfter(rect.top, size_.height, surface->h);
    int32_t bottom = FirstAtOrAfter(rect.bottom, size_.height, surface->h);
    // Scaling down can skip a rectangle altogether: with width 4 shown on 2, only columns 0 and 2
    // are sampled, so a rectangle covering column 1 gets left = right = 1.
    if (left >= right || top >= bottom) return;
    auto* base = static_cast<uint8_t*>(surface->pixels);
    // At exactly twice the width, left is 2 * rect.left and right is 2 * rect.right, so the
    // doubling loop fills the same span as the table would. The height may have another scale, as
    // rows still go through rows_.
    const int32_t factor = surface->w == 2 * size_.width ? 2 : 0;
    const uint32_t* previousSource = nullptr;
    uint32_t* previous = nullptr;
    for (int32_t y = top; y < bottom; ++y) {
        const uint32_t* source = pixels_.data() + static_cast<ptrdiff_t>(rows_[static_cast<size_t>(y)]) * size_.width;
        auto* out = reinterpret_cast<uint32_t*>(base + static_cast<ptrdiff_t>(y) * surface->pitch);
        // With height 3 on 5 the source rows are 0, 0, 1, 1, 2, so rows 1 and 3 are copies. The
        // first row drawn never matches, as previousSource starts null.
        if (source == previousSource) {
            // The same source row again (scaling up): a copy of the row above.
            std::memcpy(out + left, previous + left, static_cast<size_t>(right - left) * 4);
        } else if (factor == 2) {
            // A high-density scale of 2: each pixel twice, without the column table.
            for (int32_t x = rect.left; x < rect.right; ++x) out[2 * x] = out[2 * x + 1] = source[x];
        } else {
            for (int32_t x = left; x < right; ++x) out[x] = source[columns_[static_cast<size_t>(x)]];
        }
        previousSource = source;
        previous = out;
    }
    shown_.push_back({left, top, right - left, bottom - top});
}

void WindowFramebuffer::BlitRect(SDL_Surface* surface, const Rect& rect) {
    // Wraps pixels_ without copying. The zero alpha mask makes SDL treat the pixels as opaque.
    SDL_Surface* source = SDL_CreateRGBSurfaceFrom(pixels_.data(), size_.width, size_.height, 32, size_.width * 4,
                                                   0xFFu << format_.redShift, 0xFFu << format_.greenShift,
                                                   0xFFu << format_.blueShift, 0);
    if (source == nullptr) return;
    int32_t left = FirstAtOrAfter(rect.left, size_.width, surface->w);
    int32_t right = FirstAtOrAfter(rect.right, size_.width, surface->w);
    int32_t top = FirstAtOrAfter(rect.top, size_.height, surface->h);
    int32_t bottom = FirstAtOrAfter(rect.bottom, size_.height, surface->h);
    SDL_Rect from = {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
    SDL_Rect to = {left, top, right - left, bottom - top};
    if (to.w > 0 && to.h > 0) {
        if (to.w == from.w && to.h == from.h) SDL_BlitSurface(source, &from, surface, &to);
        else SDL_BlitScaled(source, &from, surface, &to);
        shown_.push_back(to);
    }
    // Frees only the wrapper, also when nothing was drawn; the pixels remain in pixels_.
    SDL_FreeSurface(source);
}

}  // namespace zarvo::host::sdl
