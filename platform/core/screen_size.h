// The screen's size in the layer's 16-bit coordinates.
#pragma once

#include "host/host.h"

namespace zarvo::core {

// The host's screen size narrowed to what 16-bit coordinates hold (0 to 32767 each way): the
// size of the screen for every part of the layer. Without an installed host, 0 by 0.
host::Size ScreenSize();

}  // namespace zarvo::core
