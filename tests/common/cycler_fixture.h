// What the cycler's tests share: its palette entries as a span, a snapshot of them, and a
// fixture on the headless host's palette device with a screen device context.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <span>

#include "common/cycler.h"
#include "host/headless/headless_host.h"
#include "model.h"
#include "win/windows.h"
#include "zarvo/platform.h"

inline std::span<PALETTEENTRY, kCyclerEntries> EntriesOf(PaletteCycler* cycler) {
    auto* first = reinterpret_cast<PALETTEENTRY*>(reinterpret_cast<BYTE*>(cycler->paletteData) +
                                                  offsetof(LOGPALETTE, palPalEntry));
    return std::span<PALETTEENTRY, kCyclerEntries>(first, kCyclerEntries);
}

using Snapshot = std::array<PALETTEENTRY, kCyclerEntries>;

inline Snapshot Snap(PaletteCycler* cycler) {
    Snapshot s;
    auto entries = EntriesOf(cycler);
    std::copy(entries.begin(), entries.end(), s.begin());
    return s;
}

inline bool SameColour(const PALETTEENTRY& a, const PALETTEENTRY& b) {
    return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
}

// The model's view of a cycler's channel parameters, to predict the samples of its next steps.
inline model::Cycler Mirror(const PaletteCycler& c) {
    model::Cycler m;
    m.striped = c.striped != 0;
    m.mul[0] = c.redMultiplier, m.mul[1] = c.greenMultiplier, m.mul[2] = c.blueMultiplier;
    m.phase[0] = c.redPhase, m.phase[1] = c.greenPhase, m.phase[2] = c.bluePhase;
    m.counter[0] = c.redCounter, m.counter[1] = c.greenCounter, m.counter[2] = c.blueCounter;
    m.stripeFrequency = c.stripeFrequency;
    return m;
}

class CyclerTest : public ::testing::Test {
protected:
    void SetUp() override { Install({}); }

    void TearDown() override {
        if (cycler != nullptr) DestroyPaletteCycler(cycler);
        if (dc != 0) ReleaseDC(GetDesktopWindow(), dc);
        zarvo::ResetPlatform();
    }

    void Install(const zarvo::host::HeadlessConfig& config) {
        host = &zarvo::host::InstallHeadless(config);
        zarvo::ResetPlatform();
        dc = GetDC(GetDesktopWindow());
        ASSERT_NE(dc, 0);
    }

    // Creates and configures the cycler as a saver's start does, from the given seed.
    void Start(int16_t effect, int16_t shifted, uint32_t seed, int16_t range = 8) {
        cycler = CreatePaletteCycler(dc);
        ASSERT_NE(cycler, nullptr);
        cycler->regenerationPeriodMs = 1000000;
        cycler->shifted = shifted;
        srand(seed);
        SetCyclerEffect(cycler, effect);
        SetCyclerFrequencyRange(cycler, range);
        RegenerateCycler(cycler);
    }

    zarvo::host::HeadlessHost* host = nullptr;
    HDC dc = 0;
    PaletteCycler* cycler = nullptr;
};
