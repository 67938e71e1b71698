// A picture's start: the order in which its random parameters are drawn, the profiles, random
// types and wave counts, coarse and smooth pictures, the cycler's set-up and the wave counts
// that the divisor tables cannot hold.
#include <algorithm>
#include <set>

#include "moire_fixture.h"

using zarvo::kernel::FaultPoint;

namespace {

// Fills ActiveWave with a wave whose sign changes every 16 entries, so that every profile meets
// both signs and waves can cancel.
void SignedWave() {
    for (int32_t i = 0; i < kWaveLength; ++i)
        ActiveWave[static_cast<size_t>(i)] = static_cast<int16_t>((i / 16 % 2 != 0 ? -1 : 1) * (1000 + 7 * i));
}

struct Parameters {
    int16_t columnOffset, rowOffset;
    float columnFactor, rowFactor;
    UINT bandModulus, xorDivisor;
    uint8_t shift;
    float columnDivisors[31], rowDivisors[31];
};

// The draws after the cycler's regeneration, in their order.
Parameters DrawParameters(model::Rand& r, bool coarse) {
    Parameters p{};
    p.columnOffset = static_cast<int16_t>(r() % 235);
    p.rowOffset = static_cast<int16_t>(r() % 235);
    p.columnFactor = model::Scaled(r(), 1.0, 0.05f);
    p.rowFactor = model::Scaled(r(), 1.0, 0.05f);
    p.bandModulus = static_cast<UINT>(r() % 12000 + 1);
    p.xorDivisor = static_cast<UINT>(r() % 12 + 1);
    p.shift = 6;
    if (coarse) {
        p.bandModulus = static_cast<UINT>(p.bandModulus + 2048);
        p.shift = static_cast<uint8_t>(r() % 2 + 6);
    }
    const float base = coarse ? 0.4f : 0.1f;
    for (int32_t i = 0; i < 31; ++i) {
        p.columnDivisors[i] = model::Scaled(r(), 2.0, base);
        p.rowDivisors[i] = model::Scaled(r(), 2.0, base);
    }
    return p;
}

bool SaverHas(const Parameters& p) {
    const PatternImage& image = patternImage;
    return image.columnOffset == p.columnOffset && image.rowOffset == p.rowOffset &&
           image.columnFactor == p.columnFactor && image.rowFactor == p.rowFactor &&
           image.bandModulus == p.bandModulus && image.xorDivisor == p.xorDivisor && image.shift == p.shift &&
           std::equal(p.columnDivisors, p.columnDivisors + 31, ColumnDivisors) &&
           std::equal(p.rowDivisors, p.rowDivisors + 31, RowDivisors);
}

class WithoutCycler : public MoireTest {
protected:
    // Without a palette the cycler cannot be had; it then draws no random numbers, so every
    // draw of a start is the picture's own, and ActiveWave is what the test put there.
    void SetUp() override {
        MoireTest::SetUp();
        host->FailCall(FaultPoint::CreatePalette);
    }
};

TEST_F(WithoutCycler, AStartDrawsItsParametersInOrderAndComputesTheProfiles) {
    for (UINT type = 0; type < 20; ++type) {
        SCOPED_TRACE(type);
        patternConfig.type = type;
        patternConfig.waves = 1 + type;
        SignedWave();
        const unsigned seed = 7 + type;
        srand(seed);
        ASSERT_TRUE(SaverStart());
        ASSERT_EQ(patternCycler, nullptr);

        model::Rand r{seed};
        r();  // the cycler's frequency range
        ASSERT_TRUE(SaverHas(DrawParameters(r, false)));
        EXPECT_EQ(patternImage.waveCount, 1 + type);
        EXPECT_EQ(patternImage.patternType, type);

        const model::Picture p = SaverPicture(false);
        ASSERT_TRUE(std::equal(p.rowProfile.begin(), p.rowProfile.end(), RowProfile));
        ASSERT_TRUE(std::equal(p.columnProfile.begin(), p.columnProfile.end(), ColumnProfile));
        // Types 3 to 8 keep the waves' signs, the others their magnitudes.
        const bool negative = std::any_of(RowProfile, RowProfile + lastRow + 2, [](int16_t v) { return v < 0; }) ||
                              std::any_of(ColumnProfile, ColumnProfile + lastColumn + 2,
                                          [](int16_t v) { return v < 0; });
        EXPECT_EQ(negative, type >= 3 && type <= 8);
    }
}

// Type 20, and any value above 19, draws a wave count 1..Waves and a type 0..18 for every picture,
// right after the effect and before the cycler's frequency range.
TEST_F(WithoutCycler, TypesAboveNineteenDrawATypeAndAWaveCountPerPicture) {
    for (UINT stored : {20u, 500u, 65535u}) {
        SCOPED_TRACE(stored);
        patternConfig.type = stored;
        patternConfig.waves = 2;
        srand(stored);
        model::Rand r{stored};
        std::set<UINT> types;
        std::set<UINT> waveCounts;
        for (int32_t picture = 0; picture < 400; ++picture) {
            ASSERT_TRUE(SaverStart());
            const UINT waveCount = static_cast<UINT>(r() % 2 + 1);
            const UINT type = static_cast<UINT>(r() % 19);
            r();
            DrawParameters(r, false);
            ASSERT_EQ(patternImage.waveCount, waveCount);
            ASSERT_EQ(patternImage.patternType, type);
            types.insert(type);
            waveCounts.insert(waveCount);
        }
        EXPECT_EQ(types.size(), 19u);
        EXPECT_EQ(types.count(19), 0u);
        EXPECT_EQ(waveCounts, (std::set<UINT>{1, 2}));
    }
}

TEST_F(WithoutCycler, TypeNineteenIsDrawnOnlyWhenSetItself) {
    patternConfig.type = 19;
    for (int32_t picture = 0; picture < 20; ++picture) {
        ASSERT_TRUE(SaverStart());
        EXPECT_EQ(patternImage.patternType, 19u);
        EXPECT_EQ(patternImage.waveCount, 2u);
    }
}

// A stored "Waves" of 0 would divide by zero and one above 31 would read past the divisor
// tables: they are held to 1 and 31, for fixed and drawn types alike.
TEST_F(WithoutCycler, WaveCountsOutsideTheTablesAreHeldToOneAndThirtyOne) {
    struct Case {
        UINT waves;
        UINT type;
        UINT lowest, highest;
    };
    for (Case c : {Case{0, 6, 1, 1}, Case{0, 20, 1, 1}, Case{31, 7, 31, 31}, Case{32, 8, 31, 31},
                   Case{65535, 16, 31, 31}, Case{65535, 20, 1, 31}}) {
        SCOPED_TRACE(testing::Message() << "waves " << c.waves << " type " << c.type);
        patternConfig.waves = c.waves;
        patternConfig.type = c.type;
        patternConfig.delay = 0;
        for (int32_t picture = 0; picture < 3; ++picture) {
            ASSERT_TRUE(SaverStart());
            EXPECT_GE(patternImage.waveCount, c.lowest);
            EXPECT_LE(patternImage.waveCount, c.highest);
            Steps(StepsPerPicture());
        }
    }
}

// A coarse picture (spikes in its wave, as Course always has) draws its shift after the XOR
// divisor and takes divisors from 0.4, a band modulus above 2048; a smooth one divisors from 0.1
// and shift 6. The cycler's own draws come between the frequency range and the parameters; the
// model finds how many there were from the first parameters and must then predict all the rest.
TEST_F(MoireTest, CoarseAndSmoothPicturesDrawTheirParametersAfterTheCyclers) {
    struct Kind {
        UINT effect;
        bool coarse;
    };
    for (Kind kind : {Kind{2, false}, Kind{3, true}}) {
        std::set<int32_t> shifts;
        for (unsigned seed = 1; seed <= 24; ++seed) {
            SCOPED_TRACE(testing::Message() << "effect " << kind.effect << " seed " << seed);
            saverEffect = kind.effect;
            patternConfig.type = 4;
            srand(seed);
            ASSERT_TRUE(SaverStart());
            ASSERT_EQ(patternCycler->spiky != 0, kind.coarse);

            model::Rand r{seed};
            r();  // the effect's spike draw
            EXPECT_EQ(patternCycler->frequencyRange, r() % 8 + 4);
            int32_t matches = 0;
            for (int32_t skipped = 0; skipped < 2000; ++skipped) {
                model::Rand after = r;
                for (int32_t i = 0; i < skipped; ++i) after();
                if (SaverHas(DrawParameters(after, kind.coarse))) ++matches;
            }
            EXPECT_EQ(matches, 1);

            const float low = kind.coarse ? 0.4f : 0.1f;
            for (int32_t i = 0; i < 31; ++i) {
                EXPECT_GE(ColumnDivisors[i], low);
                EXPECT_LE(ColumnDivisors[i], low + 2.0f);
                EXPECT_GE(RowDivisors[i], low);
                EXPECT_LE(RowDivisors[i], low + 2.0f);
            }
            if (kind.coarse) {
                EXPECT_GT(patternImage.bandModulus, 2048u);
                EXPECT_LE(patternImage.bandModulus, 14048u);
            } else {
                EXPECT_LE(patternImage.bandModulus, 12000u);
                EXPECT_EQ(patternImage.shift, 6);
            }
            shifts.insert(patternImage.shift);
        }
        EXPECT_EQ(shifts, kind.coarse ? (std::set<int32_t>{6, 7}) : (std::set<int32_t>{6}));
    }
}

TEST_F(MoireTest, TheSettingsConfigureTheCyclerAndThePicturesPacing) {
    patternConfig.rate = 38;
    patternConfig.delay = 1000;
    storedTweak = 65535;
    saverShifted = 0;
    saverEffect = 1;
    ASSERT_TRUE(SaverStart());
    ASSERT_NE(patternCycler, nullptr);
    EXPECT_EQ(patternImage.stepInterval, 63);
    EXPECT_EQ(patternImage.imageDurationMs, 1000000);
    EXPECT_EQ(patternCycler->regenerationPeriodMs, 65535000u);
    EXPECT_EQ(patternCycler->shifted, 0);
    EXPECT_EQ(storedEffect, 1);
    EXPECT_EQ(patternCycler->striped, 1);
    EXPECT_EQ(patternCycler->decayBase, 0.84f);
    EXPECT_EQ(patternCycler->decaySpread, 0.15f);
    EXPECT_GE(patternCycler->frequencyRange, 4);
    EXPECT_LE(patternCycler->frequencyRange, 11);
    // The picture was started with keepWave clear, so the regeneration drew a new wave.
    EXPECT_EQ(patternCycler->keepWave, 0);
}

}  // namespace
