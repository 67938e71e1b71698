// The cycler's rules that need no display: the effect flags, one channel sample, and the Bugify
// decay, on a record whose palette lives in the test.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "common/cycler.h"
#include "common/waves.h"
#include "cycler_fixture.h"
#include "model.h"

namespace {

// Read before any test runs: the effect that a program starts with.
const int16_t kInitialStoredEffect = storedEffect;

// A cycler record with a palette of its own, outside global memory.
struct BareCycler {
    // LOGPALETTE declares room for a single entry, so the buffer is sized by hand: the header up
    // to palPalEntry, then kCyclerEntries entries. Zero filling makes each entry start black with
    // no flags set.
    alignas(4) BYTE palette[offsetof(LOGPALETTE, palPalEntry) + kCyclerEntries * sizeof(PALETTEENTRY)] = {};
    PaletteCycler cycler{};

    // The pointer leads into this same object, so a copied BareCycler would still write to the
    // palette of its source. The tests keep each one as a local and never copy it.
    BareCycler() { cycler.paletteData = reinterpret_cast<LOGPALETTE*>(palette); }
    std::span<PALETTEENTRY, kCyclerEntries> Entries() { return EntriesOf(&cycler); }
};

struct Flags {
    int16_t bugify, striped, spiky;
    bool operator==(const Flags&) const = default;
};

Flags FlagsOf(const PaletteCycler& c) { return {c.bugify, c.striped, c.spiky}; }

TEST(SetCyclerEffect, SetsTheFlagsOfEachEffectInTheModelsDrawOrder) {
    for (int16_t effect : {0, 1, 2, 3, 4}) {
        for (uint32_t seed = 0; seed < 200; ++seed) {
            BareCycler bare;
            srand(seed);
            // The seed is set just before the call, so the flags and the number of draws depend on
            // nothing that ran earlier.
            SetCyclerEffect(&bare.cycler, effect);
            model::Cycler m;
            model::Rand rnd{seed};
            model::Effect(m, rnd, effect);
            const Flags expected{int16_t(m.bugify), int16_t(m.striped), int16_t(m.spiky)};
            ASSERT_EQ(FlagsOf(bare.cycler), expected) << "effect " << effect << ", seed " << seed;
            // Equal flags would not reveal an extra or missing draw. Taking one more value from
            // both generators does, because they agree only when they stand at the same place in
            // the sequence.
            ASSERT_EQ(rand(), rnd()) << "effect " << effect << ", seed " << seed;
            ASSERT_EQ(storedEffect, effect);
        }
    }
}

TEST(SetCyclerEffect, AnEffectOutside0To4BehavesAsRandom) {
    for (int16_t effect : {5, 9, -2, 32767}) {
        for (uint32_t seed = 0; seed < 200; ++seed) {
            BareCycler random, other;
            srand(seed);
            SetCyclerEffect(&random.cycler, 4);
            // This value marks where the generator stands after effect 4. The other effect must
            // leave it at the same place when started from the same seed.
            const int32_t afterRandom = rand();
            srand(seed);
            SetCyclerEffect(&other.cycler, effect);
            ASSERT_EQ(FlagsOf(other.cycler), FlagsOf(random.cycler)) << "effect " << effect << ", seed " << seed;
            ASSERT_EQ(rand(), afterRandom) << "effect " << effect << ", seed " << seed;
        }
    }
}

TEST(SetCyclerEffect, MinusOneKeepsTheStoredEffectWhichStartsAsRandom) {
    EXPECT_EQ(kInitialStoredEffect, 4);
    for (uint32_t seed = 0; seed < 100; ++seed) {
        // Other tests change this global, so the starting value is put back and the result does
        // not depend on the order of the tests.
        storedEffect = kInitialStoredEffect;
        BareCycler kept, random;
        srand(seed);
        SetCyclerEffect(&kept.cycler, -1);
        const int32_t afterKept = rand();
        srand(seed);
        SetCyclerEffect(&random.cycler, 4);
        ASSERT_EQ(FlagsOf(kept.cycler), FlagsOf(random.cycler)) << "seed " << seed;
        ASSERT_EQ(rand(), afterKept) << "seed " << seed;
    }
    BareCycler smooth;
    // Effect 2 sets no flag. Had the following -1 fallen back to 4 instead of keeping 2, the flags
    // would be drawn at random and storedEffect would not be 2.
    SetCyclerEffect(&smooth.cycler, 2);
    SetCyclerEffect(&smooth.cycler, -1);
    EXPECT_EQ(storedEffect, 2);
    // The parentheses are needed because the macro would otherwise split the braced list at its
    // commas.
    EXPECT_EQ(FlagsOf(smooth.cycler), (Flags{0, 0, 0}));
}

// One channel sample: the wave's magnitude shifted down to a byte, dimmed by the stripe wave.
TEST(ComputeChannel, TakesTheWaveMagnitudeAndTheStripeFactor) {
    // 16382 / 32766 rounds to the float 0.49996948..., so a full byte becomes 127.
    const struct {
        const char* name;
        // The sample index is counter x multiplier + phase, modulo 2048. For example 700 x 3 + 200
        // = 2300 wraps to 252, where the sample -8000 gives 8000 / 64 = 125.
        int32_t counter, multiplier, phase;
        int16_t sample;
        // With striped set, the byte is scaled by a stripe wave read at counter x stripeFrequency,
        // also modulo 2048: 73 x 7 = 511 is its peak. With striped 0 the frequency has no effect.
        int16_t striped, stripeFrequency;
        BYTE expected;
    } cases[] = {
        {"full positive", 10, 3, 4, 16383, 0, 5, 255},
        {"full negative", 10, 3, 4, -16383, 0, 5, 255},
        {"one step of 64", 0, 2, 100, 64, 0, 5, 1},
        {"just below one step", 0, 2, 100, -63, 0, 5, 0},
        {"index wraps past 2047", 700, 3, 200, -8000, 0, 5, 125},
        {"stripe at its peak", 73, 2, 0, 16383, 1, 7, 127},
        {"stripe index wraps", 365, 2, 0, 16383, 1, 7, 127},  // 365 x 7 = 2555 = 2048 + 507
        {"stripe at its zero", 1023, 2, 0, 16383, 1, 1, 0},
        // 127 x float(1806 / 32766) is 6.99999997: a product rounded to float would give 7.
        {"stripe product just below 7", 5, 2, 0, 127 * 64, 1, 7, 6},
        {"product wraps 32 bits", 0x7FFFFFF0, 3, 5, 12800, 0, 5, 200},
    };
    for (const auto& c : cases) {
        for (int channel = 0; channel < 3; ++channel) {
            BareCycler bare;
            PaletteCycler& cycler = bare.cycler;
            cycler.striped = c.striped;
            cycler.stripeFrequency = c.stripeFrequency;
            // Arrays of pointers let one table of cases drive all three channels, which keep their
            // parameters in separate fields.
            int32_t* counters[3] = {&cycler.redCounter, &cycler.greenCounter, &cycler.blueCounter};
            int32_t* multipliers[3] = {&cycler.redMultiplier, &cycler.greenMultiplier, &cycler.blueMultiplier};
            int32_t* phases[3] = {&cycler.redPhase, &cycler.greenPhase, &cycler.bluePhase};
            *counters[channel] = c.counter;
            *multipliers[channel] = c.multiplier;
            *phases[channel] = c.phase;
            // The index is formed in 64 bits so that the test itself cannot overflow. 0x7FFFFFF0 x
            // 3 + 5 leaves 2005, and a product wrapped to 32 bits leaves the same, since 2048
            // divides 2^32.
            const int64_t index = (static_cast<int64_t>(c.counter) * c.multiplier + c.phase) % 2048;
            // Only the expected index holds a sample, so a read anywhere else yields 0. It also
            // means that the stripe factor cannot come from ActiveWave.
            ActiveWave.fill(0);
            ActiveWave[index] = c.sample;
            // The 9s are markers: a channel function may write its own byte and must leave the
            // other two at 9.
            bare.Entries()[17] = {9, 9, 9, 0};
            if (channel == 0) ComputeRedChannel(&cycler, 17);
            if (channel == 1) ComputeGreenChannel(&cycler, 17);
            if (channel == 2) ComputeBlueChannel(&cycler, 17);
            const PALETTEENTRY& e = bare.Entries()[17];
            const BYTE bytes[3] = {e.peRed, e.peGreen, e.peBlue};
            for (int other = 0; other < 3; ++other) {
                EXPECT_EQ(bytes[other], other == channel ? c.expected : 9) << c.name << ", channel " << channel;
            }
            // A sample uses the counter first and then raises it by one, so the next call
            // continues along the wave.
            EXPECT_EQ(*counters[channel], c.counter + 1) << c.name;
        }
    }
}

TEST(ComputeCyclerEntry, ComputesRedGreenBlueAndMarksTheEntryReserved) {
    BareCycler bare;
    PaletteCycler& cycler = bare.cycler;
    cycler.redMultiplier = 2, cycler.greenMultiplier = 3, cycler.blueMultiplier = 4;
    cycler.redPhase = 1, cycler.greenPhase = 2, cycler.bluePhase = 3;
    // The counters, multipliers and phases all differ between channels, so a mixed-up channel
    // would read an index that holds 0 or another channel's sample.
    cycler.redCounter = 5, cycler.greenCounter = 6, cycler.blueCounter = 7;
    ActiveWave.fill(0);
    ActiveWave[11] = 64 * 10;   // red: 5 x 2 + 1
    ActiveWave[20] = -64 * 20;  // green: 6 x 3 + 2
    ActiveWave[31] = 64 * 30;   // blue: 7 x 4 + 3
    ComputeCyclerEntry(&cycler, 234);
    const PALETTEENTRY& e = bare.Entries()[234];
    EXPECT_EQ(e.peRed, 10);
    EXPECT_EQ(e.peGreen, 20);
    EXPECT_EQ(e.peBlue, 30);
    // The test's palette starts with flags 0, so this bit must have been set by the call.
    EXPECT_EQ(e.peFlags, PC_RESERVED);
    EXPECT_EQ(cycler.redCounter, 6);
    EXPECT_EQ(cycler.greenCounter, 7);
    EXPECT_EQ(cycler.blueCounter, 8);
}

TEST(ApplyBugifyDecay, FadesInBandsWhoseLengthFollowsTheFactor) {
    const struct {
        float factor;
        // The band is the smallest n for which factor^n falls below 0.00001. For 0.5, the 16th
        // power is about 0.0000153 and the 17th about 0.0000076, so the level returns to 1 at
        // entry 17.
        int band;
    } cases[] = {{0.5f, 17}, {0.6f, 23}, {0.8f, 52}, {0.9f, 110}};
    for (const auto& c : cases) {
        BareCycler bare;
        // A blue of 1 makes the bands visible: the product is truncated, so it stays 1 only where
        // the level is exactly 1 and becomes 0 at any lower level.
        for (PALETTEENTRY& e : bare.Entries()) e = {255, 128, 1, PC_RESERVED};
        // Without spread the factor is the base, whatever the draw.
        SetCyclerDecayRange(&bare.cycler, c.factor, 0.0f);
        srand(5);
        ApplyBugifyDecay(&bare.cycler);
        model::Rand rnd{5};
        // The model skips one value, because the decay draws once even when the spread is 0.
        rnd();
        EXPECT_EQ(rand(), rnd()) << "one draw";
        auto entries = bare.Entries();
        float level = 1.0f;
        for (int i = 0; i < kCyclerEntries; ++i) {
            const bool bandStart = i % c.band == 0;
            if (bandStart) {
                EXPECT_EQ(level, 1.0f) << "factor " << c.factor << ", entry " << i;
            }
            EXPECT_EQ(entries[i].peRed, static_cast<BYTE>(255 * static_cast<double>(level))) << "entry " << i;
            EXPECT_EQ(entries[i].peGreen, static_cast<BYTE>(128 * static_cast<double>(level))) << "entry " << i;
            EXPECT_EQ(entries[i].peBlue, bandStart ? 1 : 0) << "factor " << c.factor << ", entry " << i;
            EXPECT_EQ(entries[i].peFlags, PC_RESERVED);
            level = c.factor * level;
            // The limit is tested after the multiplication, so the entry that would have been too
            // dark is the one that starts the next band at full brightness.
            if (level < 0.00001f) level = 1.0f;
        }
    }
}

TEST(ApplyBugifyDecay, RoundsItsFactorToFloatOnlyAtTheEnd) {
    // Seed 6457 draws 21124 first: 21124 x (1/32767) x 0.4 + 0.5 in double rounds to the float
    // 0.757869184, and the fourth entry is 255 x 0.757869184^3 = 110.9... (a factor formed in
    // float arithmetic, 0.757869244, would make it 111). Seed 1 draws 41.
    const struct {
        uint32_t seed;
        int entry;
        BYTE expected;
    } cases[] = {{6457, 3, 110}, {6457, 1, 193}, {1, 1, 127}};
    for (const auto& c : cases) {
        BareCycler bare;
        for (PALETTEENTRY& e : bare.Entries()) e = {255, 255, 255, PC_RESERVED};
        // The factor is base + spread x draw / 32767, here between 0.5 and 0.9. Seed 1 gives about
        // 0.5005, and 255 x 0.5005 = 127.6 is cut to 127.
        SetCyclerDecayRange(&bare.cycler, 0.5f, 0.4f);
        srand(c.seed);
        ApplyBugifyDecay(&bare.cycler);
        const PALETTEENTRY& e = bare.Entries()[c.entry];
        EXPECT_EQ(e.peRed, c.expected) << "seed " << c.seed << ", entry " << c.entry;
        EXPECT_EQ(e.peBlue, c.expected) << "seed " << c.seed << ", entry " << c.entry;
    }
}

TEST(CyclerOperations, AcceptAMissingCyclerAndDoNothing) {
    // Seeding first lets the last check compare the generator with a model that has drawn nothing.
    srand(3);
    SetCyclerEffect(nullptr, 1);
    SetCyclerFrequencyRange(nullptr, 4);
    SetCyclerDecayRange(nullptr, 0.5f, 0.1f);
    RegenerateCycler(nullptr);
    TickCycler(nullptr, 10);
    AdvanceCycler(nullptr);
    ComputeCyclerEntry(nullptr, 0);
    ApplyBugifyDecay(nullptr);
    AddWaveSpikes(nullptr);
    EXPECT_EQ(DestroyPaletteCycler(nullptr), 1);
    model::Rand rnd{3};
    EXPECT_EQ(rand(), rnd()) << "nothing was drawn";
}

}  // namespace
