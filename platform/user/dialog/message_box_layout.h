// Where the parts of a message box go: its icon, its text and its row of buttons, in dialog
// units of the box's font. Pure logic over measured sizes, so it is tested without pixels.
//
// The icon sits at the top left, the text beside it (centred on the icon's height when it is
// shorter), the buttons in one centred row below, all the same size; the icon and text are
// centred over a row of buttons that is wider than they are. The text was measured wrapped to
// MaxTextWidth, so the box fits the screen's width; a text too tall for the screen is cut to
// the lines that fit.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "win/types.h"

namespace zarvo::user {

struct MessageBoxMetrics {
    int32_t baseX = 6;  // the font's dialog base units, pixels
    int32_t baseY = 13;
    int32_t screenWidth = 640;  // pixels
    int32_t screenHeight = 480;
    int32_t frameWidth = 0;  // what the box's frame and caption add to its client area, pixels
    int32_t frameHeight = 0;
};

// A rectangle in dialog units.
struct DialogUnitsRect {
    int16_t x = 0;
    int16_t y = 0;
    int16_t cx = 0;
    int16_t cy = 0;
};

struct MessageBoxLayout {
    int16_t width = 0;  // the client area, dialog units
    int16_t height = 0;
    bool hasIcon = false;
    DialogUnitsRect icon;
    DialogUnitsRect text;
    std::vector<DialogUnitsRect> buttons;  // left to right
};

// The widest the text may be, in pixels, wrapped beside the icon (or not) in a box that fits
// the screen; at least 1.
int32_t MaxTextWidth(const MessageBoxMetrics& metrics, bool hasIcon);

// Lays out a box whose text measured textWidth x textHeight pixels (lineHeight one line's
// height), with buttons whose labels measured labelWidths pixels each.
MessageBoxLayout LayOutMessageBox(const MessageBoxMetrics& metrics, bool hasIcon, int32_t textWidth, int32_t textHeight,
                                  int32_t lineHeight, std::span<const int32_t> labelWidths);

// Pixels to dialog units, rounded up, so that the units hold at least those pixels.
int16_t PixelsToUnitsX(int32_t pixels, int32_t baseX);
int16_t PixelsToUnitsY(int32_t pixels, int32_t baseY);
// Dialog units to pixels, as MapDialogRect converts them.
int32_t UnitsToPixelsX(int32_t units, int32_t baseX);
int32_t UnitsToPixelsY(int32_t units, int32_t baseY);

}  // namespace zarvo::user
