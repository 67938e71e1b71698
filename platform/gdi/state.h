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
#include "host/host.h"
#include "win/gdi.h"

namespace zarvo::gdi {

using zarvo::host::DeviceKind;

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
};

// The emulated display: one of the three devices, its framebuffer and its system palette.
struct Screen {
    DeviceKind device = DeviceKind::Palette8;
    int32_t width = 0;
    int32_t height = 0;
    host::Size hostSize{0, 0};  // as the host reported it, before clamping to 16-bit coordinates
    std::vector<uint8_t> pixels8;    // palette and 16-colour devices: system indices
    std::vector<uint32_t> pixels32;  // true-colour device: 0x00RRGGBB
    std::array<PALETTEENTRY, 256> system{};
    HPALETTE realised = 0;        // the palette whose entries occupy the free system entries
    uint16_t realisedCount = 0;   // how many free entries it occupies (from index 10)
    bool dirty = true;            // pixels or palette changed since the last presented frame
    bool synced = false;
};

// The screen with all queued drawing drawn on it.
Screen& TheScreen();
// The screen as it stands, queued drawing not drawn yet: for the calls that queue more of them and
// for those that touch no pixel.
Screen& ScreenAsQueued();
// Resizes the screen to the host's when the host's size or device differs (or nothing was read
// yet). Does nothing without an installed host.
void EnsureScreen();
// The system palette of a device with only its static colours (free entries black).
void ResetSystemPalette(Screen& screen);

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
