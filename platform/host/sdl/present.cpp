// Presenting: the frame is converted straight into the window surface's pixels, through a
// table of the 256 system colours in the surface's own format, and scaled (nearest neighbour)
// when the window no longer has the screen's size.
#include <algorithm>
#include <cstring>

#include "gdi/convert.h"
#include "host/sdl/sdl_host.h"

namespace zarvo::host::sdl {

namespace {

// Only the colour masks are compared, not alpha: a match means a pixel is 0x00RRGGBB in a 32-bit
// word, so true-colour rows can be copied unchanged.
bool IsXrgb(const SDL_PixelFormat& format) {
    return format.BytesPerPixel == 4 && format.Rmask == 0xFF0000u && format.Gmask == 0xFF00u && format.Bmask == 0xFFu;
}

// dst[y][x] = fetch(row of source y * srcHeight / dstHeight, columns[x]).
template <typename Row, typename Fetch>
void ScaleRows(int32_t srcHeight, uint32_t* dst, ptrdiff_t dstStride, int32_t dstWidth, int32_t dstHeight,
               const std::vector<int32_t>& columns, Row row, Fetch fetch) {
    // The product is taken in 64 bits so that large sizes cannot overflow. Rounding down keeps the
    // row below srcHeight: with 600 source rows on 900, y = 899 gives 539400 / 900 = 599, the last
    // one.
    for (int32_t y = 0; y < dstHeight; ++y) {
        auto source = row(static_cast<int32_t>(static_cast<int64_t>(y) * srcHeight / dstHeight));
        uint32_t* out = dst + y * dstStride;
        for (int32_t x = 0; x < dstWidth; ++x) out[x] = fetch(source, columns[static_cast<size_t>(x)]);
    }
}

}  // namespace

// The unsigned difference stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 is 32. Until a
// first frame has been shown, no period applies. A refusal is remembered in frameRefused_ until
// Present clears it.
bool SdlHost::FrameDue() {
    if (!presentedOnce_ || static_cast<uint32_t>(Now() - lastPresent_) >= framePeriodMs_) return true;
    frameRefused_ = true;
    return false;
}

// Exactly one of the two pixel vectors is left filled, because Present tells the formats apart by
// whether pixels8 is empty. The pitch handed out is in bytes, hence width * 4 for the 32-bit
// buffer.
bool SdlHost::CreateFramebuffer(SurfaceId id, Size size, Framebuffer& buffer) {
    if (id != kScreenSurface || size.width <= 0 || size.height <= 0) return false;
    const auto count = static_cast<size_t>(size.width) * static_cast<size_t>(size.height);
    screenBufferSize_ = size;
    if (device_ == DeviceKind::TrueColour24) {
        screenPixels32_.assign(count, 0);
        screenPixels8_.clear();
        buffer = {kXrgb8888, screenPixels32_.data(), size.width * 4};
    } else {
        screenPixels8_.assign(count, 0);
        screenPixels32_.clear();
        buffer = {kIndexed8, screenPixels8_.data(), size.width};
    }
    return true;
}

void SdlHost::UpdateFramebuffer(SurfaceId id, const FramebufferUpdate& update) {
    if (id != kScreenSurface || screenBufferSize_.width <= 0) return;
    // The stride passed here counts pixels, not bytes, so it is the plain width for both formats.
    Present({Now(), screenBufferSize_.width, screenBufferSize_.height, screenBufferSize_.width, screenPixels8_,
             update.palette, screenPixels32_});
}

// The zero size makes a later UpdateFramebuffer return before it reads the emptied buffers.
void SdlHost::DestroyFramebuffer(SurfaceId id) {
    if (id != kScreenSurface) return;
    screenBufferSize_ = {0, 0};
    screenPixels8_ = {};
    screenPixels32_ = {};
}

void SdlHost::Present(const Frame& frame) {
    frameRefused_ = false;
    if (mode_ == Mode::Setup) {
        PresentSetup(frame);
        return;
    }
    if (!MakeWindow()) return;
    // Asked for on every frame, since SDL invalidates a window's surface when the window is
    // resized.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return;
    lastPresent_ = Now();
    presentedOnce_ = true;
    // An indexed frame can go into any 32-bit surface, because its table is built in that
    // surface's format. A true-colour frame is copied as it is, so the channel order must match
    // too.
    bool direct = surface->format->BytesPerPixel == 4 && (!frame.pixels8.empty() || IsXrgb(*surface->format));
    if (direct) {
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
        ConvertInto(surface, frame);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    } else {
        ConvertViaBlit(surface, frame);
    }
    SDL_UpdateWindowSurface(window_);
}

void SdlHost::ConvertInto(SDL_Surface* surface, const Frame& frame) {
    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    // SDL gives the pitch in bytes and rows may be padded, so rows are stepped by this pixel
    // count, not by the surface's width.
    ptrdiff_t pitch = surface->pitch / 4;
    bool indexed = !frame.pixels8.empty();
    if (indexed) {
        for (size_t i = 0; i < 256; ++i) {
            // The palette holds three bytes per entry, red first: entry 5 is bytes 15, 16 and 17.
            // The table is refilled for each frame, as ConvertViaBlit leaves values of another
            // format in it.
            table_[i] = SDL_MapRGB(surface->format, frame.palette[3 * i], frame.palette[3 * i + 1], frame.palette[3 * i + 2]);
        }
    }
    if (surface->w == frame.width && surface->h == frame.height) {
        if (indexed) {
            gdi::ConvertIndexed(frame.pixels8.data(), frame.stride, pixels, pitch, frame.width, frame.height, table_.data());
        } else {
            for (int32_t y = 0; y < frame.height; ++y) {
                std::memcpy(pixels + y * pitch, frame.rgb32.data() + static_cast<ptrdiff_t>(y) * frame.stride,
                            static_cast<size_t>(frame.width) * 4);
            }
        }
        return;
    }
    if (columns_.size() != static_cast<size_t>(surface->w) || (!columns_.empty() && columns_.back() >= frame.width)) {
        columns_.resize(static_cast<size_t>(surface->w));
        for (int32_t x = 0; x < surface->w; ++x) {
            // The source column of each surface column, worked out ahead so that the inner loop of
            // ScaleRows needs no division: 800 columns on 1200 map x = 3 to 2400 / 1200 = 2.
            columns_[static_cast<size_t>(x)] = static_cast<int32_t>(static_cast<int64_t>(x) * frame.width / surface->w);
        }
    }
    if (indexed) {
        const uint32_t* table = table_.data();
        ScaleRows(frame.height, pixels, pitch, surface->w, surface->h, columns_,
                  [&](int32_t y) { return frame.pixels8.data() + static_cast<ptrdiff_t>(y) * frame.stride; },
                  [table](const uint8_t* row, int32_t x) { return table[row[x]]; });
    } else {
        ScaleRows(frame.height, pixels, pitch, surface->w, surface->h, columns_,
                  [&](int32_t y) { return frame.rgb32.data() + static_cast<ptrdiff_t>(y) * frame.stride; },
                  [](const uint32_t* row, int32_t x) { return row[x]; });
    }
}

void SdlHost::ConvertViaBlit(SDL_Surface* surface, const Frame& frame) {
    // Surfaces that are not 32-bit, and true-colour frames for a surface of another channel
    // order: a 32-bit picture that SDL converts and scales.
    const uint32_t* picture = frame.rgb32.data();
    ptrdiff_t stride = frame.stride;
    if (!frame.pixels8.empty()) {
        for (size_t i = 0; i < 256; ++i) {
            // Packed as 0x00RRGGBB, the layout of SDL_PIXELFORMAT_RGB888 named below, whatever the
            // surface's own format is.
            table_[i] = static_cast<uint32_t>(frame.palette[3 * i]) << 16 | static_cast<uint32_t>(frame.palette[3 * i + 1]) << 8 |
                        frame.palette[3 * i + 2];
        }
        scratch_.resize(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height));
        gdi::ConvertIndexed(frame.pixels8.data(), frame.stride, scratch_.data(), frame.width, frame.width, frame.height,
                            table_.data());
        picture = scratch_.data();
        stride = frame.width;
    }
    // The SDL surface only borrows the picture's memory, so freeing it leaves the frame or
    // scratch_ intact. The blit just reads it, which is why the const can be cast away.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(picture), frame.width, frame.height, 32,
                                                             static_cast<int>(stride * 4), SDL_PIXELFORMAT_RGB888);
    if (source == nullptr) return;
    SDL_BlitScaled(source, nullptr, surface, nullptr);
    SDL_FreeSurface(source);
}

}  // namespace zarvo::host::sdl
