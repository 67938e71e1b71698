// The Plasma saver: a fractal field of palette indices made by recursive midpoint displacement
// over the whole client area, computed a bounded slice per step and shown as an 8-bit bottom-up
// DIB whose pixels name entries of the animated palette, so the picture changes colour while the
// cycler runs without being redrawn.
//
// The program-wide state below is the saver's: its settings words, the image and its bitmap
// header, the stack of regions still to subdivide, and the pacing of the pictures. The shell
// calls SaverStart (StartPlasmaImage), SaverStep and SaverStop; SaverStep starts every later
// picture itself.
#pragma once

#include <cstdint>

#include "common/cycler.h"
#include "common/settings.h"
#include "win/windows.h"
#include "zarvo/platform.h"

// --- Settings ---------------------------------------------------------------------------------

extern UINT roughness;        // "Roughness": displacement amplitude, 100 draws one per picture
extern UINT imageDuration;    // "ImageDuration": seconds before a shown picture is replaced
extern UINT paletteDuration;  // "Duration": seconds one set of colours lasts
extern UINT animationSpeed;   // "Speed": milliseconds between two palette steps
extern UINT updateFrequency;  // the "Update Frequency" row: shown, neither stored nor used
extern const SaverSettingsTable plasmaSettings;
// The settings as command-line options (-KEY VALUE), for the program's resources.
extern const zarvo::ProgramOptions kPlasmaOptions;
// Template 2003, the setup dialog with this saver's rows and caption.
extern const zarvo::DialogTemplate kPlasmaSetupDialog;

// --- The image --------------------------------------------------------------------------------

// The pixel buffer holds points (x, y) for 0 <= x <= width and 0 <= y <= height at offset
// y * stride + x, row 0 at the bottom of the screen. Column x = width is one past the visible
// width: for a width that is a multiple of 4 it is column 0 of the next row, else row padding.
// A byte is a palette index 0..234, and 0 also means "not computed yet".
struct PlasmaImage {
    int16_t width;  // the client size the buffers were made for
    int16_t height;
    uint32_t stride;  // bytes per row: the width rounded up to a multiple of 4
    HGLOBAL pixelBlock;
    BYTE* pixels;  // locked from allocation until SaverStop
    HLOCAL headerBlock;
    BITMAPINFO* header;  // BITMAPINFOHEADER, then 235 16-bit palette indices
};

extern PlasmaImage plasmaImage;
extern int16_t buffersAllocated;

inline BYTE& PlasmaPoint(int16_t x, int16_t y) {
    return plasmaImage.pixels[static_cast<uint32_t>(y) * plasmaImage.stride + static_cast<uint32_t>(x)];
}

// Allocates the pixel buffer (stride x (height + 3) bytes of movable, zero-filled global memory,
// locked) and the bitmap header for clientWidth x clientHeight. On failure writes "Could not
// allocate buffers" to the debugging output, frees whatever it did get and returns 0.
int16_t AllocatePlasmaBuffers();
// Unlocks and frees both buffers, if there are any, and clears buffersAllocated.
void FreePlasmaBuffers();

// --- Subdivision ------------------------------------------------------------------------------

// Four corners of a rectangle of points, x0 <= x1 and y0 <= y1; neighbours share their edges.
struct Region {
    int16_t x0;
    int16_t y0;
    int16_t x1;
    int16_t y1;
};

// Depth-first subdivision grows the stack by 3 per halving of the area: 16-bit coordinates
// (15 halvings at most) need at most 46 entries.
constexpr int16_t kRegionStackSize = 49;

struct RegionStack {
    Region regions[kRegionStackSize];
    int16_t count;
};

extern RegionStack regionStack;

void PushRegion(int16_t x0, int16_t y0, int16_t x1, int16_t y1);
// The top region; the stack must not be empty.
Region PopRegion();

// Displaces the midpoints of the four edges, sets the centre to the average of the corners and
// pushes the four quadrants, the upper left one on the screen last.
void SubdivideRegion(int16_t x0, int16_t y0, int16_t x1, int16_t y1);
// Computes point (xm, ym) between (xa, ya) and (xb, yb) from their average and one random draw
// scaled by their distance and roughnessFactor; a point that holds a value already keeps it and
// draws nothing.
void DisplaceMidpoint(int16_t xa, int16_t ya, int16_t xm, int16_t ym, int16_t xb, int16_t yb);

// --- Pictures ---------------------------------------------------------------------------------

extern PaletteCycler* plasmaCycler;  // nullptr until the first start, or when none could be had
extern float roughnessFactor;
extern int32_t imageDurationMs;
extern uint32_t stepInterval;     // handed to TickCycler at every step
extern uint32_t nextPartialShow;  // when the first picture is shown again while it grows
extern uint32_t imageDeadline;    // after this tick a complete picture is shown
extern int16_t firstImageDone;
extern int16_t imageExpired;  // a complete picture was shown after its deadline

// Regions taken off the stack per step.
constexpr int16_t kRegionsPerStep = 512;
// How often the first picture is shown while it grows.
constexpr uint32_t kPartialShowIntervalMs = 2000;

// Configures the cycler for a new picture, pushes the whole area, clears (or first allocates) the
// buffers and seeds the four corners. 0 when the buffers cannot be had: nothing is then seeded
// and the steps leave the screen black.
int16_t StartPlasmaImage();
// Copies the whole picture to saverDC.
void ShowPlasmaImage();
