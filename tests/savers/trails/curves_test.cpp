// The start of a Cyclics picture and the motion of its curves.
#include <cmath>
#include <utility>

#include "trails_fixture.h"

using zarvo::kernel::FaultPoint;

namespace trails_test {
namespace {

// Checks how a picture's curves are set up and how they move. ResetCurve puts a curve at its
// beginning and each AdvanceCurve takes it one position further, using the global point count,
// families and speeds. The tests therefore start the saver first and then overwrite those globals
// where they need fixed values. Random choices are checked against a second generator with the
// same seed, and the motion against a separate model that must agree exactly.
class CyclicCurves : public TrailsTest {};

// At the first position every point has stood at the centre before, and the last point, whose
// phase is 0, stands at x = centreX, y = centreY + trunc(A). With all angles 0 the y amplitude
// term is 0 except for family 6, sin(cos 0 + sin 0) = sin 1: A = centreX x 0.8414709848.
TEST_F(CyclicCurves, TheFirstPositionOfThePhaseZeroPointIsAboveTheCentreByTheAmplitude) {
    struct Screen {
        int32_t width, height;
        int16_t centreX, centreY, familySixOffset;
    };
    // The y amplitude is scaled by centreX too, not by centreY. On the widest screen the family 6
    // point is therefore expected at 540 + 807 = 1347, beyond the bottom edge.
    const Screen screens[] = {
        {640, 480, 320, 240, 269},    // 320 x sin 1 = 269.27
        {641, 481, 320, 240, 269},    // odd sizes: (641 - 1) / 2
        {1920, 1080, 960, 540, 807},  // 960 x sin 1 = 807.81
    };
    for (const Screen& screen : screens) {
        UseHost({.width = screen.width, .height = screen.height});
        StartSaver();
        ASSERT_EQ(centreX, screen.centreX);
        ASSERT_EQ(centreY, screen.centreY);
        // Phase 0 belongs to index count - 1, so with a single point the first point is also the
        // last.
        for (int16_t count : {1, 4, 99}) {
            for (int16_t x = 1; x <= 8; ++x) {
                for (int16_t y = 1; y <= 8; ++y) {
                    SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height << ", " << count
                                                    << " points, families " << x << "/" << y);
                    pointCount = count;
                    xFamily = x;
                    yFamily = y;
                    ResetCurve(drawCurve);
                    AdvanceCurve(drawCurve);
                    const CyclicPoint& last = drawCurve.points[count - 1];
                    EXPECT_EQ(last.x, screen.centreX);
                    EXPECT_EQ(last.y, screen.centreY + (y == 6 ? screen.familySixOffset : 0));
                    for (int16_t k = 0; k < count; ++k) {
                        EXPECT_EQ(drawCurve.points[k].previousX, screen.centreX);
                        EXPECT_EQ(drawCurve.points[k].previousY, screen.centreY);
                    }
                }
            }
        }
        DestroyWindow(window);
    }
}

TEST_F(CyclicCurves, AStartPutsBothCurvesAtTheSameFirstPosition) {
    Store("Cyclics", 17);
    StartSaver();
    for (uint32_t seed : {1u, 1000u, 54321u}) {
        srand(seed);
        SaverStart();
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", families " << xFamily << "/" << yFamily);
        // Only family 6 has a y amplitude at angle 0: 320 x sin 1 = 269.27, truncated to 269. The
        // other families give 0.
        const int32_t offset = static_cast<int32_t>(static_cast<float>(320 * std::sin(yFamily == 6 ? 1.0 : 0.0)));
        EXPECT_EQ(drawCurve.points[16].x, 320);
        EXPECT_EQ(drawCurve.points[16].y, 240 + offset);
        // Equal positions alone would not keep the curves on one path: the phases and angles
        // decide where each goes next, so they must match as well.
        for (int16_t k = 0; k < 17; ++k) {
            const CyclicPoint& drawn = drawCurve.points[k];
            const CyclicPoint& erased = eraseCurve.points[k];
            EXPECT_EQ(drawn.x, erased.x);
            EXPECT_EQ(drawn.y, erased.y);
            EXPECT_EQ(drawn.phase, erased.phase);
            EXPECT_EQ(drawn.previousX, 320);
            EXPECT_EQ(drawn.previousY, 240);
            EXPECT_EQ(erased.previousX, 320);
            EXPECT_EQ(erased.previousY, 240);
        }
        EXPECT_EQ(drawCurve.a, eraseCurve.a);
        EXPECT_EQ(drawCurve.b, eraseCurve.b);
        EXPECT_EQ(drawCurve.c, eraseCurve.c);
        EXPECT_EQ(drawCurve.d, eraseCurve.d);
    }
}

// Without a palette the cycler is absent and draws nothing, so every rand() of a start is the
// saver's own: pulse numerator, pulse divisor, lifetime, frequency range, the three speeds, the
// two families, the mirror flag and the step interval, in that order.
TEST_F(CyclicCurves, AStartDrawsItsRandomNumbersInOrder) {
    // The failure has to be set up before the start that creates the palette.
    host->FailCall(FaultPoint::CreatePalette);
    StartSaver();
    ASSERT_EQ(saverCycler, nullptr);
    const float oneIn32767 = 1.0f / 32767.0f;
    for (UINT spasticity : {25u, 50u, 0u}) {
        for (uint32_t seed : {1u, 1000u, 65535u}) {
            SCOPED_TRACE(testing::Message() << "Spasticity " << spasticity << ", seed " << seed);
            storedSpasticity = spasticity;
            // Higher Spasticity gives a smaller value: 25 gives 26, 50 gives 1 and 0 gives 51. It
            // is never 0 here, which matters because the speeds are divided by it.
            const int32_t calm = 51 - static_cast<int32_t>(spasticity);
            srand(seed);
            SaverStart();

            ReferenceGenerator g{seed};
            // Both numbers are drawn in separate statements because C++ does not fix which operand
            // of a division is evaluated first.
            const int32_t pulseDraw = g();
            const int32_t divisorDraw = g();
            EXPECT_EQ(pulseSpeed,
                      (static_cast<float>(pulseDraw) * oneIn32767) / (static_cast<float>(divisorDraw % 5) + 5.0f));
            // With calm 26 this is g() % 260 + 20, a lifetime of 20 to 279 whole seconds.
            EXPECT_EQ(restartDeadline, kStartTick + static_cast<uint32_t>(g() % (calm * 10) + 20) * 1000u);
            // The saver draws this number even without a cycler, so it must be taken here or all
            // later predictions would be off by one draw.
            g();  // the cycler's frequency range
            // The added 0.05 keeps a speed above zero even when the draw is 0. With calm 1 speedA
            // lies between 0.05 / 3 and 1.05 / 3, about 0.017 to 0.35.
            EXPECT_EQ(speedA, (static_cast<float>(g()) * oneIn32767 + 0.05f) / (static_cast<float>(calm) * 3.0f));
            EXPECT_EQ(speedB, (static_cast<float>(g()) * oneIn32767 + 0.05f) / (static_cast<float>(calm) * 5.0f));
            EXPECT_EQ(speedC, (static_cast<float>(g()) * oneIn32767 + 0.05f) / (static_cast<float>(calm) * 4.0f));
            EXPECT_EQ(xFamily, g() % 8 + 1);
            EXPECT_EQ(yFamily, g() % 8 + 1);
            EXPECT_EQ(mirrorImages, g() % 2);
            EXPECT_EQ(stepInterval, static_cast<DWORD>(g() % 20 + 30));
            // The saver's next number must be the model's twelfth, which fails if a start draws
            // one more or one fewer.
            EXPECT_EQ(rand(), g()) << "a start draws exactly eleven numbers";
            EXPECT_EQ(calmness, calm);
            EXPECT_EQ(colourIndex, 0);
            EXPECT_EQ(colourStep, 1);
            EXPECT_EQ(eraseDelay, 0);
        }
    }
}

// Spasticity 50 leaves a calmness of 1, so the lifetime is rand() % 10 + 20 seconds.
TEST_F(CyclicCurves, SpasticityFiftyGivesPicturesOfTwentyToTwentyNineSeconds) {
    Store("Spasticity", 50);
    StartSaver();
    uint32_t shortest = UINT32_MAX, longest = 0;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        srand(seed);
        SaverStart();
        const uint32_t lifetime = restartDeadline - GetTickCount();
        EXPECT_EQ(lifetime % 1000, 0u);
        shortest = std::min(shortest, lifetime);
        longest = std::max(longest, lifetime);
    }
    EXPECT_EQ(shortest, 20000u);
    EXPECT_EQ(longest, 29000u);
}

// A reference model of the motion, written out from the rules: the amplitude and argument terms
// of each family in double, A and B rounded to float, the positions truncated, then the angles
// advanced and every phase shifted by sin(a + b) x 0.01 with the new angles.
struct ModelCurve {
    // The angle d has no speed of its own: it is set to sin(c) after each step and so stays within
    // -1 to 1.
    float a = 0, b = 0, c = 0, d = 0;
    float phase[5];
    int16_t x[5], y[5];
};

// Returns the amplitude term first and the argument term second. The sums of two angles are formed
// in float before they are widened, because adding in double could change the last bits and the
// comparison is exact.
std::pair<double, double> ModelTerms(int16_t family, const ModelCurve& m) {
    const double a = m.a, b = m.b, d = m.d;
    const float aPlusB = m.a + m.b, aPlusD = m.a + m.d, bPlusD = m.b + m.d;
    switch (family) {
        case 1: return {std::sin(a), std::cos(b)};
        case 2: return {std::sin(a), std::sin(static_cast<double>(aPlusB))};
        case 3: return {std::sin(static_cast<double>(aPlusB)), std::sin(b)};
        case 4: return {std::sin(static_cast<double>(aPlusD)), std::sin(static_cast<double>(bPlusD))};
        case 5: return {std::sin(a), std::sin(std::cos(b) + d)};
        case 6: return {std::sin(std::cos(a) + d), std::sin(a)};
        case 7: return {std::sin(d), std::sin(std::sin(d) + d)};
        default: return {std::sin(static_cast<double>(bPlusD)), std::sin(d)};
    }
}

TEST_F(CyclicCurves, EveryFamilyMovesAsTheReferenceModelDoes) {
    UseHost({.width = 1920, .height = 1080});
    StartSaver();
    constexpr int16_t kPoints = 5;
    constexpr int kSteps = 300;
    for (int16_t xf = 1; xf <= 8; ++xf) {
        for (int16_t yf = 1; yf <= 8; ++yf) {
            SCOPED_TRACE(testing::Message() << "families " << xf << "/" << yf);
            pointCount = kPoints;
            xFamily = xf;
            yFamily = yf;
            // Replaces the random speeds. The model below repeats these three constants, so they
            // must be changed together.
            speedA = 0.0213f;
            speedB = 0.0137f;
            speedC = 0.0311f;
            ResetCurve(drawCurve);

            ModelCurve m;
            const float step = 6.283184f / 5.0f;
            float acc = 0.0f;
            // Phases are handed out from the last point backwards: point 4 gets 0, point 3 about
            // 1.257 and point 0 about 5.03. They are summed rather than multiplied, as a product
            // could round differently.
            for (int k = kPoints - 1; k >= 0; --k) {
                m.phase[k] = acc;
                acc = step + acc;
            }
            for (int s = 0; s < kSteps; ++s) {
                // The terms are taken before the angles move, so the first position is the one for
                // angles 0.
                const auto [xAmp, xArg] = ModelTerms(xf, m);
                const auto [yAmp, yArg] = ModelTerms(yf, m);
                const float ax = static_cast<float>(960.0 * xAmp);
                const float ay = static_cast<float>(960.0 * yAmp);
                for (int k = 0; k < kPoints; ++k) {
                    const float bx = static_cast<float>(static_cast<double>(m.phase[k]) * xArg);
                    const float by = static_cast<float>(static_cast<double>(m.phase[k]) * yArg);
                    // Only the offset is truncated, towards zero, before the centre is added: an
                    // offset of -1.5 gives 959, while truncating the sum 958.5 would give 958.
                    m.x[k] = static_cast<int16_t>(960 + std::trunc(std::sin(static_cast<double>(bx)) * ax));
                    m.y[k] = static_cast<int16_t>(540 + std::trunc(std::cos(static_cast<double>(by)) * ay));
                }
                m.a += 0.0213f;
                m.b += 0.0137f;
                m.c += 0.0311f;
                // Uses the c just advanced, as the shift below uses the new a and b. Taking the
                // old angles would put every later position one step behind.
                m.d = static_cast<float>(std::sin(static_cast<double>(m.c)));
                const float shift = static_cast<float>(std::sin(static_cast<double>(m.a + m.b)) * 0.01);
                for (float& p : m.phase) p += shift;

                AdvanceCurve(drawCurve);
                for (int k = 0; k < kPoints; ++k) {
                    // Stops at the first difference, since each step builds on the one before and
                    // the later ones would only repeat it.
                    ASSERT_EQ(drawCurve.points[k].x, m.x[k]) << "step " << s << ", point " << k;
                    ASSERT_EQ(drawCurve.points[k].y, m.y[k]) << "step " << s << ", point " << k;
                    ASSERT_EQ(drawCurve.points[k].phase, m.phase[k]) << "step " << s << ", point " << k;
                }
                ASSERT_EQ(drawCurve.d, m.d);
            }
        }
    }
}

}  // namespace
}  // namespace trails_test
