// The wave tables: the sine table's values, and each generator's results and draw order against
// the independent model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "common/cycler.h"
#include "common/waves.h"
#include "model.h"

namespace {

// Entry i holds the sine at step i + 1 of 2048, scaled by 16382. Entry 0 is therefore already 50,
// the peak is at 511 (512 steps, a quarter turn) and the last entry closes the turn at 0.
TEST(SineTable, HoldsTheRoundedSineEverywhereButEntry1967) {
    for (int i = 0; i < kWaveLength; ++i) {
        const long formula = std::lround(16382.0 * std::sin(2.0 * std::numbers::pi * (i + 1) / 2048.0));
        if (i == 1967) {
            // Checks the formula too, so the exception is known to differ from it by exactly 1.
            EXPECT_EQ(formula, -3981);
            EXPECT_EQ(SineTable[i], -3980);
        } else {
            EXPECT_EQ(SineTable[i], formula) << "entry " << i;
        }
    }
    EXPECT_EQ(SineTable[0], 50);
    EXPECT_EQ(SineTable[511], 16382);
    EXPECT_EQ(SineTable[1023], 0);
    EXPECT_EQ(SineTable[1535], -16382);
    EXPECT_EQ(SineTable[2047], 0);
}

TEST(CopySineWave, CopiesTheSineTable) {
    // Fills the wave with a known value first, so that entries the copy missed would still hold 7.
    ActiveWave.fill(7);
    CopySineWave();
    EXPECT_EQ(ActiveWave, SineTable);
}

TEST(FillTriangleWave, RisesAndFallsBy31BetweenTheBounds) {
    ActiveWave.fill(7);
    FillTriangleWave();
    const struct {
        int index;
        int16_t value;
    } named[] = {{0, 0}, {1, 31}, {528, 16368}, {529, 16383}, {530, 16352}, {1586, -16383}, {2047, -2092}};
    for (const auto& n : named) EXPECT_EQ(ActiveWave[n.index], n.value) << "entry " << n.index;
    EXPECT_EQ(*std::max_element(ActiveWave.begin(), ActiveWave.end()), 16383);
    EXPECT_EQ(*std::min_element(ActiveWave.begin(), ActiveWave.end()), -16383);
    EXPECT_EQ(std::count(ActiveWave.begin(), ActiveWave.end(), 16383), 1);
    EXPECT_EQ(std::count(ActiveWave.begin(), ActiveWave.end(), -16383), 1);
}

TEST(FillPlateauWave, MatchesTheModelAndKeepsTheLastLevelAtBothEnds) {
    for (uint32_t seed : {1u, 2u, 777u, 40000u}) {
        // Two model generators share the seed, because reading the levels uses up the draws that
        // the expected wave needs as well.
        model::Rand levelsRand{seed};
        const auto levels = model::PlateauLevels(levelsRand);
        model::Rand rnd{seed};
        WaveTable expected{};
        model::Plateau(rnd, expected);

        srand(seed);
        FillPlateauWave();
        EXPECT_EQ(ActiveWave, expected) << "seed " << seed;
        EXPECT_EQ(ActiveWave[0], levels[34]) << "seed " << seed;
        EXPECT_EQ(ActiveWave[2046], levels[34]) << "seed " << seed;
        EXPECT_EQ(ActiveWave[2047], levels[34]) << "seed " << seed;
        // The next numbers agree only if both sides drew equally often: two draws for each of 35
        // plateaus.
        EXPECT_EQ(rand(), rnd()) << "seed " << seed << ": 70 draws";
    }
}

TEST(FillPlateauWave, AMagnitudeDrawThatIsAMultipleOf16383GivesZeroWhateverTheSign) {
    // Find seeds whose last plateau draws a magnitude of 0, 16383 or 32766, with each sign.
    bool seenSign[2] = {false, false};
    for (uint32_t seed = 0; seed < 2000000 && !(seenSign[0] && seenSign[1]); ++seed) {
        model::Rand rnd{seed};
        int32_t s = 0, m = 0;
        // Each plateau draws its sign first and its magnitude second, so after the loop s and m
        // belong to the last one.
        for (int p = 0; p < 35; ++p) s = rnd(), m = rnd();
        if (m % 16383 != 0 || seenSign[s & 1]) continue;
        seenSign[s & 1] = true;
        srand(seed);
        FillPlateauWave();
        EXPECT_EQ(ActiveWave[2047], 0) << "seed " << seed << ", magnitude draw " << m << ", sign draw " << s;
        EXPECT_EQ(ActiveWave[0], 0) << "seed " << seed;
    }
    // Without this the test would pass even if no seed had matched and nothing had been compared.
    EXPECT_TRUE(seenSign[0] && seenSign[1]);
}

TEST(AddWaveSpikes, WithoutSpikyDrawsNothingAndChangesNothing) {
    PaletteCycler cycler{};
    cycler.spiky = 0;
    CopySineWave();
    srand(99);
    AddWaveSpikes(&cycler);
    EXPECT_EQ(ActiveWave, SineTable);
    model::Rand rnd{99};
    // The first number after the seed is still to come, which shows that the call drew none.
    EXPECT_EQ(rand(), rnd());
}

TEST(AddWaveSpikes, MatchesTheModelAndNeverChangesTheEndEntries) {
    PaletteCycler cycler{};
    cycler.spiky = 1;
    for (uint32_t seed : {1u, 5u, 1234u, 65535u, 3000000u}) {
        WaveTable expected{};
        model::Triangle(expected);
        model::Rand rnd{seed};
        model::Spikes(rnd, expected);

        FillTriangleWave();
        // Read before the spikes are added, so the end entries are compared with the real wave and
        // not only with the model.
        const int16_t first = ActiveWave[0];
        const int16_t last = ActiveWave[2047];
        srand(seed);
        AddWaveSpikes(&cycler);
        EXPECT_EQ(ActiveWave, expected) << "seed " << seed;
        EXPECT_EQ(ActiveWave[0], first);
        EXPECT_EQ(ActiveWave[2047], last);
        EXPECT_EQ(rand(), rnd()) << "seed " << seed;
    }
}

TEST(AddWaveSpikes, StaysWithinTheSampleRange) {
    PaletteCycler cycler{};
    cycler.spiky = 1;
    for (uint32_t seed = 0; seed < 50; ++seed) {
        srand(seed);
        FillPlateauWave();
        AddWaveSpikes(&cycler);
        // ASSERT ends the test at the first bad sample instead of reporting up to 2048 for a seed.
        for (int16_t v : ActiveWave) ASSERT_LE(std::abs(v), 16383) << "seed " << seed;
    }
}

}  // namespace
