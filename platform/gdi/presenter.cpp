// The presenter: hands the host the changed pixels through the framebuffer seam (host.h).
//
// The host allocates each surface's framebuffer in a format it chooses; the presenter writes the
// changed rectangles into it (a copy for indexed buffers, a conversion through one
// palette-to-pixel table for 32-bit ones) and tells the host which rectangles it wrote. The table
// is built once per palette change, in the format of the buffer it serves.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "core/layer.h"
#include "gdi/colour.h"
#include "gdi/convert.h"
#include "gdi/state.h"

namespace zarvo::gdi {

namespace {

using host::PixelFormat;

// A surface as the host holds it.
struct Shown {
    host::SurfaceId id = 0;
    host::Size size = {0, 0};
    host::Framebuffer buffer;
};

struct Presenter {
    uint32_t host = 0;  // the InstallCount of the host that holds the buffers below
    std::vector<Shown> shown;
    std::array<uint8_t, 768> palette{};  // the system palette of the latest update
    bool palettePresented = false;
    // The system palette as pixels of tableFormat.
    std::array<uint32_t, 256> table{};
    PixelFormat tableFormat;
    bool tableValid = false;
};

Presenter& ThePresenter() {
    static Presenter presenter;
    return presenter;
}

constexpr uint32_t Pixel(const PixelFormat& format, uint8_t r, uint8_t g, uint8_t b) {
    return uint32_t{r} << format.redShift | uint32_t{g} << format.greenShift | uint32_t{b} << format.blueShift |
           format.setBits;
}

const uint32_t* TableFor(Presenter& p, const PixelFormat& format) {
    if (!p.tableValid || !(p.tableFormat == format)) {
        for (size_t i = 0; i < 256; ++i) {
            p.table[i] = Pixel(format, p.palette[3 * i], p.palette[3 * i + 1], p.palette[3 * i + 2]);
        }
        p.tableFormat = format;
        p.tableValid = true;
    }
    return p.table.data();
}

// Forgets buffers of a host that is no longer the current one: they went with it.
void FollowHost(Presenter& p) {
    if (p.host == host::InstallCount()) return;
    p.host = host::InstallCount();
    p.shown.clear();
    p.palettePresented = false;
}

Shown* FindShown(Presenter& p, host::SurfaceId id) {
    for (Shown& s : p.shown) {
        if (s.id == id) return &s;
    }
    return nullptr;
}

void Destroy(Presenter& p, host::SurfaceId id) {
    auto it = std::find_if(p.shown.begin(), p.shown.end(), [id](const Shown& s) { return s.id == id; });
    if (it == p.shown.end()) return;
    p.shown.erase(it);
    host::Current().DestroyFramebuffer(id);
}

// The buffer of surface id at size, made (or made again at a new size) when needed; nullptr
// when the host cannot show it now. fresh tells that every pixel must be written.
Shown* BufferFor(Presenter& p, host::SurfaceId id, host::Size size, bool& fresh) {
    Shown* shown = FindShown(p, id);
    if (shown != nullptr && shown->size.width == size.width && shown->size.height == size.height &&
        host::Current().FramebufferValid(id)) {
        return shown;
    }
    if (shown != nullptr) Destroy(p, id);
    host::Framebuffer buffer;
    if (!host::Current().CreateFramebuffer(id, size, buffer) || buffer.pixels == nullptr) return nullptr;
    p.shown.push_back({id, size, buffer});
    fresh = true;
    return &p.shown.back();
}

// Writes rect of a surface's pixels (rows stride elements apart, rect in the surface's and the
// buffer's coordinates) into the buffer, in its format.
void WriteRect(Presenter& p, const Shown& shown, const uint8_t* pixels8, const uint32_t* pixels32, ptrdiff_t stride,
               const host::Rect& rect) {
    const int32_t width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return;
    const host::Framebuffer& buffer = shown.buffer;
    auto* base = static_cast<uint8_t*>(buffer.pixels);
    const ptrdiff_t offset = static_cast<ptrdiff_t>(rect.top) * stride + rect.left;
    if (buffer.format.kind == PixelFormat::Kind::Indexed8) {
        if (pixels8 == nullptr) return;  // a true-colour picture has no indices
        uint8_t* out = base + static_cast<ptrdiff_t>(rect.top) * buffer.pitch + rect.left;
        for (int32_t y = 0; y < height; ++y) {
            std::memcpy(out + y * buffer.pitch, pixels8 + offset + y * stride, static_cast<size_t>(width));
        }
        return;
    }
    auto* out = reinterpret_cast<uint32_t*>(base + static_cast<ptrdiff_t>(rect.top) * buffer.pitch) + rect.left;
    const ptrdiff_t outStride = buffer.pitch / 4;
    if (pixels8 != nullptr) {
        ConvertIndexed(pixels8 + offset, stride, out, outStride, width, height, TableFor(p, buffer.format));
        return;
    }
    for (int32_t y = 0; y < height; ++y) {
        const uint32_t* in = pixels32 + offset + y * stride;
        uint32_t* row = out + y * outStride;
        if (buffer.format == host::kXrgb8888) {
            std::memcpy(row, in, static_cast<size_t>(width) * 4);
            continue;
        }
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t c = in[x];
            row[x] = Pixel(buffer.format, static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
                           static_cast<uint8_t>(c));
        }
    }
}

// Takes the screen's system palette as the one presented; true when it differs from the last.
bool TakePalette(Presenter& p, const Screen& screen) {
    std::array<uint8_t, 768> now;
    for (size_t i = 0; i < 256; ++i) {
        const PALETTEENTRY& e = screen.system[i];
        now[3 * i] = e.peRed;
        now[3 * i + 1] = e.peGreen;
        now[3 * i + 2] = e.peBlue;
    }
    const bool changed = !p.palettePresented || now != p.palette;
    if (changed) {
        p.palette = now;
        p.palettePresented = true;
        p.tableValid = false;
    }
    return changed;
}

}  // namespace

void PresentIfDirty() {
    if (!host::Installed()) return;
    EnsureScreen();
    Screen& screen = TheScreen();
    host::Host& host = host::Current();
    Presenter& p = ThePresenter();
    FollowHost(p);
    if (!screen.dirty || !host.FrameDue()) return;

    const bool paletteChanged = TakePalette(p, screen);
    bool fresh = false;
    Shown* shown = BufferFor(p, host::kScreenSurface, {screen.width, screen.height}, fresh);
    if (shown == nullptr) return;
    const host::Rect whole{0, 0, screen.width, screen.height};
    const bool indexed = screen.device != DeviceKind::TrueColour24;
    WriteRect(p, *shown, indexed ? screen.pixels8.data() : nullptr, indexed ? nullptr : screen.pixels32.data(),
              screen.width, whole);
    screen.dirty = false;
    host.UpdateFramebuffer(host::kScreenSurface, {std::span(&whole, 1), p.palette, paletteChanged});
}

void ForgetFramebuffers() {
    Presenter& p = ThePresenter();
    if (host::Installed() && p.host == host::InstallCount()) {
        while (!p.shown.empty()) Destroy(p, p.shown.back().id);
    }
    p.shown.clear();
    p.palettePresented = false;
    p.tableValid = false;
}

}  // namespace zarvo::gdi
