// Surfaces: the pixels of each top-level window, and of the desktop.
//
// A top-level window owns a surface of its window rectangle's size; its device contexts and its
// children's draw into it (window_layout.h says where). The desktop's surface is the
// screen's size and lies under every window. All surfaces hold pixels of the one device and
// share the one system palette. The presenter composes them (or hands them to the host one by
// one); TheScreen() composes them for whoever reads the screen's pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "core/region.h"
#include "win/types.h"

namespace zarvo::gdi {

struct Surface {
    HWND window = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels8;    // palette and 16-colour devices: system indices
    std::vector<uint32_t> pixels32;  // true-colour device: 0x00RRGGBB
    core::Box changed;               // the bounds of what was drawn since the presenter took it
};

// The surface of window at width x height, made on first use and resized (keeping the pixels
// that still fit, the rest black) when the window's size changed. nullptr without a screen.
Surface* SurfaceFor(HWND window, int32_t width, int32_t height);
// The window's surface as it is; nullptr when it has none.
Surface* FindSurface(HWND window);
// The window's surface resized to width x height if its size differs; nullptr when the window
// was never drawn (it shows black).
const Surface* ShownSurface(HWND window, int32_t width, int32_t height);
// Notes that box (in the surface's coordinates) may have been drawn: the presenter writes it
// again, a reader's composition is made again.
void MarkChanged(Surface& surface, const core::Box& box);
// Forgets what was drawn in every surface: the presenter has shown it.
void TakeChanges();
// How many times any surface was drawn or dropped: a reader's copy is stale when it changed.
uint64_t SurfaceChanges();
// Frees every surface (the device or the screen changed, or the layer is reset).
void ForgetSurfaces();
// Forgets that a surface could not be allocated (the layer is reset).
void ForgetMemoryFailure();

}  // namespace zarvo::gdi
