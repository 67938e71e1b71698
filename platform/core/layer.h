// The parts' internal interfaces together, for the layer's tests, the capture tool and the
// benchmarks, which may look into every part. No part of the layer includes it: each includes
// the headers of the parts it uses, and the build shows it only those (platform/README.md).
#pragma once

#include "core/screen_size.h"
#include "gdi/gdi.h"
#include "gdi/window_layout.h"
#include "kernel/kernel.h"
#include "user/dialog/dialog.h"
#include "user/loop/timers.h"
#include "user/program/reset.h"
#include "user/window/window.h"
