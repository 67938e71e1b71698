// The GDI part's program-wide state: the emulated screen (framebuffer and system palette), the
// objects behind the pen, brush, palette and device-context handles, and the stock objects.
//
// Every object lives in the one handle table (zarvo::core::Handles()); the lookups below return
// nullptr for a handle that is stale or of another kind, so every call can fail cleanly.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/handles.h"
#include "core/region.h"
#include "host/host.h"
#include "win/gdi.h"

namespace zarvo::gdi {

using zarvo::host::DeviceKind;

struct Surface;

// Counts the changes that move where device contexts draw (windows created, moved, shown,
// hidden or destroyed, surfaces made or resized); never 0, so a DC placed at 0 is never placed.
uint64_t PlacesGeneration();
void PlacesChanged();

struct PenObject {
    int16_t style = PS_SOLID;
    uint16_t width = 0;  // 0 and 1 draw one-pixel lines
    COLORREF colour = 0;
    bool stock = false;
    uint32_t selections = 0;  // how many device contexts have it selected
};

struct BrushObject {
    bool hollow = false;
    COLORREF colour = 0;
    bool stock = false;
    uint32_t selections = 0;
};

struct PaletteObject {
    std::vector<PALETTEENTRY> entries;
    // Logical entry k -> system index, set when the palette is realised on the palette device;
    // empty until then.
    std::vector<uint8_t> mapping;
    bool stock = false;
    uint32_t selections = 0;
};

struct DcObject {
    HWND window = 0;
    bool wholeWindow = false;  // GetWindowDC: the window rectangle, frame included
    HPEN pen = 0;
    HBRUSH brush = 0;
    HPALETTE palette = 0;
    int16_t x = 0;  // current position, logical coordinates
    int16_t y = 0;
    int16_t fillMode = ALTERNATE;
    HFONT font = 0;  // 0: the system font
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF bkColour = RGB(255, 255, 255);
    int16_t bkMode = OPAQUE;
    // A DC of BeginPaint draws only in the update region it was given: its boxes, in client
    // coordinates.
    bool paintClipped = false;
    core::Region paintClip;
    // Where it draws, as worked out at PlacesGeneration() placedAt: its window's surface, the
    // client origin there, the bounds of the visible clip, and its rectangles when they are more
    // than one.
    struct Place {
        Surface* surface = nullptr;
        int32_t originX = 0;
        int32_t originY = 0;
        core::Box clip;
    };
    Place place;
    uint64_t placedAt = 0;
    core::Region pieces;
};

// The emulated display: one of the three devices, its system palette, and its pixels as the
// composition of the windows' surfaces (see surface.h).
struct Screen {
    DeviceKind device = DeviceKind::Palette8;
    int32_t width = 0;
    int32_t height = 0;
    host::Size hostSize{0, 0};  // as the host reported it, before clamping to 16-bit coordinates
    // The composed picture (TheScreen() makes it): system indices on the palette and 16-colour
    // devices, 0x00RRGGBB on the true-colour device.
    std::vector<uint8_t> pixels8;
    std::vector<uint32_t> pixels32;
    std::array<PALETTEENTRY, 256> system{};
    HPALETTE realised = 0;       // the palette whose entries occupy the free system entries
    uint16_t realisedCount = 0;  // how many free entries it occupies (from index 10)
    bool dirty = true;           // pixels, windows or palette changed since the last presented frame
    bool synced = false;
};

// The screen as it shows: all queued drawing drawn, the visible windows' surfaces composed over
// the desktop's in its pixels. For readers of the screen's pixels; drawing goes to surfaces.
Screen& TheScreen();
// Composes the surfaces into the screen's pixels when any changed since the last time.
void ComposeScreen(Screen& screen);
// The screen as it stands, queued drawing not drawn yet: for the calls that queue more of them and
// for those that touch no pixel.
Screen& ScreenAsQueued();
// Resizes the screen to the host's when the host's size or device differs (or nothing was read
// yet). Does nothing without an installed host.
void EnsureScreen();
// The system palette of a device with only its static colours (free entries black).
void ResetSystemPalette(Screen& screen);
// Destroys the framebuffers the current host holds for the presenter (forgets those of a host
// that is gone): the screen's size or device changed, or the layer is reset.
void ForgetFramebuffers();
// Destroys the framebuffers that show a surface's own pixels (lent to the host): the pixels of a
// surface are about to move or go.
void DropLentFramebuffers();

PenObject* FindPen(HPEN pen);
BrushObject* FindBrush(HBRUSH brush);
PaletteObject* FindPalette(HPALETTE palette);
DcObject* FindDc(HDC dc);

// Handles of created objects; new objects get registered here, deleted ones removed.
HPEN AddPen(const PenObject& pen);
HBRUSH AddBrush(const BrushObject& brush);
HPALETTE AddPalette(PaletteObject&& palette);
HDC AddDc(const DcObject& dc);
void RemovePen(HPEN pen);
void RemoveBrush(HBRUSH brush);
void RemovePalette(HPALETTE palette);
void RemoveDc(HDC dc);

// The stock object of GetStockObject's index (created on first use), 0 for an unknown index.
HGDIOBJ StockObject(int16_t index);
HPALETTE DefaultPalette();

// Frees every object and stock object and returns the screen to the static colours.
void ResetObjects();

}  // namespace zarvo::gdi
