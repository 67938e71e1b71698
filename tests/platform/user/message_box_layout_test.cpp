// The message box's layout, over measured sizes: what it must keep whatever the text and screen.
#include <gtest/gtest.h>

#include <vector>

#include "user/dialog/message_box_layout.h"

namespace user_test {
namespace {

using zarvo::user::DialogUnitsRect;
using zarvo::user::LayOutMessageBox;
using zarvo::user::MaxTextWidth;
using zarvo::user::MessageBoxMetrics;
using zarvo::user::UnitsToPixelsX;
using zarvo::user::UnitsToPixelsY;

// Edges that only touch do not overlap: a part from 0 to 10 and one that starts at 10 fail the
// test 10 < 10. The comparisons are strict for that reason.
bool Overlap(const DialogUnitsRect& a, const DialogUnitsRect& b) {
    return a.x < b.x + b.cx && b.x < a.x + a.cx && a.y < b.y + b.cy && b.y < a.y + a.cy;
}

// The far edges may coincide with the box's own, so a part that fills the box exactly is still
// inside.
bool Inside(const DialogUnitsRect& r, int32_t width, int32_t height) {
    return r.x >= 0 && r.y >= 0 && r.x + r.cx <= width && r.y + r.cy <= height;
}

// The text and label sizes are in pixels, as if measured with a font, while the layout answers in
// dialog units; the checks convert before they compare the two.
struct Case {
    const char* what;
    MessageBoxMetrics metrics;
    bool icon;
    int32_t textWidth;  // -1: as wide as the screen allows
    int32_t textHeight;
    std::vector<int32_t> labels;
};

TEST(MessageBoxLayout, ThePartsNeverOverlapAndTheBoxFitsTheScreen) {
    const MessageBoxMetrics vga = {6, 13, 640, 480, 8, 27};
    const MessageBoxMetrics small = {6, 13, 160, 120, 8, 27};
    const MessageBoxMetrics big = {7, 16, 3840, 2160, 8, 27};
    const Case cases[] = {
        {"OK, no icon, short text", vga, false, 30, 13, {12}},
        {"OK with icon, one line", vga, true, 120, 13, {12}},
        {"Yes No Cancel, icon, wrapped", vga, true, -1, 65, {18, 14, 34}},
        {"Abort Retry Ignore, long labels", vga, false, 20, 13, {90, 90, 90}},
        {"Retry Cancel on a small screen", small, true, -1, 52, {28, 34}},
        {"text far taller than the screen", vga, true, -1, 13 * 200, {12}},
        {"tall text on a small screen", small, false, -1, 13 * 40, {12, 34}},
        {"4K screen, wide text", big, true, -1, 32, {12, 34}},
        {"empty text", vga, false, 0, 13, {12, 34}},
    };
    for (const Case& c : cases) {
        const MessageBoxMetrics& m = c.metrics;
        // The widest text depends on the screen and the icon, so -1 is resolved here, for the
        // metrics of the case at hand.
        const int32_t textWidth = c.textWidth < 0 ? MaxTextWidth(m, c.icon) : c.textWidth;
        const auto box = LayOutMessageBox(m, c.icon, textWidth, c.textHeight, 13, c.labels);
        SCOPED_TRACE(c.what);
        // This has to stop the test: front() and back() below need at least one button, and
        // labels[i] is read by the button's index.
        ASSERT_EQ(box.buttons.size(), c.labels.size());
        EXPECT_EQ(box.hasIcon, c.icon);

        // One row of buttons of one size, centred, below everything else.
        const DialogUnitsRect& first = box.buttons.front();
        const DialogUnitsRect& last = box.buttons.back();
        // Compares the margin left of the first button with the one right of the last. An odd
        // remainder cannot be halved, so they may differ by one unit.
        EXPECT_LE(std::abs(first.x - (box.width - (last.x + last.cx))), 1);
        for (size_t i = 0; i < box.buttons.size(); ++i) {
            const DialogUnitsRect& b = box.buttons[i];
            EXPECT_TRUE(Inside(b, box.width, box.height)) << i;
            EXPECT_EQ(b.y, first.y);
            EXPECT_EQ(b.cx, first.cx);
            EXPECT_EQ(b.cy, first.cy);
            // Checked in pixels after conversion, so that rounding to dialog units cannot cut into
            // a label: one of 14 pixels needs a button of at least 16.
            EXPECT_GE(UnitsToPixelsX(b.cx, m.baseX), c.labels[i] + 2) << "the label fits its button";
            if (i > 0) {
                // The strict comparison asks for a real gap, and also proves that the buttons run
                // from left to right in the order of their labels.
                EXPECT_GT(b.x, box.buttons[i - 1].x + box.buttons[i - 1].cx) << "a gap between buttons";
            }
            EXPECT_FALSE(Overlap(b, box.text));
            if (c.icon) {
                EXPECT_FALSE(Overlap(b, box.icon));
            }
        }
        EXPECT_GE(first.y, box.text.y + box.text.cy);

        // The text where it was measured; the icon at the left, beside it.
        EXPECT_TRUE(Inside(box.text, box.width, box.height));
        // A text control even slightly narrower than the measured width could wrap the text once
        // more and need a line that has no room.
        EXPECT_GE(UnitsToPixelsX(box.text.cx, m.baseX), textWidth);
        if (c.icon) {
            EXPECT_TRUE(Inside(box.icon, box.width, box.height));
            EXPECT_FALSE(Overlap(box.icon, box.text));
            EXPECT_LT(box.icon.x, box.text.x);
            EXPECT_GE(UnitsToPixelsX(box.icon.cx, m.baseX), 32);
            EXPECT_GE(UnitsToPixelsY(box.icon.cy, m.baseY), 32);
        }

        // Frame and all, the box fits the screen; a text too tall for it keeps whole lines.
        EXPECT_LE(UnitsToPixelsX(box.width, m.baseX) + m.frameWidth, m.screenWidth);
        EXPECT_LE(UnitsToPixelsY(box.height, m.baseY) + m.frameHeight, m.screenHeight);
        const int32_t shownText = UnitsToPixelsY(box.text.cy, m.baseY);
        // The 200 lines of 13 pixels are 2600 pixels on a screen of 480, so that text must be cut,
        // yet at least one line stays. A text that is not cut needs its full height.
        if (shownText < c.textHeight) {
            EXPECT_GE(shownText, 13);
        } else {
            EXPECT_GE(shownText, c.textHeight);
        }
    }
}

TEST(MessageBoxLayout, TextWrapsToFiveEighthsOfTheScreenOrWhatANarrowScreenLeaves) {
    EXPECT_EQ(MaxTextWidth({6, 13, 640, 480, 8, 27}, false), 400);
    EXPECT_EQ(MaxTextWidth({6, 13, 3840, 2160, 8, 27}, true), 2400);
    // Five eighths of 100 is 62 in whole pixels, but the icon beside the text leaves less than
    // that; the result must still be a usable width of at least 1.
    const int32_t narrow = MaxTextWidth({6, 13, 100, 100, 8, 27}, true);
    EXPECT_LT(narrow, 100 * 5 / 8);
    EXPECT_GE(narrow, 1);
    EXPECT_EQ(MaxTextWidth({6, 13, 10, 10, 8, 27}, true), 1) << "a screen too small for any box";
}

TEST(MessageBoxLayout, ANarrowTextIsCentredOverAWiderRowOfButtons) {
    // The text is 6 pixels wide and the widest of the three labels alone is 34, so the buttons
    // decide the box's width and the text has space to be centred in.
    const auto box = LayOutMessageBox({6, 13, 640, 480, 8, 27}, false, 6, 13, 13, std::vector<int32_t>{18, 14, 34});
    const int32_t left = box.text.x;
    const int32_t right = box.width - (box.text.x + box.text.cx);
    EXPECT_LE(std::abs(left - right), 1);
}

}  // namespace
}  // namespace user_test
