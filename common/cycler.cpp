// The palette cycler.
//
// Floating point: a value that is a 32-bit float (decayBase, decaySpread, the stripe factor,
// the Bugify level and factor) is held as a float. A value "rounded to a 32-bit float" is
// computed in double and rounded once at the end: the stripe factor s * (1.0 / 32766) and the
// decay factor rand() * (1.0 / 32767) * decaySpread + decayBase. A colour byte scaled by a
// float is the exact product (formed in double, where a byte times a float is exact) truncated
// toward zero; the next Bugify level is the product of two floats rounded to float.
#include "common/cycler.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#include "common/waves.h"
#include "shell/shell.h"

int16_t storedEffect = 4;
HPALETTE animatedPalette = 0;
HPALETTE previousPalette = 0;

namespace {

// Entry 0 as it was before a step's move, put back at 234 by a pure rotation.
PALETTEENTRY savedEntry;

constexpr DWORD kPaletteBytes = offsetof(LOGPALETTE, palPalEntry) + kCyclerEntries * sizeof(PALETTEENTRY);

PALETTEENTRY* Entries(PaletteCycler* cycler) {
    return reinterpret_cast<PALETTEENTRY*>(reinterpret_cast<BYTE*>(cycler->paletteData) +
                                           offsetof(LOGPALETTE, palPalEntry));
}

// The wave index of a channel's next sample. The product is formed modulo 2^32, so a counter
// that has grown very large wraps instead of overflowing, and the index stays within the table.
int16_t WaveIndex(int32_t counter, int32_t multiplier, int32_t phase) {
    const uint32_t position = static_cast<uint32_t>(counter) * static_cast<uint32_t>(multiplier) +
                              static_cast<uint32_t>(phase);
    return static_cast<int16_t>(position & (kWaveLength - 1));
}

// One channel byte of the counter's next sample: the wave's magnitude as a colour byte, dimmed
// by the stripe wave when Striped is on.
BYTE ChannelSample(const PaletteCycler* cycler, int32_t counter, int32_t multiplier, int32_t phase) {
    int32_t byte = std::abs(static_cast<int32_t>(ActiveWave[WaveIndex(counter, multiplier, phase)])) >> 6;
    if (cycler->striped != 0) {
        const int32_t s = std::abs(static_cast<int32_t>(SineTable[WaveIndex(counter, cycler->stripeFrequency, 0)]));
        const float f = static_cast<float>(s * (1.0 / 32766.0));
        byte = static_cast<int32_t>(byte * static_cast<double>(f));
    }
    return static_cast<BYTE>(byte);
}

void FreeBlock(HGLOBAL block) {
    GlobalUnlock(block);
    GlobalFree(block);
}

}  // namespace

PaletteCycler* CreatePaletteCycler(HDC hdc) {
    const HGLOBAL ownBlock = GlobalAlloc(GHND, sizeof(PaletteCycler));
    if (ownBlock == 0) return nullptr;
    void* ownMemory = GlobalLock(ownBlock);
    if (ownMemory == nullptr) {
        GlobalFree(ownBlock);
        return nullptr;
    }
    const HGLOBAL paletteBlock = GlobalAlloc(GHND, kPaletteBytes);
    LOGPALETTE* paletteData = paletteBlock != 0 ? static_cast<LOGPALETTE*>(GlobalLock(paletteBlock)) : nullptr;
    if (paletteData == nullptr) {
        if (paletteBlock != 0) GlobalFree(paletteBlock);
        FreeBlock(ownBlock);
        return nullptr;
    }

    // The block is zero-initialised: every field not set below starts at 0.
    PaletteCycler* cycler = new (ownMemory) PaletteCycler{};
    cycler->ownBlock = ownBlock;
    cycler->paletteData = paletteData;
    cycler->paletteBlock = paletteBlock;
    PALETTEENTRY* entries = Entries(cycler);
    for (int16_t i = 0; i < kCyclerEntries; ++i) entries[i] = {0, 0, 0, PC_RESERVED};
    paletteData->palNumEntries = kCyclerEntries;
    paletteData->palVersion = 0x300;

    cycler->paletteDevice = 1;
    cycler->lowColour = GetDeviceCaps(hdc, BITSPIXEL) < 8 ? 1 : 0;
    cycler->hdc = hdc;
    cycler->regenerationPeriodMs = 15000;
    cycler->keepWave = 0;
    cycler->shifted = 1;
    cycler->decayBase = 0.5f;
    cycler->decaySpread = 0.4f;

    animatedPalette = CreatePalette(paletteData);
    if (animatedPalette == 0) {
        FreeBlock(paletteBlock);
        FreeBlock(ownBlock);
        return nullptr;
    }
    previousPalette = SelectPalette(hdc, animatedPalette, FALSE);
    RealizePalette(hdc);
    return cycler;
}

void SetCyclerEffect(PaletteCycler* cycler, int16_t effect) {
    if (cycler == nullptr) return;
    if (effect != -1) storedEffect = effect;
    cycler->bugify = 0;
    cycler->striped = 0;
    cycler->spiky = static_cast<int16_t>(rand() % 2);
    switch (storedEffect) {
        case static_cast<int16_t>(CyclerEffect::Bugify): cycler->bugify = 1; break;
        case static_cast<int16_t>(CyclerEffect::Striped): cycler->striped = 1; break;
        case static_cast<int16_t>(CyclerEffect::Smooth): cycler->spiky = 0; break;
        case static_cast<int16_t>(CyclerEffect::Course): cycler->spiky = 1; break;
        default:
            // Random, and every value outside 0..4: Bugify one time in six, else Striped one in six.
            if (rand() % 6 == 1) cycler->bugify = 1;
            if (cycler->bugify == 0 && rand() % 6 == 1) cycler->striped = 1;
            break;
    }
}

void SetCyclerFrequencyRange(PaletteCycler* cycler, int16_t range) {
    if (cycler == nullptr) return;
    cycler->frequencyRange = range;
}

void SetCyclerDecayRange(PaletteCycler* cycler, float base, float spread) {
    if (cycler == nullptr) return;
    cycler->decayBase = base;
    cycler->decaySpread = spread;
}

void RegenerateCycler(PaletteCycler* cycler) {
    if (cycler == nullptr) return;
    cycler->nextRegenerationTick = GetTickCount() + cycler->regenerationPeriodMs;
    if (cycler->keepWave == 0) {
        const int16_t r = static_cast<int16_t>(rand() % 5);
        if (r == 0) {
            FillTriangleWave();
        } else if (r == 1) {
            FillPlateauWave();
        } else {
            CopySineWave();
        }
        AddWaveSpikes(cycler);
    }
    cycler->redMultiplier = rand() % cycler->frequencyRange + 2;
    cycler->greenMultiplier = rand() % cycler->frequencyRange + 2;
    cycler->blueMultiplier = rand() % cycler->frequencyRange + 2;
    cycler->redPhase = rand() % kCyclerEntries;
    cycler->greenPhase = rand() % kCyclerEntries;
    cycler->bluePhase = rand() % kCyclerEntries;
    cycler->stripeFrequency = static_cast<int16_t>(rand() % 15 + 5);
    cycler->redCounter = 0;
    cycler->blueCounter = 0;
    cycler->greenCounter = 0;
    for (int16_t i = 0; i < kCyclerEntries; ++i) ComputeCyclerEntry(cycler, i);
    if (cycler->bugify != 0) {
        ApplyBugifyDecay(cycler);
        cycler->rotateOnly = 1;
    } else {
        cycler->rotateOnly = 0;
    }
}

void TickCycler(PaletteCycler* cycler, uint32_t intervalMs) {
    if (cycler == nullptr) return;
    // A new cycler's nextStepTick of 0 means "at once", whatever the tick count.
    if (cycler->nextStepTick == 0 || TickPassed(GetTickCount(), cycler->nextStepTick)) {
        AdvanceCycler(cycler);
        cycler->nextStepTick = GetTickCount() + intervalMs;
    }
}

void AdvanceCycler(PaletteCycler* cycler) {
    if (cycler == nullptr || cycler->paletteDevice == 0) return;
    // Re-tested on every step; when it has just turned 0 this step still completes.
    cycler->paletteDevice = static_cast<int16_t>(GetDeviceCaps(cycler->hdc, RASTERCAPS) & RC_PALETTE);
    if (TickPassed(GetTickCount(), cycler->nextRegenerationTick)) {
        SetCyclerEffect(cycler, -1);
        RegenerateCycler(cycler);
    }
    PALETTEENTRY* entries = Entries(cycler);
    savedEntry = entries[0];
    std::memmove(&entries[0], &entries[1], (kCyclerEntries - 1) * sizeof(PALETTEENTRY));
    if (cycler->rotateOnly != 0) {
        entries[kCyclerEntries - 1] = savedEntry;
    } else {
        ComputeCyclerEntry(cycler, kCyclerEntries - 1);
        if (cycler->shifted != 0) {
            // Green moves one entry further and blue two, so the channels drift apart at one,
            // two and three entries per step.
            for (int16_t i = 0; i <= kCyclerEntries - 2; ++i) entries[i].peGreen = entries[i + 1].peGreen;
            for (int16_t i = 0; i <= kCyclerEntries - 3; ++i) entries[i].peBlue = entries[i + 2].peBlue;
            ComputeGreenChannel(cycler, kCyclerEntries - 1);
            ComputeBlueChannel(cycler, kCyclerEntries - 2);
            ComputeBlueChannel(cycler, kCyclerEntries - 1);
        }
    }
    AnimatePalette(animatedPalette, 0, kCyclerEntries, &entries[0]);
}

void ComputeCyclerEntry(PaletteCycler* cycler, int16_t index) {
    if (cycler == nullptr) return;
    ComputeRedChannel(cycler, index);
    ComputeGreenChannel(cycler, index);
    ComputeBlueChannel(cycler, index);
    Entries(cycler)[index].peFlags = PC_RESERVED;
}

void ComputeRedChannel(PaletteCycler* cycler, int16_t index) {
    if (cycler == nullptr) return;
    Entries(cycler)[index].peRed = ChannelSample(cycler, cycler->redCounter, cycler->redMultiplier, cycler->redPhase);
    cycler->redCounter += 1;
}

void ComputeGreenChannel(PaletteCycler* cycler, int16_t index) {
    if (cycler == nullptr) return;
    Entries(cycler)[index].peGreen = ChannelSample(cycler, cycler->greenCounter, cycler->greenMultiplier,
                                                   cycler->greenPhase);
    cycler->greenCounter += 1;
}

void ComputeBlueChannel(PaletteCycler* cycler, int16_t index) {
    if (cycler == nullptr) return;
    Entries(cycler)[index].peBlue = ChannelSample(cycler, cycler->blueCounter, cycler->blueMultiplier,
                                                  cycler->bluePhase);
    cycler->blueCounter += 1;
}

void ApplyBugifyDecay(PaletteCycler* cycler) {
    if (cycler == nullptr) return;
    // Bands that start at full brightness and fade geometrically until the level falls below
    // 0.00001, where the next band starts.
    float level = 1.0f;
    const float factor = static_cast<float>(rand() * (1.0 / 32767.0) * static_cast<double>(cycler->decaySpread) +
                                            static_cast<double>(cycler->decayBase));
    PALETTEENTRY* entries = Entries(cycler);
    for (int16_t i = 0; i < kCyclerEntries; ++i) {
        PALETTEENTRY& e = entries[i];
        e.peRed = static_cast<BYTE>(e.peRed * static_cast<double>(level));
        e.peGreen = static_cast<BYTE>(e.peGreen * static_cast<double>(level));
        e.peBlue = static_cast<BYTE>(e.peBlue * static_cast<double>(level));
        level = factor * level;
        if (level < 0.00001f) level = 1.0f;
    }
}

int16_t DestroyPaletteCycler(PaletteCycler* cycler) {
    if (cycler == nullptr) return 1;
    UnrealizeObject(previousPalette);
    SelectPalette(cycler->hdc, previousPalette, FALSE);
    RealizePalette(cycler->hdc);
    DeleteObject(animatedPalette);
    animatedPalette = 0;
    previousPalette = 0;
    FreeBlock(cycler->paletteBlock);
    const HGLOBAL ownBlock = cycler->ownBlock;
    FreeBlock(ownBlock);
    return 1;
}
