// The palette cycler: fills 235 PC_RESERVED palette entries from ActiveWave, rotates them one
// entry per step and hands them to AnimatePalette, and regenerates its colours (a new wave, new
// channel frequencies and phases, one of five effects) when their period runs out.
//
// Calling order of a saver: CreatePaletteCycler; set regenerationPeriodMs and shifted (and
// keepWave); SetCyclerEffect; SetCyclerFrequencyRange and SetCyclerDecayRange; RegenerateCycler;
// TickCycler from every step; DestroyPaletteCycler at the end. A new picture repeats the
// configuration and RegenerateCycler on the same cycler. One program holds at most one cycler.
#pragma once

#include <cstdint>

#include "win/windows.h"

enum class CyclerEffect : int16_t { Bugify = 0, Striped = 1, Smooth = 2, Course = 3, Random = 4 };

constexpr int kCyclerEntries = 235;

struct PaletteCycler {
    HGLOBAL ownBlock;
    LOGPALETTE* paletteData;  // header, then kCyclerEntries entries
    HGLOBAL paletteBlock;
    int32_t redCounter;
    int32_t blueCounter;
    int32_t greenCounter;
    int32_t redMultiplier;
    int32_t greenMultiplier;
    int32_t blueMultiplier;
    int32_t redPhase;
    int32_t greenPhase;
    int32_t bluePhase;
    uint32_t regenerationPeriodMs;
    uint32_t nextRegenerationTick;
    uint32_t nextStepTick;
    float decayBase;
    float decaySpread;
    int16_t frequencyRange;
    int16_t stripeFrequency;
    int16_t keepWave;
    int16_t shifted;
    int16_t striped;
    int16_t bugify;
    int16_t spiky;
    int16_t paletteDevice;
    int16_t lowColour;
    int16_t rotateOnly;
    HDC hdc;
};

extern int16_t storedEffect;  // initially 4 (Random)
extern HPALETTE animatedPalette;
extern HPALETTE previousPalette;

// A new cycler with its palette selected into and realised on hdc; nullptr when its memory or
// its palette cannot be had (nothing is then held, and the saver draws without colour cycling).
// Every operation below accepts nullptr and then does nothing (and draws no random numbers).
PaletteCycler* CreatePaletteCycler(HDC hdc);
// effect 0..4, or -1 to keep storedEffect; draws the spike and effect flags.
void SetCyclerEffect(PaletteCycler* cycler, int16_t effect);
void SetCyclerFrequencyRange(PaletteCycler* cycler, int16_t range);
void SetCyclerDecayRange(PaletteCycler* cycler, float base, float spread);
void RegenerateCycler(PaletteCycler* cycler);
// Steps the cycler when the tick count is past nextStepTick; the next step is due intervalMs
// after this one.
void TickCycler(PaletteCycler* cycler, uint32_t intervalMs);
void AdvanceCycler(PaletteCycler* cycler);
void ComputeCyclerEntry(PaletteCycler* cycler, int16_t index);
void ComputeRedChannel(PaletteCycler* cycler, int16_t index);
void ComputeGreenChannel(PaletteCycler* cycler, int16_t index);
void ComputeBlueChannel(PaletteCycler* cycler, int16_t index);
void ApplyBugifyDecay(PaletteCycler* cycler);
// Puts the previous palette back, deletes the animated palette and frees both blocks; returns 1.
// animatedPalette and previousPalette are 0 afterwards.
int16_t DestroyPaletteCycler(PaletteCycler* cycler);
