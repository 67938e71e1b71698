// The Polygon saver: one filled polygon whose vertices bounce off the edges of the screen,
// drawn again at every step without erasing, in the next index of a sweep over the cycler's 235
// palette entries; optionally mirrored into the other three quadrants and outlined in black.
// A new polygon starts every 100 seconds.
//
// The shell's skeleton calls LoadSaverSettings, SaverStart, SaverStep and SaverStop; everything
// they work on is program-wide, as declared below, so that tests can set up a polygon and watch
// it move.
#pragma once

#include <cstdint>

#include "common/cycler.h"
#include "common/settings.h"
#include "win/windows.h"
#include "zarvo/platform.h"

// --- Settings ("Screen Saver.Polygon") --------------------------------------------------------

extern UINT storedVertices;  // "Vertices": number of vertices, taken modulo 100
extern UINT storedChange;    // "Change": colour smoothness, the cycler's frequency range
extern UINT storedSpeed;     // "Speed": pixels per step on each axis
extern UINT storedType;      // "Type": drawing mode, |Type| modulo 5
extern UINT storedTweak;     // "Tweak": seconds one set of colours lasts

// The five setup rows, the load and write orders and the caption "Polygon Setup".
extern const SaverSettingsTable kPolygonSettings;
// The settings as command-line options (-KEY VALUE), for the program's resources.
extern const zarvo::ProgramOptions kPolygonOptions;
// Template 2003, the setup dialog with this saver's rows and caption.
extern const zarvo::DialogTemplate kPolygonSetupDialog;

// --- The polygon ------------------------------------------------------------------------------

constexpr int16_t kMaxVertices = 100;
constexpr int16_t kLastColourIndex = kCyclerEntries - 1;  // the sweep turns at 234 and at 0
constexpr uint32_t kPolygonLifetimeMs = 100000;

struct VertexVelocity {
    int16_t dx;
    int16_t dy;
};

extern POINT vertexPoints[kMaxVertices];
extern VertexVelocity vertexVelocities[kMaxVertices];
extern int16_t vertexCount;           // 0..100 vertices in use
extern int16_t colourSmoothness;      // the cycler's frequency range for this polygon
extern int16_t vertexSpeed;           // pixels per step on each axis, 0..100
extern int16_t mirrored;              // draw the three mirror images too
extern int16_t bordered;              // outline in black rather than in the fill colour
extern int16_t colourIndex;           // palette index of the current step, 0..234
extern int16_t colourStep;            // +1 or -1
extern DWORD restartDeadline;         // after this tick count the next step starts a new polygon
extern DWORD stepInterval;            // milliseconds handed to TickCycler, 30..59
extern int16_t cyclerCreated;         // the cycler exists for this run (set by the first start)
extern PaletteCycler* polygonCycler;  // nullptr when it could not be had: no colour cycling

// Sets up a new polygon, its colour sweep and its palette (creating the cycler at the first start).
void StartPolygon();
// Draws the polygon and, when mirrored, its three mirror images with the selected pen and brush;
// the points end as they began.
void DrawPolygonSet();
// Moves every vertex one step; a vertex that would leave 0..width or 0..height stays for that
// step and turns round.
void MoveVertices();
