// The frame counter that -fps asks for: the frames presented per second and the share of a
// processor core the program uses, in white on black in the bottom-left corner of the screen,
// measured and redrawn once a second. The presenter lays it over the composed windows as the
// topmost layer, so every presenter shows it and the saver's own pixels stay as they are elsewhere;
// its two colours are the static black and white, which palette animation never changes. Its font
// is loaded only when the counter is shown.
#pragma once

#include <cstdint>

#include "gdi/state.h"
#include "gdi/surface.h"

namespace zarvo::gdi {

// The counter's picture and where it lies on a screen of width x height, or nullptr when the
// counter is off (no -fps). Counts one presented frame; the picture changes (its surface's changed
// box is set) when a second has passed since the last measurement.
const Surface* CountFrame(DeviceKind device, int32_t width, int32_t height, core::Box& rect);
// True when the counter is on and its next measurement is due, so that a frame is presented even
// when nothing else changed.
bool FrameCounterDue();
// The presenter has shown the counter's picture as it stands.
void FrameCounterShown();
// Forgets the counter (the layer is reset).
void ResetFrameCounter();

}  // namespace zarvo::gdi
