// What GDI asks of the windows above it: where a window's device context draws, which
// top-level windows the screen shows, and where they lie. USER answers through the functions it
// installs (user/program/wiring.cpp), so that GDI needs no header of USER; until then there
// are no windows: every question about one fails and the screen shows none.
#pragma once

#include <cstdint>
#include <vector>

#include "core/region.h"
#include "win/types.h"

namespace zarvo::gdi {

// Where a window's device context draws: into the surface of its top-level window (the
// desktop's for the desktop), which covers that window's whole window rectangle. All boxes are
// in the surface's coordinates.
struct DrawArea {
    HWND surface = 0;   // the top-level window or the desktop
    int32_t width = 0;  // the surface's size
    int32_t height = 0;
    int32_t originX = 0;  // the window's client origin
    int32_t originY = 0;
    core::Box clip;         // the client area within every ancestor's client area
    core::Region excluded;  // the visible siblings above the window and above each ancestor
};

// A visible top-level window and its window rectangle on the screen.
struct ShownTopLevel {
    HWND window;
    core::Box rect;
    bool operator==(const ShownTopLevel&) const = default;
};

struct WindowLayout {
    // With wholeWindow (a DC of GetWindowDC) the origin and clip are the window rectangle,
    // frame included, instead of the client area. False for a window that does not exist.
    bool (*drawArea)(HWND window, bool wholeWindow, DrawArea& area);
    // The window's client area in screen coordinates; false for a window that does not exist.
    bool (*clientRectOnScreen)(HWND window, RECT& rect);
    // The part of a top-level window that setup mode shows as a desktop window of its own;
    // false for a window that does not exist or is not top-level.
    bool (*setupModeRect)(HWND window, RECT& rect);
    // The visible top-level windows, top of the z-order first (the desktop not among them).
    void (*visibleTopLevels)(std::vector<ShownTopLevel>& windows);
};

// Installs the answers; every pointer must be set.
void SetWindowLayout(const WindowLayout& layout);
// What USER installed, or the stand-ins of no windows.
const WindowLayout& TheWindowLayout();

}  // namespace zarvo::gdi
