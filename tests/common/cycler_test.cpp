// The cycler on the headless host's display: regeneration against the model, the steps of each
// mode, the palette reaching the screen, destruction, and the failures of creation.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/cycler.h"
#include "common/waves.h"
#include "cycler_fixture.h"
#include "model.h"

using zarvo::kernel::FaultPoint;

namespace {

using zarvo::host::DeviceKind;

TEST_F(CyclerTest, CreationHoldsABlackReservedPaletteSelectedIntoTheDeviceContext) {
    const zarvo::LiveObjects before = zarvo::CountLiveObjects();
    cycler = CreatePaletteCycler(dc);
    ASSERT_NE(cycler, nullptr);
    const zarvo::LiveObjects after = zarvo::CountLiveObjects();
    // One of the two blocks holds the record itself, as the GlobalLock check below shows. Creation
    // has to release both again if a later part of it fails.
    EXPECT_EQ(after.globalBlocks, before.globalBlocks + 2);
    EXPECT_EQ(after.palettes, before.palettes + 1);
    EXPECT_EQ(cycler->paletteData->palVersion, 0x300);
    EXPECT_EQ(cycler->paletteData->palNumEntries, kCyclerEntries);
    for (const PALETTEENTRY& e : EntriesOf(cycler)) {
        // The colour is compared apart from the flags: the expected value has flags 0 although the
        // entry must carry PC_RESERVED, which is checked separately.
        EXPECT_TRUE(SameColour(e, {0, 0, 0, 0}));
        EXPECT_EQ(e.peFlags, PC_RESERVED);
    }
    EXPECT_EQ(GlobalLock(cycler->ownBlock), cycler);
    // Each GlobalLock needs its own unlock, so that the check leaves the block's lock count as it
    // found it.
    GlobalUnlock(cycler->ownBlock);
    EXPECT_EQ(cycler->regenerationPeriodMs, 15000u);
    EXPECT_EQ(cycler->shifted, 1);
    EXPECT_EQ(cycler->keepWave, 0);
    EXPECT_EQ(cycler->paletteDevice, 1);
    EXPECT_EQ(cycler->lowColour, 0);
    EXPECT_EQ(cycler->decayBase, 0.5f);
    EXPECT_EQ(cycler->decaySpread, 0.4f);
    EXPECT_EQ(cycler->frequencyRange, 0);
    EXPECT_EQ(cycler->hdc, dc);
    EXPECT_NE(animatedPalette, 0);
    EXPECT_NE(previousPalette, 0);
}

// Every regeneration, from many seeds and every effect, against the model: wave, channel
// parameters, palette entries, and the generator's state afterwards.
TEST_F(CyclerTest, RegenerationDrawsAndComputesAsTheModel) {
    cycler = CreatePaletteCycler(dc);
    ASSERT_NE(cycler, nullptr);
    int waves[3] = {0, 0, 0};  // triangle, plateau, sine, as the model chose them
    int effects[2] = {0, 0};   // striped, bugify regenerations seen
    for (int16_t effect : {0, 1, 2, 3, 4, 9}) {
        for (uint32_t seed = 0; seed < 40; ++seed) {
            // Six of the 40 seeds (3, 10, 17, 24, 31 and 38) keep the wave, so both paths run
            // under each effect.
            const bool keepWave = seed % 7 == 3;
            // The range runs through 1 to 15, and the decay settings below alternate between two
            // pairs with the parity of the seed.
            const int16_t range = static_cast<int16_t>(1 + seed % 15);
            const float base = seed % 2 == 0 ? 0.5f : 0.84f;
            const float spread = seed % 2 == 0 ? 0.4f : 0.15f;
            const std::string what = "effect " + std::to_string(effect) + ", seed " + std::to_string(seed);

            model::Cycler m;
            model::Rand rnd{seed};
            // The model takes its draws for the effect before those for the regeneration. The real
            // calls below must keep that order, as both share one random sequence.
            model::Effect(m, rnd, effect);
            m.keepWave = keepWave, m.frequencyRange = range, m.decayBase = base, m.decaySpread = spread;
            // The model starts from the wave left by the previous round, because a kept wave is
            // carried over and not rebuilt.
            WaveTable wave = ActiveWave;
            // A copy of the generator looks at the next draw without using it up. Of its
            // remainders by 5, 0 means triangle, 1 plateau, and 2 to 4 sine, which min folds into
            // the last counter.
            model::Rand peek = rnd;
            if (!keepWave) ++waves[std::min(peek() % 5, 2)];
            model::Regenerate(m, rnd, wave);
            effects[0] += m.striped, effects[1] += m.bugify;

            // The clock and the period both grow with the seed, so the deadline must be their sum:
            // 5000 + seed + 15000 + seed = 20000 + 2 x seed.
            host->SetNow(5000 + seed);
            cycler->keepWave = keepWave;
            cycler->regenerationPeriodMs = 15000 + seed;
            srand(seed);
            SetCyclerEffect(cycler, effect);
            SetCyclerFrequencyRange(cycler, range);
            SetCyclerDecayRange(cycler, base, spread);
            RegenerateCycler(cycler);

            ASSERT_EQ(ActiveWave, wave) << what;
            EXPECT_EQ(cycler->spiky, m.spiky) << what;
            EXPECT_EQ(cycler->striped, m.striped) << what;
            EXPECT_EQ(cycler->bugify, m.bugify) << what;
            // A bugify palette is not a plain run of wave samples, so its later steps may only
            // rotate it.
            EXPECT_EQ(cycler->rotateOnly, m.bugify) << what;
            EXPECT_EQ(cycler->nextRegenerationTick, 20000 + 2 * seed) << what;
            EXPECT_EQ(cycler->redMultiplier, m.mul[0]) << what;
            EXPECT_EQ(cycler->greenMultiplier, m.mul[1]) << what;
            EXPECT_EQ(cycler->blueMultiplier, m.mul[2]) << what;
            EXPECT_EQ(cycler->redPhase, m.phase[0]) << what;
            EXPECT_EQ(cycler->greenPhase, m.phase[1]) << what;
            EXPECT_EQ(cycler->bluePhase, m.phase[2]) << what;
            EXPECT_EQ(cycler->stripeFrequency, m.stripeFrequency) << what;
            // Filling the palette takes one sample per entry and channel, which leaves each
            // counter at the first sample that follows the palette.
            EXPECT_EQ(cycler->redCounter, kCyclerEntries) << what;
            EXPECT_EQ(cycler->greenCounter, kCyclerEntries) << what;
            EXPECT_EQ(cycler->blueCounter, kCyclerEntries) << what;
            const auto entries = EntriesOf(cycler);
            for (int i = 0; i < kCyclerEntries; ++i) {
                ASSERT_TRUE(SameColour(entries[i], {m.entries[i].r, m.entries[i].g, m.entries[i].b, 0}))
                    << what << ", entry " << i;
                ASSERT_EQ(entries[i].peFlags, PC_RESERVED);
            }
            // A difference here means that a draw was added, dropped or skipped, even if the
            // values compared above happen to agree.
            ASSERT_EQ(rand(), rnd()) << what;
        }
    }
    // These counts guard the test itself: without them a wave or an effect that no seed reaches
    // would go unnoticed.
    for (int n : waves) EXPECT_GT(n, 0) << "every wave was chosen";
    EXPECT_GT(effects[0], 0);
    EXPECT_GT(effects[1], 0);
}

TEST_F(CyclerTest, KeepWaveLeavesTheWaveAndDrawsOnlyTheChannelParameters) {
    cycler = CreatePaletteCycler(dc);
    ASSERT_NE(cycler, nullptr);
    FillTriangleWave();
    const WaveTable before = ActiveWave;
    cycler->keepWave = 1;
    // The effect is set before srand, so draws it may take are not part of the sequence checked
    // below.
    SetCyclerEffect(cycler, 3);  // Course: spikes would be drawn
    SetCyclerFrequencyRange(cycler, 5);
    srand(42);
    RegenerateCycler(cycler);
    EXPECT_EQ(ActiveWave, before);
    model::Rand rnd{42};
    // A range of 5 gives multipliers from 2 to 6.
    const int32_t multiplier = rnd() % 5 + 2;
    for (int n = 0; n < 5; ++n) rnd();  // two more multipliers, three phases
    const int32_t stripe = rnd() % 15 + 5;
    EXPECT_EQ(cycler->redMultiplier, multiplier);
    EXPECT_EQ(cycler->stripeFrequency, stripe);
    // The seventh draw was the last one: three multipliers, three phases and the stripe frequency.
    // A rebuilt wave or added spikes would have moved the generator further.
    EXPECT_EQ(rand(), rnd());
}

TEST_F(CyclerTest, TheFirstTickStepsAtOnceAndLaterTicksWaitForTheInterval) {
    host->SetNow(1000);
    Start(2, 0, 7);
    const Snapshot start = Snap(cycler);
    TickCycler(cycler, 50);
    // Unshifted, one step moves each entry down by one place, so entry 0 now shows the colour that
    // entry 1 had.
    EXPECT_TRUE(SameColour(EntriesOf(cycler)[0], start[1]));
    EXPECT_EQ(cycler->nextStepTick, 1050u);
    EXPECT_EQ(cycler->redCounter, kCyclerEntries + 1);
    host->SetNow(1050);
    TickCycler(cycler, 50);
    // The tick must be later than the deadline; being equal to it is not enough. At 1050 nothing
    // moves, at 1051 the next step runs.
    EXPECT_EQ(cycler->redCounter, kCyclerEntries + 1) << "not yet past the interval";
    host->SetNow(1051);
    TickCycler(cycler, 50);
    EXPECT_EQ(cycler->redCounter, kCyclerEntries + 2);
    // The next deadline counts from the tick of the step, 1051 + 50, and not from the old deadline
    // of 1050.
    EXPECT_EQ(cycler->nextStepTick, 1101u);
}

TEST_F(CyclerTest, AfterABugifyRegenerationEveryStepRotatesAndTheCycleCloses) {
    // Shifted is on, yet the rotation moves all three channels together by one entry; separate
    // shifts would break up the colours compared below.
    Start(0, 1, 11);
    ASSERT_EQ(cycler->rotateOnly, 1);
    const Snapshot start = Snap(cycler);
    for (int step = 1; step <= kCyclerEntries; ++step) {
        AdvanceCycler(cycler);
        const auto entries = EntriesOf(cycler);
        for (int i = 0; i < kCyclerEntries; ++i) {
            // The index wraps, so colours that leave at the front come back at the end, and after
            // kCyclerEntries steps the palette equals its start.
            ASSERT_TRUE(SameColour(entries[i], start[(i + step) % kCyclerEntries]))
                << "step " << step << ", entry " << i;
        }
    }
    EXPECT_EQ(cycler->redCounter, kCyclerEntries) << "a rotation computes nothing";
}

// Steps of the computing modes: unshifted, a rotation by one and a new entry 234; shifted, red
// one entry, green two and blue three per step with as many new samples.
TEST_F(CyclerTest, ComputingStepsMoveEachChannelByItsShiftAndComputeTheNewSamples) {
    const struct {
        int16_t effect;
        int16_t shifted;
        uint32_t seed;
    } cases[] = {{2, 0, 3}, {3, 0, 4}, {1, 0, 5}, {2, 1, 3}, {3, 1, 4}, {1, 1, 5}, {4, 1, 13}};
    for (const auto& c : cases) {
        const std::string what = "effect " + std::to_string(c.effect) + ", shifted " + std::to_string(c.shifted);
        Start(c.effect, c.shifted, c.seed);
        // Effect 4 picks its flags at random, so this makes sure that seed 13 did not choose
        // bugify, whose steps compute no samples.
        ASSERT_EQ(cycler->bugify, 0) << what;
        const int shift[3] = {1, c.shifted ? 2 : 1, c.shifted ? 3 : 1};
        for (int step = 0; step < 40; ++step) {
            const Snapshot old = Snap(cycler);
            // The mirror is taken before the step, while its counters still point at the samples
            // that the step is about to compute.
            model::Cycler m = Mirror(*cycler);
            AdvanceCycler(cycler);
            const auto entries = EntriesOf(cycler);
            for (int channel = 0; channel < 3; ++channel) {
                const int s = shift[channel];
                auto byte = [channel](const PALETTEENTRY& e) {
                    return channel == 0 ? e.peRed : channel == 1 ? e.peGreen : e.peBlue;
                };
                // Entries that survive the step are the old ones s places further on; the last s
                // entries have no such source and are checked in the next loop.
                for (int i = 0; i + s < kCyclerEntries; ++i) {
                    ASSERT_EQ(byte(entries[i]), byte(old[i + s])) << what << ", step " << step << ", entry " << i;
                }
                // With blue shifted by 3, the last three entries take the samples at counter n, n
                // + 1 and n + 2, in that order.
                for (int i = kCyclerEntries - s; i < kCyclerEntries; ++i) {
                    ASSERT_EQ(byte(entries[i]), model::Sample(m, ActiveWave, channel))
                        << what << ", step " << step << ", new entry " << i << ", channel " << channel;
                    ++m.counter[channel];
                }
            }
            EXPECT_EQ(cycler->redCounter, m.counter[0]);
            EXPECT_EQ(cycler->greenCounter, m.counter[1]);
            EXPECT_EQ(cycler->blueCounter, m.counter[2]);
            for (const PALETTEENTRY& e : entries) ASSERT_EQ(e.peFlags, PC_RESERVED);
        }
        DestroyPaletteCycler(cycler);
        // The next case starts a cycler of its own, and the cleared pointer no longer names the
        // freed record.
        cycler = nullptr;
    }
}

TEST_F(CyclerTest, RegeneratesAtTheFirstStepAfterThePeriodWithTheStoredEffect) {
    host->SetNow(1000);
    Start(2, 0, 8);
    cycler->regenerationPeriodMs = 100;
    // A changed period does not move a deadline already set, so a regeneration is needed to bring
    // it to 1000 + 100.
    RegenerateCycler(cycler);
    EXPECT_EQ(cycler->nextRegenerationTick, 1100u);
    host->SetNow(1100);
    AdvanceCycler(cycler);
    EXPECT_EQ(cycler->redCounter, kCyclerEntries + 1) << "the period has not run out";
    host->SetNow(1101);
    srand(77);
    AdvanceCycler(cycler);
    // Regenerating puts the counter back to kCyclerEntries and the step adds one. Without new
    // colours this second step would have brought it to kCyclerEntries + 2.
    EXPECT_EQ(cycler->redCounter, kCyclerEntries + 1) << "new colours, then one step";
    EXPECT_EQ(cycler->nextRegenerationTick, 1201u);
    EXPECT_EQ(cycler->spiky, 0) << "Smooth again";
    EXPECT_EQ(storedEffect, 2);
}

// Deadlines set shortly before the 32-bit tick count wraps lie just past the wrap; they are
// still ahead, so neither the palette nor the step interval is taken for long expired.
TEST_F(CyclerTest, DeadlinesAcrossTheWrapOfTheTickCountStillLieAhead) {
    host->SetNow(0xFFFFFF00u);
    Start(2, 0, 8);
    cycler->regenerationPeriodMs = 1000;
    RegenerateCycler(cycler);
    // 0xFFFFFF00 + 1000 passes 2^32 and leaves 0x2E8, a number far below the current tick. Only
    // the wrapped difference between the two tells that it is ahead.
    EXPECT_EQ(cycler->nextRegenerationTick, 0x2E8u);
    TickCycler(cycler, 50);
    const int32_t counter = cycler->redCounter;
    EXPECT_EQ(cycler->nextStepTick, 0xFFFFFF32u);
    host->SetNow(0xFFFFFF10u);
    TickCycler(cycler, 50);
    EXPECT_EQ(cycler->redCounter, counter) << "the step interval has not run out";
    // Tick 0x10 is 222 ms past the step deadline 0xFFFFFF32 although it is the smaller number, and
    // still 728 ms short of the regeneration at 0x2E8.
    host->SetNow(0x10u);
    TickCycler(cycler, 50);
    EXPECT_EQ(cycler->redCounter, counter + 1) << "one step, and no new colours";
    host->SetNow(0x2E9u);
    srand(77);
    // The direct call passes by the step interval, so only the regeneration deadline, passed by
    // one tick, matters here.
    AdvanceCycler(cycler);
    EXPECT_EQ(cycler->nextRegenerationTick, 0x2E9u + 1000u) << "the period ran out after the wrap";
}

TEST_F(CyclerTest, EveryStepReachesTheSystemPalette) {
    Start(4, 1, 9);
    for (int step = 0; step < 3; ++step) {
        // The clock moves 100 ms per round against an interval of 10, so each tick really takes a
        // step.
        host->SetNow(2000 + 100 * step);
        TickCycler(cycler, 10);
        PALETTEENTRY system[kCyclerEntries];
        // Reading starts at 10 because the system keeps the first ten palette entries for its
        // static colours, and the cycler's entries follow them.
        ASSERT_EQ(GetSystemPaletteEntries(dc, 10, kCyclerEntries, system), kCyclerEntries);
        const auto entries = EntriesOf(cycler);
        for (int i = 0; i < kCyclerEntries; ++i) {
            ASSERT_TRUE(SameColour(system[i], entries[i])) << "step " << step << ", entry " << i;
        }
    }
}

TEST_F(CyclerTest, DestroyingFreesEverythingAndRestoresThePreviousPalette) {
    // The whole system palette is saved before the cycler starts, so that entries outside the
    // cycler's range are compared too.
    PALETTEENTRY before[256];
    GetSystemPaletteEntries(dc, 0, 256, before);
    const zarvo::LiveObjects live = zarvo::CountLiveObjects();
    Start(1, 1, 10);
    TickCycler(cycler, 10);
    EXPECT_EQ(DestroyPaletteCycler(cycler), 1);
    cycler = nullptr;
    const zarvo::LiveObjects after = zarvo::CountLiveObjects();
    EXPECT_EQ(after.globalBlocks, live.globalBlocks);
    EXPECT_EQ(after.palettes, live.palettes);
    PALETTEENTRY now[256];
    GetSystemPaletteEntries(dc, 0, 256, now);
    for (int i = 0; i < 256; ++i) EXPECT_TRUE(SameColour(now[i], before[i])) << "system entry " << i;
}

TEST_F(CyclerTest, CreationThatCannotGetItsMemoryOrPaletteHoldsNothing) {
    const struct {
        FaultPoint call;
        uint32_t nth;
    } faults[] = {{FaultPoint::GlobalAlloc, 1}, {FaultPoint::GlobalAlloc, 2}, {FaultPoint::CreatePalette, 0}};
    for (const auto& fault : faults) {
        const std::string what = std::string(zarvo::kernel::FaultName(fault.call)) + " #" + std::to_string(fault.nth);
        const zarvo::LiveObjects before = zarvo::CountLiveObjects();
        host->FailCall(fault.call, fault.nth);
        PaletteCycler* failed = CreatePaletteCycler(dc);
        // The failures are lifted before the checks, so they cannot affect later calls or the next
        // case.
        host->ClearFailures();
        EXPECT_EQ(failed, nullptr) << what;
        const zarvo::LiveObjects after = zarvo::CountLiveObjects();
        EXPECT_EQ(after.globalBlocks, before.globalBlocks) << what;
        EXPECT_EQ(after.palettes, before.palettes) << what;
        // A saver goes on with no cycler: every operation is harmless.
        RegenerateCycler(failed);
        TickCycler(failed, 10);
        EXPECT_EQ(DestroyPaletteCycler(failed), 1);
    }
}

TEST_F(CyclerTest, OnADisplayWithoutAPaletteTheFirstStepIsTheLast) {
    const struct {
        DeviceKind device;
        int16_t lowColour;
    } devices[] = {{DeviceKind::TrueColour24, 0}, {DeviceKind::Vga4, 1}};
    for (const auto& d : devices) {
        // The fixture's display is taken down by hand, since the device kind is fixed when the
        // host is installed. The cycler pointer is cleared with it before Start makes a new one.
        TearDown();
        cycler = nullptr;
        Install({.device = d.device});
        Start(2, 0, 12);
        EXPECT_EQ(cycler->lowColour, d.lowColour);
        const Snapshot start = Snap(cycler);
        AdvanceCycler(cycler);
        EXPECT_EQ(cycler->paletteDevice, 0);
        EXPECT_TRUE(SameColour(EntriesOf(cycler)[0], start[1])) << "the first step still completes";
        const Snapshot once = Snap(cycler);
        // This is far beyond the default period of 15 seconds, so a cycler that still ran would
        // regenerate here and change the entries.
        host->SetNow(10000000);
        AdvanceCycler(cycler);
        for (int i = 0; i < kCyclerEntries; ++i) ASSERT_TRUE(SameColour(EntriesOf(cycler)[i], once[i]));
        EXPECT_EQ(cycler->redCounter, kCyclerEntries + 1) << "no step and no regeneration";
    }
}

}  // namespace
