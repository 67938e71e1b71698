// GDI: device contexts, device capabilities, pens, brushes, palettes and drawing.
//
// The display is one of three emulated devices (chosen by the host): the palette device (8 bits
// per pixel, RC_PALETTE, 256-entry system palette with the 20 static colours at 0..9 and
// 246..255), a true-colour device (24 bits) and a 16-colour device (4 bits). On the palette
// device a logical palette's entries are realised into the free system entries 10..245 in order,
// so PALETTEINDEX(k) of a realised 235-entry palette draws system index 10 + k, and AnimatePalette
// on PC_RESERVED entries changes what the screen shows without a pixel being drawn.
#pragma once

#include "win/types.h"

// --- Device contexts --------------------------------------------------------------------------

// A device context of the window's client area (of the whole screen for GetDesktopWindow()),
// clipped to it; NULL for a window that does not exist.
HDC GetDC(HWND window);
// A device context of the whole window, frame included, with its origin at the window's
// top-left corner.
HDC GetWindowDC(HWND window);
int16_t ReleaseDC(HWND window, HDC dc);

constexpr int16_t HORZRES = 8;
constexpr int16_t VERTRES = 10;
constexpr int16_t BITSPIXEL = 12;
constexpr int16_t PLANES = 14;
constexpr int16_t NUMCOLORS = 24;
constexpr int16_t RASTERCAPS = 38;
constexpr int16_t SIZEPALETTE = 104;
constexpr int16_t NUMRESERVED = 106;
constexpr int16_t RC_PALETTE = 0x0100;
int16_t GetDeviceCaps(HDC dc, int16_t index);

// --- Colours, palettes ------------------------------------------------------------------------

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr COLORREF PALETTEINDEX(WORD index) { return 0x01000000u | index; }
constexpr COLORREF PALETTERGB(BYTE r, BYTE g, BYTE b) { return 0x02000000u | RGB(r, g, b); }
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

constexpr BYTE PC_RESERVED = 0x01;
constexpr BYTE PC_EXPLICIT = 0x02;
constexpr BYTE PC_NOCOLLAPSE = 0x04;

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};

struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];  // palNumEntries entries follow the header
};

HPALETTE CreatePalette(const LOGPALETTE* palette);
// Selects palette into dc and returns the palette selected before (the default palette at first).
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
// Maps the selected palette's entries into the system palette; returns how many entries changed.
UINT RealizePalette(HDC dc);
// Replaces entries start..start + count - 1 of palette; those that are PC_RESERVED and realised
// change the system palette at once.
void AnimatePalette(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* entries);
BOOL UnrealizeObject(HGDIOBJ object);

// --- Objects ----------------------------------------------------------------------------------

constexpr int16_t PS_SOLID = 0;
constexpr int16_t PS_NULL = 5;

constexpr int16_t WHITE_BRUSH = 0;
constexpr int16_t LTGRAY_BRUSH = 1;
constexpr int16_t GRAY_BRUSH = 2;
constexpr int16_t DKGRAY_BRUSH = 3;
constexpr int16_t BLACK_BRUSH = 4;
constexpr int16_t NULL_BRUSH = 5;
constexpr int16_t HOLLOW_BRUSH = NULL_BRUSH;
constexpr int16_t WHITE_PEN = 6;
constexpr int16_t BLACK_PEN = 7;
constexpr int16_t NULL_PEN = 8;
constexpr int16_t DEFAULT_PALETTE = 15;

// Widths 0 and 1 draw one-pixel lines; wider pens are geometric, round-ended and round-joined,
// centred on the line.
HPEN CreatePen(int16_t style, int16_t width, COLORREF colour);
HBRUSH CreateSolidBrush(COLORREF colour);
HGDIOBJ GetStockObject(int16_t index);
// Returns the object of the same kind that was selected before, NULL on failure.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Fails (FALSE) for stock objects, for objects still selected into a device context, and for
// handles that are not GDI objects.
BOOL DeleteObject(HGDIOBJ object);

// --- Drawing ----------------------------------------------------------------------------------

constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;
constexpr DWORD PATCOPY = 0x00F00021;

constexpr int16_t ALTERNATE = 1;
constexpr int16_t WINDING = 2;

// Returns the previous position, x in the low word and y in the high word.
DWORD MoveTo(HDC dc, int16_t x, int16_t y);
// One-pixel lines leave out their last point; wide lines are round-ended strokes.
BOOL LineTo(HDC dc, int16_t x, int16_t y);
// Fills with the selected brush (ALTERNATE by default) and outlines with the selected pen.
BOOL Polygon(HDC dc, const POINT* points, int16_t count);
int16_t SetPolyFillMode(HDC dc, int16_t mode);
BOOL PatBlt(HDC dc, int16_t x, int16_t y, int16_t width, int16_t height, DWORD rop);
// Right and bottom edges are excluded.
int16_t FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// Fills left..right - 1 by top..bottom - 1 with the selected brush and draws its outermost ring
// with the selected pen (a wider pen centred on that ring); the corners may come in any order.
BOOL Rectangle(HDC dc, int16_t left, int16_t top, int16_t right, int16_t bottom);
void SetRect(LPRECT rect, int16_t left, int16_t top, int16_t right, int16_t bottom);

constexpr DWORD BI_RGB = 0;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr UINT DIB_PAL_COLORS = 1;

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

// Copies scan lines startScan..startScan + scanLines - 1 of an 8-bit bottom-up DIB (bits holds
// just those lines) to dc. Returns the number of scan lines copied.
int16_t SetDIBitsToDevice(HDC dc, int16_t destX, int16_t destY, int16_t width, int16_t height, int16_t srcX,
                          int16_t srcY, UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info,
                          UINT colourUse);
