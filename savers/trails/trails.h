// The Cyclics saver: a ring of points travelling along nested sine and cosine curves around the
// centre of the screen, each leaving a trail of line segments in a colour that walks up and down
// the cycler's 235 palette entries. An invisible twin follows the same path a fixed number of
// steps behind and redraws it in black, so the trails have a finite length. Every picture lives
// for a random time; then the screen is cleared and a new one starts.
//
// The shell's skeleton calls LoadSaverSettings, SaverStart, SaverStep and SaverStop; everything
// they work on is program-wide, as declared below, so that tests can start a picture and watch
// it move.
#pragma once

#include <cstdint>

#include "common/cycler.h"
#include "common/settings.h"
#include "win/windows.h"
#include "zarvo/platform.h"

// --- Settings ("Screen Saver.Cyclic") ---------------------------------------------------------

// As stored; SaverStart takes them within the limits given.
extern UINT storedCyclics;     // "Cyclics": points per curve, 1..100
extern UINT storedSpasticity;  // "Spasticity": 51 - calmness, 0..50
extern UINT storedTailLength;  // "TailLength": eraser delay in thirds of a step count, 0..100
extern UINT storedPenWidth;    // "PenWidth": pen width in pixels, 0 (pulsing) up to 32767
extern UINT storedTweak;       // "Tweak": seconds one set of colours lasts

// The five setup rows, the load and write orders and the caption "Cyclic Setup".
extern const SaverSettingsTable kCyclicSettings;
// The settings as command-line options (-KEY VALUE), for the program's resources.
extern const zarvo::ProgramOptions kCyclicOptions;
// Template 2003, the setup dialog with this saver's rows and caption.
extern const zarvo::DialogTemplate kCyclicSetupDialog;

// --- The curves -------------------------------------------------------------------------------

constexpr int16_t kMaxCyclics = 100;                      // points a curve can hold
constexpr int16_t kLastColourIndex = kCyclerEntries - 1;  // the colour walk turns at 234 and at 0
constexpr int16_t kNeverErase = 300;                      // tailSteps from here on: no eraser
constexpr int16_t kPulseBaseWidth = 70;                   // the pulsing width swings over 70..140

struct CyclicPoint {
    int16_t x;
    int16_t y;
    int16_t previousX;  // before the last AdvanceCurve
    int16_t previousY;
    float phase;  // the point's position on the figure, in radians
};

struct CyclicCurve {
    float a;
    float b;
    float c;
    float d;  // sin(c), kept with the angles
    CyclicPoint points[kMaxCyclics];
};

extern CyclicCurve drawCurve;   // the visible figure
extern CyclicCurve eraseCurve;  // the same figure tailSteps + 1 steps later, drawn in black
extern int16_t pointCount;      // points in use in both curves
extern int16_t calmness;        // 51 - Spasticity: divides the angle speeds, scales the lifetime
extern int16_t tailSteps;       // steps between drawing a segment and erasing it
extern int16_t penWidth;        // width of both pens this step
extern int16_t pulseWidth;      // "PenWidth" is 0: the width pulses
extern float pulseAngle;
extern float pulseSpeed;
extern float speedA;  // angle increments per step
extern float speedB;
extern float speedC;
extern int16_t centreX;
extern int16_t centreY;
extern float radius;     // the amplitude of both axes: centreX
extern int16_t xFamily;  // curve family 1..8 of each coordinate
extern int16_t yFamily;
extern int16_t mirrorImages;   // every segment is drawn mirrored three more times
extern int16_t colourIndex;    // palette index of the trail, 0..234
extern int16_t colourStep;     // +1 or -1
extern int16_t eraseDelay;     // steps counted before the eraser starts
extern DWORD restartDeadline;  // after this tick count the picture ends
extern int16_t restartPending;
extern DWORD stepInterval;          // milliseconds handed to TickCycler, 30..49
extern PaletteCycler* saverCycler;  // nullptr when it could not be had: no colour cycling
extern int16_t cyclerCreated;       // the start of this run has made (or tried) the cycler

// Puts every point of the curve at the centre with its phase, and the angles at 0.
void ResetCurve(CyclicCurve& curve);
// Moves every point one step along its families' curves and advances the angles.
void AdvanceCurve(CyclicCurve& curve);
// Draws, with the selected pen, one segment per point from its position back to its previous
// one, and the three mirror images when mirrorImages is set.
void DrawCurve(const CyclicCurve& curve);
