// The Pattern saver: interference patterns made of two profiles, one value per column and one
// per row, each the average of several waves read from ActiveWave at random wavelengths. One of
// twenty formulas turns the two profiles (and, in some types, the wave itself) into a palette
// index for every pixel. A picture is drawn one row per step in three passes, 16 x 16 blocks,
// 8 x 8 blocks, then full resolution (2 x 2 blocks on a display with fewer than 8 bits per
// pixel), stays for the image duration while the cycler moves its colours, and is replaced.
//
// The shell's skeleton calls LoadSaverSettings, SaverStart, SaverStep and SaverStop. Everything
// they work on is program-wide and declared below, so that tests can set up a picture and watch
// it drawn.
#pragma once

#include <cstdint>

#include "common/cycler.h"
#include "common/settings.h"
#include "win/windows.h"
#include "zarvo/platform.h"

// --- Settings ("Screen Saver.Pattern") --------------------------------------------------------

// The client size the buffers were made for, and the first four settings as stored.
struct PatternConfig {
    UINT clientWidth;
    UINT clientHeight;
    UINT waves;  // "Waves": waves averaged per profile
    UINT rate;   // "Rate": the cycler steps every 101 - Rate milliseconds
    UINT type;   // "Type": pattern type 0..19; above 19 a type drawn for every picture
    UINT delay;  // "Delay": seconds a finished picture stays
};

extern PatternConfig patternConfig;
extern UINT storedTweak;  // "Tweak": seconds one set of colours lasts

// The five setup rows, the load and write orders and the caption "Pattern Setup".
extern const SaverSettingsTable kPatternSettings;
// The settings as command-line options (-KEY VALUE), for the program's resources.
extern const zarvo::ProgramOptions kPatternOptions;
// Template 2003, the setup dialog with this saver's rows and caption.
extern const zarvo::DialogTemplate kPatternSetupDialog;

// --- The picture ------------------------------------------------------------------------------

constexpr int16_t kMaxWaves = 31;               // entries of each divisor table
constexpr int16_t kPatternColours = 235;        // palette indices 0..234
constexpr UINT kPatternBitmapInfoBytes = 1064;  // a header with room for 256 four-byte entries

// A stored "Waves" as the wave count of a picture: 0 would divide the profiles by zero and more
// than 31 would read past the divisor tables, so the count is held to 1..31.
UINT PatternWaves(UINT stored);

struct PatternImage {
    UINT waveCount;           // 1..31 waves averaged per profile
    UINT patternType;         // 0..19
    int32_t stepInterval;     // ms handed to TickCycler, 101 - Rate
    int32_t imageDurationMs;  // how long a finished picture stays, 1000 x Delay
    int16_t columnOffset;     // 0..234, added to the column before the column waves are read
    int16_t rowOffset;        // 0..234, the same for the rows
    float columnFactor;       // 0.05..1.05, column scale of types 2, 5 and 17
    float rowFactor;          // 0.05..1.05, row scale of types 2, 5 and 17
    UINT bandModulus;         // 1..12000, 2048 more in a coarse picture: picks the mirror variant
    UINT xorDivisor;          // 1..12, divisor of the XOR term of types 2 and 5
    uint8_t shift;            // 6, or 6 or 7 in a coarse picture
};

struct PatternProgress {
    UINT row;                  // the row that the next step draws
    UINT blockSize;            // 16, 8, then 1 (or 2 on a display of fewer than 8 bits per pixel)
    DWORD nextImageTick;       // drawing does not begin before this tick count
    int16_t alternate;         // flipped once per pixel by types 10, 15..19; never reset
    int16_t buffersAllocated;  // the four buffers exist (and the cycler, when one could be had)
};

extern PatternImage patternImage;
extern PatternProgress patternProgress;
extern PaletteCycler* patternCycler;  // nullptr when none could be had: no colour cycling

// lastColumn = clientWidth - 1 and lastRow = clientHeight - 1 of the buffers' size (W and H).
extern int16_t lastColumn;
extern int16_t lastRow;

// The four buffers, zero-filled from the local heap once per run.
extern int16_t* ColumnProfile;    // clientWidth + 2 entries
extern int16_t* RowProfile;       // clientHeight + 2 entries
extern uint8_t* PatternScanline;  // clientWidth + 2 palette indices of the row being drawn
extern BYTE* PatternBitmapInfo;   // the one-row bitmap's header and its 235 palette indices

// Each divisor turns a position into an ActiveWave index for one wave: index = position / divisor.
extern float ColumnDivisors[kMaxWaves];
extern float RowDivisors[kMaxWaves];
// The row's wave samples Wy(k) of types 6, 7 and 8.
extern int16_t RowTerms[kMaxWaves];

// Creates the cycler and allocates the four buffers for clientWidth x clientHeight. On failure
// writes "Could not allocate buffers" to the debugging output, gives back whatever it did get
// (the cycler too) and returns 0; otherwise sets buffersAllocated and returns 1.
int16_t AllocatePatternBuffers();
// Frees whichever of the four buffers exist and clears buffersAllocated.
void FreePatternBuffers();

// Computes RowProfile for rows 0..clientHeight, then ColumnProfile for columns 0..clientWidth,
// from ActiveWave, the divisors, the offsets, the wave count and the pattern type; and, for the
// types that read the wave per pixel, each column's wave indices for the drawing.
void ComputePatternProfiles();

// Writes PatternScanline[x] for x = lastColumn - 1 down to 0: the palette index of pixel (x, y)
// by the picture's pattern type. Column lastColumn is never written.
void ComputePatternRow(UINT y);

// Per-column wave indices, trunc(x / ColumnDivisors[j]) mod 2048, which do not change while a
// picture is drawn; ComputePatternProfiles fills them for types 6, 7, 8 and 16.
constexpr int32_t kMaxColumns = 32768;
extern int16_t columnWaveStride;  // indices per column; 0 when the type needs none
extern uint16_t ColumnWaveIndex[kMaxWaves * kMaxColumns];
