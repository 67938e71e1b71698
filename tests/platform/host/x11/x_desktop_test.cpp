// The desktop's density as its X resources give it, and the scale it asks for.
#include "host/x11/x_desktop.h"

#include <gtest/gtest.h>

namespace {

using zarvo::host::x11::DensityScale;
using zarvo::host::x11::XftDpi;

// Checks the two steps from the X resource string to a pixel scale: XftDpi extracts a whole dpi,
// or gives 0 where there is no usable value, and DensityScale turns a dpi into a factor from 1 to
// 4. The 0 of the first is a valid input of the second and means scale 1.
struct DpiCase {
    const char* name;
    const char* resources;
    int32_t dpi;
};

TEST(XDesktop, ReadsXftDpiFromTheResourceManagerString) {
    const DpiCase cases[] = {
        {"alone", "Xft.dpi:\t192\n", 192},
        {"among other resources", "Xcursor.size:\t24\nXft.dpi:\t144\nXft.antialias:\t1\n", 144},
        {"on the last line without its newline", "Xft.antialias:\t1\nXft.dpi: 96", 96},
        {"a fraction, rounded", "Xft.dpi:\t191.6\n", 192},
        {"missing", "Xft.antialias:\t1\n", 0},
        {"another resource's dpi", "Xfoo.dpi:\t192\n", 0},
        {"empty value", "Xft.dpi:\t\nXft.antialias:\t1\n", 0},
        {"not a number", "Xft.dpi:\tlarge\n", 0},
        {"trailing text", "Xft.dpi:\t192 dots\n", 0},
        {"zero", "Xft.dpi:\t0\n", 0},
        {"negative", "Xft.dpi:\t-96\n", 0},
        {"absurdly large", "Xft.dpi:\t1e300\n", 0},
        {"no resources at all", "", 0},
    };
    for (const DpiCase& c : cases) EXPECT_EQ(XftDpi(c.resources), c.dpi) << c.name;
    EXPECT_EQ(XftDpi(nullptr), 0);
}

TEST(XDesktop, ShowsEachPixelAsManyTimesOverAsTheDensityHoldsWhole96Dpi) {
    const struct {
        // Whole multiples of 96, rounded down and held within 1 to 4: 191 / 96 gives 1, 283 / 96
        // gives 2, and 1000 / 96 gives 10, cut to 4.
        int32_t dpi, scale;
    } cases[] = {{0, 1}, {96, 1}, {144, 1}, {191, 1}, {192, 2}, {283, 2}, {288, 3}, {384, 4}, {1000, 4}, {-5, 1}};
    for (const auto& c : cases) EXPECT_EQ(DensityScale(c.dpi), c.scale) << c.dpi << " dpi";
}

}  // namespace
