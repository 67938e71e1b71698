// The presenter: hands the host the changed pixels through the framebuffer seam (host.h).
//
// On a host that shows one screen it composes the visible top-level windows' surfaces in
// z-order over the desktop's, with the frame counter of -fps above them all, writing only the
// changed parts, each from the topmost surface there; on a host that shows each top-level window apart it hands over each surface alone.
//
// The host allocates each surface's framebuffer in a format it chooses; the presenter writes the
// changed rectangles into it (a copy for indexed buffers, a conversion through one
// palette-to-pixel table for 32-bit ones) and tells the host which rectangles it wrote. The table
// is built once per palette change, in the format of the buffer it serves. Where one window's
// surface covers the whole screen (a saver's), its pixels are offered to the host instead, and a
// host that takes them reads the changed rectangles from there: the picture is held once.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "gdi/convert.h"
#include "gdi/frame_counter.h"
#include "gdi/gdi.h"
#include "gdi/raster.h"
#include "gdi/state.h"
#include "gdi/surface.h"
#include "gdi/window_layout.h"
#include "host/host.h"
#include "win/user.h"

namespace zarvo::gdi {

namespace {

using host::PixelFormat;

// A surface as the host holds it.
struct Shown {
    host::SurfaceId id = 0;
    host::Size size = {0, 0};
    host::Framebuffer buffer;
};

// A surface in the composition, the topmost first; the desktop, last, covers the screen.
struct Layer {
    const Surface* surface;  // nullptr: never drawn, black
    core::Box rect;          // on the screen
};

struct Presenter {
    uint32_t host = 0;  // the InstallCount of the host that holds the buffers below
    host::SurfaceLayout layout = host::SurfaceLayout::Screen;
    std::vector<Shown> shown;
    std::vector<ShownTopLevel> windows;     // as last presented, top first
    std::vector<ShownTopLevel> windowsNow;  // as they are now
    std::vector<host::Rect> rects;          // of the update being made
    std::vector<Layer> layers;              // of the composition being made
    std::array<uint8_t, 768> palette{};     // the system palette of the latest update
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
    p.windows.clear();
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

// Whether shown can stay as it is for a frame that can lend offered (lent unless it cannot): a
// loan must be of the same pixels, and a buffer of the host's own is given up for a loan only
// where the host says it would take one.
bool Fits(const Shown& shown, const host::Framebuffer& offered) {
    if (shown.buffer.lent) {
        return offered.lent && offered.pixels == shown.buffer.pixels && offered.pitch == shown.buffer.pitch;
    }
    return !offered.lent || !host::Current().TakesLentPixels(shown.id);
}

// The buffer of surface id at size, made (or made again at a new size, or to take or give back
// the layer's pixels offered) when needed; nullptr when the host cannot show it now. fresh tells
// that every pixel must be written (or, lent, shown).
Shown* BufferFor(Presenter& p, host::SurfaceId id, host::Size size, const host::Framebuffer& offered, bool& fresh) {
    Shown* shown = FindShown(p, id);
    if (shown != nullptr && shown->size.width == size.width && shown->size.height == size.height &&
        Fits(*shown, offered) && host::Current().FramebufferValid(id)) {
        return shown;
    }
    if (shown != nullptr) Destroy(p, id);
    host::Framebuffer buffer = offered;
    if (!host::Current().CreateFramebuffer(id, size, buffer) || buffer.pixels == nullptr) return nullptr;
    p.shown.push_back({id, size, buffer});
    fresh = true;
    return &p.shown.back();
}

// The pixels of the topmost layer when it covers the whole screen alone, offered to the host in
// place of a composition of them (only indices: they are what every host shows as they are).
host::Framebuffer Offer(const Screen& screen, const std::vector<Layer>& layers, const core::Box& whole) {
    if (screen.device == DeviceKind::TrueColour24 || layers.empty()) return {};
    const Layer& top = layers.front();
    const Surface* surface = top.surface;
    if (surface == nullptr || surface->pixels8.empty() || top.rect.left > whole.left || top.rect.top > whole.top ||
        top.rect.right < whole.right || top.rect.bottom < whole.bottom) {
        return {};
    }
    uint8_t* corner = const_cast<uint8_t*>(surface->pixels8.data()) +
                      static_cast<ptrdiff_t>(whole.top - top.rect.top) * surface->width + (whole.left - top.rect.left);
    return {host::kIndexed8, corner, surface->width, true};
}

// Writes box of the buffer from the surface's pixels at (x, y) on, in the buffer's format; a
// surface that was never drawn (nullptr) is black.
void WriteBox(Presenter& p, const Shown& shown, DeviceKind device, const Surface* surface, const core::Box& box,
              int32_t x, int32_t y) {
    const int32_t width = box.right - box.left, height = box.bottom - box.top;
    if (width <= 0 || height <= 0) return;
    const host::Framebuffer& buffer = shown.buffer;
    auto* base = static_cast<uint8_t*>(buffer.pixels) + static_cast<ptrdiff_t>(box.top) * buffer.pitch;
    const ptrdiff_t stride = surface != nullptr ? surface->width : 0;
    const ptrdiff_t offset = static_cast<ptrdiff_t>(y) * stride + x;
    const bool trueColour = device == DeviceKind::TrueColour24;
    if (buffer.format.kind == PixelFormat::Kind::Indexed8) {
        if (trueColour) return;  // a true-colour picture has no indices
        uint8_t* out = base + box.left;
        for (int32_t row = 0; row < height; ++row) {
            if (surface == nullptr) {
                std::memset(out + row * buffer.pitch, 0, static_cast<size_t>(width));
            } else {
                std::memcpy(out + row * buffer.pitch, surface->pixels8.data() + offset + row * stride,
                            static_cast<size_t>(width));
            }
        }
        return;
    }
    auto* out = reinterpret_cast<uint32_t*>(base) + box.left;
    const ptrdiff_t outStride = buffer.pitch / 4;
    if (surface == nullptr) {
        const uint32_t black = trueColour ? Pixel(buffer.format, 0, 0, 0) : TableFor(p, buffer.format)[0];
        for (int32_t row = 0; row < height; ++row) std::fill_n(out + row * outStride, width, black);
        return;
    }
    if (!trueColour) {
        ConvertIndexed(surface->pixels8.data() + offset, stride, out, outStride, width, height,
                       TableFor(p, buffer.format));
        return;
    }
    for (int32_t row = 0; row < height; ++row) {
        const uint32_t* in = surface->pixels32.data() + offset + row * stride;
        uint32_t* line = out + row * outStride;
        if (buffer.format == host::kXrgb8888) {
            std::memcpy(line, in, static_cast<size_t>(width) * 4);
            continue;
        }
        for (int32_t column = 0; column < width; ++column) {
            const uint32_t c = in[column];
            line[column] = Pixel(buffer.format, static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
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

// Run mode: the visible windows composed over the desktop into the one screen surface. Each
// layer writes only where it is the topmost, and only what changed in it, unless everything
// must be written: a new buffer, windows that moved, appeared or went, or a palette change
// that a 32-bit buffer must be converted again for.
void PresentComposed(Presenter& p, const Screen& screen, bool windowsChanged, bool paletteChanged) {
    const core::Box whole{0, 0, screen.width, screen.height};
    std::vector<Layer>& layers = p.layers;
    layers.clear();
    // The frame counter lies over everything; what it covers is not written.
    core::Box counterRect;
    if (const Surface* counter = CountFrame(screen.device, screen.width, screen.height, counterRect)) {
        layers.push_back({counter, counterRect});
    }
    for (const ShownTopLevel& w : p.windows) {
        layers.push_back({ShownSurface(w.window, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top), w.rect});
    }
    layers.push_back({ShownSurface(GetDesktopWindow(), screen.width, screen.height), whole});

    bool fresh = false;
    Shown* shown = BufferFor(p, host::kScreenSurface, {screen.width, screen.height}, Offer(screen, layers, whole),
                             fresh);
    if (shown == nullptr) return;
    const bool all = fresh || windowsChanged ||
                     (paletteChanged && shown->buffer.format.kind == PixelFormat::Kind::Rgb32);
    p.rects.clear();
    for (size_t i = 0; i < layers.size(); ++i) {
        const Layer& layer = layers[i];
        core::Box changed = core::Intersection(layer.rect, whole);
        if (!all) {
            if (layer.surface == nullptr || layer.surface->changed.Empty()) continue;
            changed = core::Intersection(changed,
                                         core::Offset(layer.surface->changed, layer.rect.left, layer.rect.top));
        }
        if (changed.Empty()) continue;
        core::Region part = {changed};
        for (size_t above = 0; above < i && !part.empty(); ++above) core::Subtract(part, layers[above].rect);
        for (const core::Box& box : part) {
            if (!shown->buffer.lent) {
                WriteBox(p, *shown, screen.device, layer.surface, box, box.left - layer.rect.left,
                         box.top - layer.rect.top);
            }
            p.rects.push_back({box.left, box.top, box.right, box.bottom});
        }
    }
    host::Current().UpdateFramebuffer(host::kScreenSurface, {p.rects, p.palette, paletteChanged});
}

// Setup mode: the client area of each visible top-level window is a surface of its own; windows
// that are no longer shown lose theirs.
void PresentEach(Presenter& p, const Screen& screen, bool paletteChanged) {
    for (size_t i = 0; i < p.shown.size();) {
        const host::SurfaceId id = p.shown[i].id;
        const bool visible = std::any_of(p.windows.begin(), p.windows.end(),
                                         [id](const ShownTopLevel& w) { return w.window == id; });
        if (visible) {
            ++i;
        } else {
            Destroy(p, id);
        }
    }
    for (const ShownTopLevel& w : p.windows) {
        const int32_t width = w.rect.right - w.rect.left, height = w.rect.bottom - w.rect.top;
        // The desktop's window manager draws the frame: the host shows the client area alone.
        core::Box part{0, 0, width, height};
        RECT client;
        if (TheWindowLayout().setupModeRect(w.window, client)) {
            part = core::Intersection(
                part, core::Offset({client.left, client.top, client.right, client.bottom}, -w.rect.left, -w.rect.top));
        }
        const int32_t shownWidth = part.right - part.left, shownHeight = part.bottom - part.top;
        if (shownWidth <= 0 || shownHeight <= 0) continue;
        bool fresh = false;
        Shown* shown = BufferFor(p, w.window, {shownWidth, shownHeight}, {}, fresh);
        if (shown == nullptr) continue;
        const Surface* surface = ShownSurface(w.window, width, height);
        const bool all = fresh || (paletteChanged && shown->buffer.format.kind == PixelFormat::Kind::Rgb32);
        const core::Box whole{0, 0, shownWidth, shownHeight};
        const core::Box box = all ? whole
                              : surface != nullptr
                                  ? core::Intersection(core::Offset(surface->changed, -part.left, -part.top), whole)
                                  : core::Box{};
        if (box.Empty() && !paletteChanged) continue;
        p.rects.clear();
        if (!box.Empty()) {
            WriteBox(p, *shown, screen.device, surface, box, box.left + part.left, box.top + part.top);
            p.rects.push_back({box.left, box.top, box.right, box.bottom});
        }
        host::Current().UpdateFramebuffer(w.window, {p.rects, p.palette, paletteChanged});
    }
}

}  // namespace

void PresentIfDirty() {
    if (!host::Installed()) return;
    EnsureScreen();
    DrawQueued();
    Screen& screen = ScreenAsQueued();
    host::Host& host = host::Current();
    Presenter& p = ThePresenter();
    FollowHost(p);
    TheWindowLayout().visibleTopLevels(p.windowsNow);
    const bool windowsChanged = p.windowsNow != p.windows;
    if (windowsChanged || FrameCounterDue()) screen.dirty = true;
    if (!screen.dirty || !host.FrameDue()) return;

    const host::SurfaceLayout layout = host.Layout();
    if (layout != p.layout) {
        while (!p.shown.empty()) Destroy(p, p.shown.back().id);
        p.layout = layout;
    }
    std::swap(p.windows, p.windowsNow);
    const bool paletteChanged = TakePalette(p, screen);
    if (layout == host::SurfaceLayout::Screen) {
        PresentComposed(p, screen, windowsChanged, paletteChanged);
    } else {
        PresentEach(p, screen, paletteChanged);
    }
    TakeChanges();
    FrameCounterShown();
    screen.dirty = false;
}

void DropLentFramebuffers() {
    Presenter& p = ThePresenter();
    if (!host::Installed() || p.host != host::InstallCount()) return;
    for (size_t i = p.shown.size(); i-- > 0;) {
        if (p.shown[i].buffer.lent) Destroy(p, p.shown[i].id);
    }
}

void ForgetFramebuffers() {
    Presenter& p = ThePresenter();
    if (host::Installed() && p.host == host::InstallCount()) {
        while (!p.shown.empty()) Destroy(p, p.shown.back().id);
    }
    p.shown.clear();
    p.windows.clear();
    p.palettePresented = false;
    p.tableValid = false;
}

}  // namespace zarvo::gdi
