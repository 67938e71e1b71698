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

// --- Fonts and text ---------------------------------------------------------------------------
//
// Fonts are drawn from free scalable faces, rasterised without grey levels so that text is crisp
// on the palette device and the same on every host. The face names programs ask for map to the
// face that serves them: "MS Sans Serif", "Helv", "System", "Arial" and an empty name to a sans
// face; "Courier", "Courier New", "Terminal" and "Fixedsys" to a fixed-pitch one; "Tms Rmn",
// "Times New Roman" and "MS Serif" to a serif one; other names by the family in lfPitchAndFamily.
// A negative lfHeight asks for that character height in pixels, a positive one for that cell
// height, 0 for the 8-point size (character height 11). lfWidth, lfEscapement and lfOrientation
// are not used. Text is drawn in the DC's text colour from its left top cell corner; an OPAQUE
// background mode fills each character cell with the background colour first.

constexpr int16_t ANSI_VAR_FONT = 12;
constexpr int16_t SYSTEM_FONT = 13;
constexpr int16_t DEVICE_DEFAULT_FONT = 14;

constexpr int16_t LF_FACESIZE = 32;

constexpr int16_t FW_DONTCARE = 0;
constexpr int16_t FW_NORMAL = 400;
constexpr int16_t FW_BOLD = 700;

constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;
// In TEXTMETRIC's tmPitchAndFamily this bit is set for a font of variable pitch.
constexpr BYTE TMPF_FIXED_PITCH = 0x01;

struct LOGFONT {
    int16_t lfHeight;
    int16_t lfWidth;
    int16_t lfEscapement;
    int16_t lfOrientation;
    int16_t lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
};
using LPLOGFONT = LOGFONT*;

struct TEXTMETRIC {
    int16_t tmHeight;
    int16_t tmAscent;
    int16_t tmDescent;
    int16_t tmInternalLeading;
    int16_t tmExternalLeading;
    int16_t tmAveCharWidth;
    int16_t tmMaxCharWidth;
    int16_t tmWeight;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
    int16_t tmOverhang;
    int16_t tmDigitizedAspectX;
    int16_t tmDigitizedAspectY;
};
using LPTEXTMETRIC = TEXTMETRIC*;

HFONT CreateFont(int16_t height, int16_t width, int16_t escapement, int16_t orientation, int16_t weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outputPrecision, BYTE clipPrecision, BYTE quality,
                 BYTE pitchAndFamily, LPCSTR faceName);
HFONT CreateFontIndirect(const LOGFONT* font);

constexpr int16_t TRANSPARENT = 1;
constexpr int16_t OPAQUE = 2;

// Each returns the previous value (CLR_INVALID, or 0 for the mode, when dc is not a DC).
constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF GetBkColor(HDC dc);
int16_t SetBkMode(HDC dc, int16_t mode);
int16_t GetBkMode(HDC dc);

// The width (low word) and height (high word) of count characters of text in the selected font.
DWORD GetTextExtent(HDC dc, LPCSTR text, int16_t count);
BOOL GetTextMetrics(HDC dc, LPTEXTMETRIC metrics);
// Copies the selected font's face name (the one it was asked for) into name; returns its length.
int16_t GetTextFace(HDC dc, int16_t size, LPSTR name);

// Draws count characters with the left top corner of the first cell at (x, y).
BOOL TextOut(HDC dc, int16_t x, int16_t y, LPCSTR text, int16_t count);

constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;
// TextOut with a rectangle: ETO_OPAQUE fills it with the background colour, ETO_CLIPPED keeps the
// text inside it. dx, when given, holds the distance from each character cell to the next.
BOOL ExtTextOut(HDC dc, int16_t x, int16_t y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                const int16_t* dx);

constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;
// Formats text inside rect: lines end at "\r\n" or "\n" (unless DT_SINGLELINE) and, with
// DT_WORDBREAK, before a word that would cross the right edge; DT_EXPANDTABS sets tab stops every
// eight average character widths; "&" underlines the character after it and "&&" draws one "&"
// (unless DT_NOPREFIX). DT_VCENTER and DT_BOTTOM apply to a single line. DT_CALCRECT draws
// nothing and sets rect's right (one line) or bottom (several) to what the text needs. Returns
// the height of the text; count -1 takes text up to its terminating zero.
int16_t DrawText(HDC dc, LPCSTR text, int16_t count, LPRECT rect, UINT format);

// Draws text grayed, for disabled controls: count characters of the string that data points to
// (count 0: up to its terminating zero), their pixels in the colour of brush (a solid gray when
// brush is NULL) and nothing else. An output procedure is not supported: with one it fails.
BOOL GrayString(HDC dc, HBRUSH brush, FARPROC outputProc, LPARAM data, int16_t count, int16_t x, int16_t y,
                int16_t width, int16_t height);
