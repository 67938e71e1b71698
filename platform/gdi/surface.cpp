// The surfaces of the windows, and the screen as their composition for readers of its pixels.
#include "gdi/surface.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "core/reset_steps.h"
#include "gdi/gdi.h"
#include "gdi/raster.h"
#include "gdi/state.h"
#include "gdi/window_layout.h"
#include "win/user.h"

namespace zarvo::gdi {

namespace {

// Each surface sits behind its own unique_ptr, so a pointer from FindSurface or SurfaceFor stays
// good when the vector grows; erasing the window's entry or clearing the vector ends it.
struct Surfaces {
    std::vector<std::unique_ptr<Surface>> all;
    // Goes up in MarkChanged, ForgetWindow and ForgetSurfaces and is never set back, so
    // ComposeScreen can compare it with composedAt to tell whether its last result still stands.
    uint64_t changes = 0;
    // What the screen's composed pixels were made from.
    uint64_t composedAt = 0;
    bool composed = false;
    std::vector<ShownTopLevel> composedWindows;
};

Surfaces& TheSurfaces() {
    static Surfaces surfaces;
    return surfaces;
}

// Sticky: SurfaceFor and SurfaceCanBeMade set it when an allocation fails, and a later success
// leaves it set until ForgetMemoryFailure runs.
bool& MemoryFailed() {
    static bool failed = false;
    return failed;
}

// Copies the rows of box (screen coordinates) of surface, whose corner is at (x, y) on the
// screen, into the screen's composed pixels.
void CopyOnto(Screen& screen, const Surface* surface, const core::Box& box, int32_t x, int32_t y) {
    // Nothing is clipped here: box must already lie within both the screen and the surface's
    // rectangle on it, as the intersection in ComposeScreen ensures.
    const auto width = static_cast<size_t>(box.right - box.left);
    for (int32_t row = box.top; row < box.bottom; ++row) {
        const size_t at = static_cast<size_t>(row) * static_cast<size_t>(screen.width) + static_cast<size_t>(box.left);
        // For a window at x = -5 the visible box starts at column 0, so each row is read from the
        // surface's column 0 - (-5) = 5. A null surface has no pixels to index and is painted as
        // zeros.
        const size_t from = surface == nullptr ? 0
                                               : static_cast<size_t>(row - y) * static_cast<size_t>(surface->width) +
                                                     static_cast<size_t>(box.left - x);
        if (!screen.pixels32.empty()) {
            uint32_t* out = screen.pixels32.data() + at;
            if (surface == nullptr) std::fill_n(out, width, 0u);
            else std::copy_n(surface->pixels32.data() + from, width, out);
        } else {
            uint8_t* out = screen.pixels8.data() + at;
            if (surface == nullptr) std::fill_n(out, width, uint8_t{0});
            else std::copy_n(surface->pixels8.data() + from, width, out);
        }
    }
}

}  // namespace

// Brings an existing surface to the size asked for, which CopyOnto relies on when it indexes rows
// by surface->width. A window without a surface gets null rather than a new one, so composing
// allocates nothing for windows that have not drawn.
const Surface* ShownSurface(HWND window, int32_t width, int32_t height) {
    Surface* surface = FindSurface(window);
    if (surface == nullptr || (surface->width == width && surface->height == height)) return surface;
    return SurfaceFor(window, width, height);
}

// Clears the changed boxes but not the change count, so ComposeScreen still sees that something
// changed.
void TakeChanges() {
    for (auto& surface : TheSurfaces().all) surface->changed = {};
}

Surface* FindSurface(HWND window) {
    for (auto& surface : TheSurfaces().all) {
        if (surface->window == window) return surface.get();
    }
    return nullptr;
}

// Finds, makes or resizes the window's surface. Null means that the screen is not synced or that
// memory ran out, so callers must check. A resize replaces the pixel buffers, and pointers into
// the old ones are then dead.
Surface* SurfaceFor(HWND window, int32_t width, int32_t height) {
    EnsureScreen();
    const Screen& screen = ScreenAsQueued();
    if (!screen.synced) return nullptr;
    width = std::max(width, 0);
    height = std::max(height, 0);
    Surface* surface = FindSurface(window);
    if (surface != nullptr && surface->width == width && surface->height == height) return surface;
    // Queued drawing may point into the pixels about to move.
    DrawQueued();
    Surfaces& surfaces = TheSurfaces();
    if (surface == nullptr) {
        surfaces.all.push_back(std::make_unique<Surface>());
        surface = surfaces.all.back().get();
        surface->window = window;
    }
    const auto count = static_cast<size_t>(width) * static_cast<size_t>(height);
    const bool trueColour = screen.device == DeviceKind::TrueColour24;
    std::vector<uint8_t> pixels8;
    std::vector<uint32_t> pixels32;
    // Both new buffers are filled before the surface is touched, so a failure leaves its old
    // pixels and size intact. One of the two always stays empty, depending on the device's colour
    // depth.
    try {
        pixels8.assign(trueColour ? 0 : count, 0);
        pixels32.assign(trueColour ? count : 0, 0);
    } catch (const std::bad_alloc&) {
        // The window keeps the surface it had (or none, and shows black); its drawing fails.
        MemoryFailed() = true;
        // A record still at 0 by 0 without pixels, such as the one just added above, is removed,
        // so that FindSurface does not return a surface that was never given its pixels.
        if (surface->width == 0 && surface->height == 0 && surface->pixels8.empty() && surface->pixels32.empty()) {
            std::erase_if(surfaces.all, [surface](const auto& s) { return s.get() == surface; });
        }
        return nullptr;
    }
    // The top left corner survives a resize: going from 100x50 to 80x60 keeps 80 columns of 50
    // rows, and rows 50 to 59 stay zero. If the old pixels are of the other depth, neither loop
    // runs and the surface starts out zeroed.
    const int32_t keptWidth = std::min(width, surface->width), keptHeight = std::min(height, surface->height);
    for (int32_t y = 0; y < keptHeight && !surface->pixels8.empty() && !trueColour; ++y) {
        std::copy_n(surface->pixels8.data() + static_cast<size_t>(y) * static_cast<size_t>(surface->width), keptWidth,
                    pixels8.data() + static_cast<size_t>(y) * static_cast<size_t>(width));
    }
    for (int32_t y = 0; y < keptHeight && !surface->pixels32.empty() && trueColour; ++y) {
        std::copy_n(surface->pixels32.data() + static_cast<size_t>(y) * static_cast<size_t>(surface->width), keptWidth,
                    pixels32.data() + static_cast<size_t>(y) * static_cast<size_t>(width));
    }
    // Must come before the moves below, which free the old pixel buffers.
    DropLentFramebuffers();
    surface->pixels8 = std::move(pixels8);
    surface->pixels32 = std::move(pixels32);
    surface->width = width;
    surface->height = height;
    PlacesChanged();
    // Comes after the new width and height are stored, because MarkChanged clips the box to them.
    MarkChanged(*surface, {0, 0, width, height});
    ScreenAsQueued().dirty = true;
    return surface;
}

// Success reserves nothing, since the trial block is freed again, so SurfaceFor must still handle
// a failed allocation. Before the screen is synced the answer is true without a trial.
bool SurfaceCanBeMade(int32_t width, int32_t height) {
    EnsureScreen();
    const Screen& screen = ScreenAsQueued();
    if (!screen.synced) return true;
    const auto count = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
    // An 800x600 window needs 1,920,000 bytes in true colour and 480,000 otherwise. A size of zero
    // is tried as one byte, because malloc(0) may return null and would look like a failure.
    const size_t bytes = screen.device == DeviceKind::TrueColour24 ? count * sizeof(uint32_t) : count;
    // The pixels are allocated when the window first draws; a trial allocation now lets the
    // window fail to be made instead, which the program can tell its user. The empty asm that
    // sees the pointer keeps the compiler from eliding the unused allocation, as clang does.
    void* trial = std::malloc(bytes > 0 ? bytes : 1);
    asm volatile("" : : "r"(trial) : "memory");
    const bool allocated = trial != nullptr;
    std::free(trial);
    if (allocated) return true;
    MemoryFailed() = true;
    std::fprintf(stderr, "zarvo: not enough memory for a window of %dx%d pixels\n", static_cast<int>(width),
                 static_cast<int>(height));
    return false;
}

bool SurfaceMemoryFailed() { return MemoryFailed(); }

void ForgetMemoryFailure() { MemoryFailed() = false; }

const core::ResetStep kMemoryFailureReset(core::ResetLayer::Gdi, ForgetMemoryFailure);

// Grows the surface's changed box to take in the part of box inside the surface. The count goes up
// even when nothing of box is left after clipping.
void MarkChanged(Surface& surface, const core::Box& box) {
    surface.changed = core::Bounds(surface.changed, core::Intersection(box, {0, 0, surface.width, surface.height}));
    ++TheSurfaces().changes;
}

uint64_t SurfaceChanges() { return TheSurfaces().changes; }

void ForgetSurfaces() {
    // Every surface is about to go, so queued drawing is dropped instead of carried out, and this
    // happens while the pixels still exist.
    DiscardQueued();
    DropLentFramebuffers();
    Surfaces& surfaces = TheSurfaces();
    surfaces.all.clear();
    PlacesChanged();
    surfaces.composed = false;
    ++surfaces.changes;
}

void ForgetWindow(HWND window) {
    Surfaces& surfaces = TheSurfaces();
    auto it = std::find_if(surfaces.all.begin(), surfaces.all.end(),
                           [window](const auto& s) { return s->window == window; });
    if (it == surfaces.all.end()) return;
    // Other surfaces live on, so the queue is drawn here, not discarded, and before the erase
    // frees this window's pixels. A window without a surface returns above and leaves the queue
    // alone.
    DrawQueued();
    DropLentFramebuffers();
    surfaces.all.erase(it);
    PlacesChanged();
    ++surfaces.changes;
    ScreenAsQueued().dirty = true;
}

void ComposeScreen(Screen& screen) {
    Surfaces& surfaces = TheSurfaces();
    std::vector<ShownTopLevel> windows;
    TheWindowLayout().visibleTopLevels(windows);
    const auto count = static_cast<size_t>(screen.width) * static_cast<size_t>(screen.height);
    std::vector<uint8_t>& pixels8 = screen.pixels8;
    std::vector<uint32_t>& pixels32 = screen.pixels32;
    const bool trueColour = screen.device == DeviceKind::TrueColour24;
    // A buffer of the wrong size is remade zeroed, and composed is cleared because the earlier
    // picture is gone even if no window changed.
    if ((trueColour ? pixels32.size() : pixels8.size()) != count) {
        if (trueColour) pixels32.assign(count, 0);
        else pixels8.assign(count, 0);
        surfaces.composed = false;
    }
    // The window list is compared as well as the count, since the list can differ without any
    // surface being marked changed.
    if (surfaces.composed && surfaces.composedAt == surfaces.changes && windows == surfaces.composedWindows) return;
    const core::Box whole{0, 0, screen.width, screen.height};
    // Bottom to top, each window over what lies below it.
    CopyOnto(screen, ShownSurface(GetDesktopWindow(), screen.width, screen.height), whole, 0, 0);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        const Surface* surface = ShownSurface(it->window, it->rect.right - it->rect.left,
                                              it->rect.bottom - it->rect.top);
        const core::Box shown = core::Intersection(it->rect, whole);
        if (shown.Empty()) continue;
        CopyOnto(screen, surface, shown, it->rect.left, it->rect.top);
    }
    surfaces.composed = true;
    // Read after the loop, because ShownSurface may resize a surface and so raise the count; an
    // earlier value would make the next call compose again for nothing.
    surfaces.composedAt = surfaces.changes;
    surfaces.composedWindows = std::move(windows);
}

}  // namespace zarvo::gdi
