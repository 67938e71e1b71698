// The twenty pattern types against the model: every row value, every index within 0..234, the
// phase of `alternate`, and the cases worked out by hand (type 16's divisor pairs, type 18's
// fixed shifts, windows one pixel high).
#include <algorithm>

#include "moire_fixture.h"

namespace {

constexpr uint8_t kUntouched = 0xEE;

// Computes row y with the saver and compares it, and the flag it leaves, with the model; column
// W must keep what it held.
void ExpectRowAsModel(const model::Picture& p, int32_t y) {
    bool alternate = patternProgress.alternate != 0;
    const std::vector<int32_t> expected = model::Row(p, y, alternate);
    PatternScanline[p.W] = kUntouched;
    ComputePatternRow(static_cast<UINT>(y));
    for (int32_t x = 0; x < p.W; ++x) {
        ASSERT_EQ(PatternScanline[x], expected[static_cast<size_t>(x)])
            << "type " << p.type << " row " << y << " column " << x;
        ASSERT_LE(PatternScanline[x], 234);
    }
    EXPECT_EQ(PatternScanline[p.W], kUntouched) << "column W was written";
    EXPECT_EQ(patternProgress.alternate != 0, alternate) << "type " << p.type;
}

TEST_F(MoireTest, EveryTypeMatchesTheModelOnSmoothAndCoarsePictures) {
    struct Kind {
        UINT effect;
        int16_t spiky;
    };
    for (Kind kind : {Kind{2, 0}, Kind{3, 1}}) {  // Smooth and Course
        for (UINT type = 0; type < 20; ++type) {
            SCOPED_TRACE(testing::Message() << "effect " << kind.effect << " type " << type);
            saverEffect = kind.effect;
            patternConfig.type = type;
            patternConfig.waves = 2 + type % 5 * 7;  // 2, 9, 16, 23, 30
            ASSERT_TRUE(SaverStart());
            ASSERT_EQ(patternCycler->spiky, kind.spiky);
            const model::Picture p = SaverPicture(false);
            ASSERT_TRUE(std::equal(p.rowProfile.begin(), p.rowProfile.end(), RowProfile));
            ASSERT_TRUE(std::equal(p.columnProfile.begin(), p.columnProfile.end(), ColumnProfile));
            for (int32_t y : {0, 1, 37, lastRow - 1, static_cast<int32_t>(lastRow)}) ExpectRowAsModel(p, y);
            patternProgress.alternate = 1;
            ExpectRowAsModel(p, 64);
        }
    }
}

// Profiles at the ends of their ranges, where a sum of two of them or of two magnitudes is
// largest: magnitudes 0..16383 for the magnitude types, -16383..16383 for types 3 to 8.
TEST_F(MoireTest, ExtremeProfilesStayWithinThePalette) {
    for (UINT type = 0; type < 20; ++type) {
        SCOPED_TRACE(type);
        patternConfig.type = type;
        ASSERT_TRUE(SaverStart());
        const bool signedKind = type >= 3 && type <= 8;
        for (int32_t shape = 0; shape < 3; ++shape) {
            for (int32_t i = 0; i <= lastRow + 1; ++i) {
                RowProfile[i] = static_cast<int16_t>(
                    shape == 0 ? 16383 : (i % 3 == 0 ? 16383 : (signedKind ? -16383 : i * 97 % 16384)));
            }
            for (int32_t i = 0; i <= lastColumn + 1; ++i) {
                ColumnProfile[i] = static_cast<int16_t>(
                    shape == 1 && signedKind ? -16383 : (i % 2 == 0 ? 16383 : i * 131 % 16384));
            }
            patternImage.shift = static_cast<uint8_t>(6 + shape % 2);
            patternImage.bandModulus = shape == 2 ? 1 : 14048;
            const model::Picture p = SaverPicture(true);
            for (int32_t y : {0, 5, static_cast<int32_t>(lastRow)}) ExpectRowAsModel(p, y);
        }
    }
}

// With `alternate` clear, the first pixel of a row (x = W - 1) uses divisor pair 1, the next
// pair 0. Row 0 reads wave entry 0 for both row divisors.
TEST_F(MoireTest, TypeSixteenBeginsWithDivisorPairOne) {
    patternConfig.type = 16;
    ASSERT_TRUE(SaverStart());
    ActiveWave.fill(0);
    ColumnDivisors[0] = 1.0f;  // column 158 reads entry 158, column 157 entry 157
    ColumnDivisors[1] = 2.0f;  // column 158 reads entry 79
    ActiveWave[158] = 1000;
    ActiveWave[79] = 3000;
    ActiveWave[157] = 5000;
    patternImage.shift = 6;
    ComputePatternProfiles();
    patternProgress.alternate = 0;
    ComputePatternRow(0);
    EXPECT_EQ(PatternScanline[158], 3000 >> 7);  // pair 1
    EXPECT_EQ(PatternScanline[157], 5000 >> 7);  // pair 0
}

// Type 18 shifts by 7 where `alternate` is set and by 5 where it is clear, whatever the
// picture's shift: with P = 1000 and Q = 3000 everywhere, P + Q = S1 = 4000.
TEST_F(MoireTest, TypeEighteenShiftsBySevenAndFive) {
    patternConfig.type = 18;
    ASSERT_TRUE(SaverStart());
    for (uint8_t shift : {6, 7}) {
        std::fill(RowProfile, RowProfile + lastRow + 2, int16_t{1000});
        std::fill(ColumnProfile, ColumnProfile + lastColumn + 2, int16_t{3000});
        patternImage.shift = shift;
        patternProgress.alternate = 0;
        ComputePatternRow(10);
        EXPECT_EQ(PatternScanline[lastColumn - 1], 4000 >> 5) << "shift " << int{shift};
        EXPECT_EQ(PatternScanline[lastColumn - 2], 4000 >> 7) << "shift " << int{shift};
    }
}

// Each alternating type flips the flag once per computed pixel, W = clientWidth - 1 times per
// row: on a width of 160 its phase changes from row to row, on 161 it does not.
TEST_F(MoireTest, AlternateFlipsOncePerComputedPixel) {
    patternConfig.type = 10;
    ASSERT_TRUE(SaverStart());
    patternProgress.alternate = 0;
    ComputePatternRow(0);
    EXPECT_EQ(patternProgress.alternate, 1);
    ComputePatternRow(1);
    EXPECT_EQ(patternProgress.alternate, 0);
    patternConfig.type = 0;  // a type that leaves it alone
    ASSERT_TRUE(SaverStart());
    patternProgress.alternate = 1;
    ComputePatternRow(0);
    EXPECT_EQ(patternProgress.alternate, 1);
}

class OnePixelWindow : public MoireTest, public testing::WithParamInterface<std::pair<int16_t, int16_t>> {
protected:
    void SetUp() override { SetUpScreen(GetParam().first, GetParam().second); }
};

// Types 8 and 14 take remainders by lastRow and lastColumn; a window one pixel high or wide (or
// both) has no remainder to take and reads its only row or column instead.
TEST_P(OnePixelWindow, DrawsWholePicturesOfTheDividingTypes) {
    for (UINT type : {8u, 14u}) {
        SCOPED_TRACE(type);
        patternConfig.type = type;
        patternConfig.delay = 0;
        ASSERT_TRUE(SaverStart());
        for (int32_t i = 0; i < 2 * StepsPerPicture(); ++i) {
            SaverStep();
            for (int32_t x = 0; x < lastColumn; ++x) ASSERT_LE(PatternScanline[x], 234);
        }
        EXPECT_EQ(patternProgress.blockSize, 16u);
    }
    // A row of a window one pixel high reads RowProfile[0] where a taller window takes (2y) mod H
    // or (100c + y) mod H. Every wave sample 1000 makes I = 2000, and with bandModulus 1000 type
    // 8 takes its doubled indices (q = 2); type 14 has c = 2000 >> 12 = 0.
    if (lastRow == 0 && lastColumn > 1) {
        patternConfig.type = 8;
        ASSERT_TRUE(SaverStart());
        ActiveWave.fill(1000);
        ComputePatternProfiles();
        std::fill(RowProfile, RowProfile + 2, int16_t{2000});
        std::fill(ColumnProfile, ColumnProfile + lastColumn + 2, int16_t{0});
        patternImage.shift = 6;
        patternImage.bandModulus = 1000;
        for (UINT type : {8u, 14u}) {
            patternImage.patternType = type;
            ComputePatternRow(0);
            for (int32_t x = 0; x < lastColumn; ++x) ASSERT_EQ(PatternScanline[x], 2000 >> 6) << type << " " << x;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, OnePixelWindow,
                         testing::Values(std::pair<int16_t, int16_t>{160, 1}, std::pair<int16_t, int16_t>{1, 120},
                                         std::pair<int16_t, int16_t>{1, 1}, std::pair<int16_t, int16_t>{2, 2}));

}  // namespace
