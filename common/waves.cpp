// The wave tables and their generators.
//
// SineTable is computed at compile time: a series sine in double over a quarter wave, rounded
// to the nearest integer (halves away from zero). No entry of 16382 sin(x) lies within 0.001 of
// a half, so the series' last-bit differences from a library sine cannot change an entry; the
// tests check every entry against the library sine.
#include "common/waves.h"

#include <cstdlib>

#include "common/cycler.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// sin(x) for 0 <= x <= pi/2 by its Taylor series, which has converged to double precision long
// before the last term.
constexpr double QuarterSine(double x) {
    double term = x;
    double sum = x;
    for (int n = 1; n < 30; ++n) {
        term = -term * x * x / ((2.0 * n) * (2.0 * n + 1.0));
        sum += term;
    }
    return sum;
}

// sin(2 pi n / 2048), folded into the first quarter by the symmetries of the sine.
constexpr double TableSine(int n) {
    n %= kWaveLength;
    const int quarter = kWaveLength / 4;
    const double step = 2.0 * kPi / kWaveLength;
    if (n <= quarter) return QuarterSine(n * step);
    if (n <= 2 * quarter) return QuarterSine((2 * quarter - n) * step);
    if (n <= 3 * quarter) return -QuarterSine((n - 2 * quarter) * step);
    return -QuarterSine((kWaveLength - n) * step);
}

constexpr int16_t RoundToNearest(double v) {
    return static_cast<int16_t>(v < 0 ? -static_cast<int32_t>(-v + 0.5) : static_cast<int32_t>(v + 0.5));
}

constexpr WaveTable MakeSineTable() {
    WaveTable table{};
    for (int i = 0; i < kWaveLength; ++i) table[i] = RoundToNearest(16382.0 * TableSine(i + 1));
    // The one entry of the table that the rounding of 16382 sin(x) does not give (-3981).
    table[1967] = -3980;
    return table;
}

constexpr WaveTable kSineTable = MakeSineTable();
static_assert(kSineTable[0] == 50 && kSineTable[511] == 16382 && kSineTable[1023] == 0);
static_assert(kSineTable[1535] == -16382 && kSineTable[2047] == 0 && kSineTable[1967] == -3980);

// One smoothing pass: each entry from last down to 1 becomes the truncated mean of itself and
// its two neighbours, in place, so it sees the already smoothed entry above it.
void SmoothDescending(int16_t last) {
    for (int16_t i = last; i >= 1; --i) {
        const int32_t sum = static_cast<int32_t>(ActiveWave[i - 1]) + ActiveWave[i] + ActiveWave[i + 1];
        ActiveWave[i] = static_cast<int16_t>(sum / 3);
    }
}

}  // namespace

constinit const WaveTable SineTable = kSineTable;
WaveTable ActiveWave{};

void FillTriangleWave() {
    int32_t value = 0;
    int16_t step = 31;
    for (int16_t i = 0; i < kWaveLength; ++i) {
        ActiveWave[i] = static_cast<int16_t>(value);
        value += step;
        if (value >= 16383) {
            value = 16383;
            step = static_cast<int16_t>(-step);
        } else if (value <= -16383) {
            value = -16383;
            step = static_cast<int16_t>(-step);
        }
    }
}

void CopySineWave() { ActiveWave = SineTable; }

void FillPlateauWave() {
    // 34 plateaus of 60 samples and a last one of 8, each a random level of random sign.
    int16_t level = 0;
    for (int16_t i = 0; i < kWaveLength; ++i) {
        if (i % 60 == 0) {
            const int16_t sign = static_cast<int16_t>(rand());
            const int16_t magnitude = static_cast<int16_t>(rand() % 16383);
            level = (sign & 1) == 0 ? magnitude : static_cast<int16_t>(-magnitude);
        }
        ActiveWave[i] = level;
    }
    // The first entry takes the last plateau's level, so the wave joins up across the wrap.
    ActiveWave[0] = ActiveWave[kWaveLength - 1];
    for (int16_t pass = 0; pass < 96; ++pass) SmoothDescending(kWaveLength - 3);
}

void AddWaveSpikes(PaletteCycler* cycler) {
    if (cycler == nullptr || cycler->spiky == 0) return;
    const int16_t count = static_cast<int16_t>(rand() % 128 + 48);
    const int16_t passes = static_cast<int16_t>(rand() % 48 + 48);
    for (int16_t n = 0; n < count; ++n) {
        // A spike is three equal entries around j; j stays within 2..2045, so entries 0 and
        // 2047 are reached only by the smoothing.
        const int16_t j = static_cast<int16_t>(rand() % 2044 + 2);
        const int16_t v = static_cast<int16_t>(rand() % 16383);
        ActiveWave[j + 1] = v;
        ActiveWave[j] = v;
        ActiveWave[j - 1] = v;
    }
    for (int16_t pass = 0; pass < passes; ++pass) SmoothDescending(kWaveLength - 2);
}
