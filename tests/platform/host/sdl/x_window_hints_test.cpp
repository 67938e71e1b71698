// The window manager's hints of a setup window: only the functions and decorations its style has.
#include <gtest/gtest.h>

#include "host/sdl/x_window_hints.h"

namespace {

using zarvo::host::FrameParts;
using zarvo::host::sdl::MotifHints;
using zarvo::host::sdl::MotifHintsOf;
namespace motif = zarvo::host::sdl::motif;

// Feeds four sets of frame parts, from none to all five, through MotifHintsOf and compares the
// whole MotifHints value, so a flag too many fails just as a missing one does.
TEST(MotifHints, OfferOnlyWhatTheStyleHas) {
    // Both bits are expected in every case, even for the bare popup, whose masks hold only move
    // and border.
    constexpr uint32_t kGiven = motif::kFunctionsGiven | motif::kDecorationsGiven;
    struct Case {
        const char* name;
        FrameParts parts;
        uint32_t functions;
        uint32_t decorations;
    };
    const Case cases[] = {
        {"a bare popup", {}, motif::kMove, motif::kBorder},
        {"a dialog",
         {.caption = true, .systemMenu = true},
         motif::kMove | motif::kClose,
         motif::kBorder | motif::kTitle | motif::kMenu},
        {"a caption without a system menu", {.caption = true}, motif::kMove, motif::kBorder | motif::kTitle},
        {"a main window",
         {.caption = true, .systemMenu = true, .minimize = true, .maximize = true, .sizing = true},
         motif::kMove | motif::kClose | motif::kMinimize | motif::kMaximize | motif::kResize,
         motif::kBorder | motif::kTitle | motif::kMenu | motif::kMinimizeButton | motif::kMaximizeButton |
             motif::kResizeHandles},
    };
    for (const Case& c : cases) {
        // The two closing zeros require the remaining fields to stay 0 whatever the parts are. The
        // case's name is printed on failure, since the loop shares one line.
        EXPECT_EQ(MotifHintsOf(c.parts), (MotifHints{kGiven, c.functions, c.decorations, 0, 0})) << c.name;
    }
}

}  // namespace
