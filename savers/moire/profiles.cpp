// The two profiles of a picture, each value the average of waveCount waves read from ActiveWave
// at the picture's wavelengths; and the column wave indices that the per-pixel wave types read.
#include <algorithm>

#include "common/waves.h"
#include "moire.h"
#include "shell/shell.h"

int16_t columnWaveStride = 0;
uint16_t ColumnWaveIndex[kMaxWaves * kMaxColumns];

namespace {

constexpr int32_t kWaveMask = kWaveLength - 1;

// Types 3 to 8 average the signed waves, so that waves can cancel; the others their magnitudes.
bool SignedProfiles(UINT patternType) { return patternType >= 3 && patternType <= 8; }

// The wave index of position t for one divisor: the quotient, taken in double precision and
// truncated toward zero, modulo 2048.
inline int32_t WaveIndex(int32_t t, double divisor) {
    return static_cast<int32_t>(static_cast<double>(t) / divisor) & kWaveMask;
}

// profile[i] for i = 0..count - 1: the average of the waves at position (offset + i), a 16-bit
// sum, for k from waveCount - 1 down to 0.
void ComputeProfile(int16_t* profile, int32_t count, int16_t offset, const float* divisors, UINT waveCount,
                    bool signedWaves) {
    // 1..kMaxWaves by the settings' rules; held there, so that no count divides by zero or
    // reads past the divisors.
    const auto n = std::clamp<int32_t>(static_cast<int32_t>(waveCount), 1, kMaxWaves);
    double divisor[kMaxWaves];
    for (int32_t k = 0; k < n; ++k) divisor[k] = static_cast<double>(divisors[k]);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t t = static_cast<uint16_t>(offset + i);
        int32_t sum = 0;
        for (int32_t k = n - 1; k >= 0; --k) {
            int32_t v = ActiveWave[static_cast<size_t>(WaveIndex(t, divisor[k]))];
            if (!signedWaves && v < 0) v = -v;
            sum += v;
        }
        profile[i] = static_cast<int16_t>(sum / n);
    }
}

// How many wave indices each column needs: types 6, 7 and 8 one per wave, type 16 the first two
// whatever the wave count; the other types read only the profiles.
int16_t ColumnWavesOfType(UINT patternType, UINT waveCount) {
    if (patternType >= 6 && patternType <= 8) return static_cast<int16_t>(waveCount);
    if (patternType == 16) return 2;
    return 0;
}

}  // namespace

void ComputePatternProfiles() {
    const PatternImage& image = patternImage;
    const bool signedWaves = SignedProfiles(image.patternType);
    const int32_t rows = static_cast<int32_t>(static_cast<uint16_t>(clientHeight)) + 1;
    const int32_t columns = static_cast<int32_t>(static_cast<uint16_t>(clientWidth)) + 1;
    ComputeProfile(RowProfile, rows, image.rowOffset, RowDivisors, image.waveCount, signedWaves);
    ComputeProfile(ColumnProfile, columns, image.columnOffset, ColumnDivisors, image.waveCount, signedWaves);

    // A column's wave indices depend on the column and the divisors alone, not on the row or on
    // the wave's samples (which the cycler may still change before the drawing begins), so they
    // are found once per picture instead of once per pixel.
    columnWaveStride = ColumnWavesOfType(image.patternType, image.waveCount);
    const int32_t stride = columnWaveStride;
    if (stride == 0) return;
    double divisor[kMaxWaves];
    for (int32_t j = 0; j < stride; ++j) divisor[j] = static_cast<double>(ColumnDivisors[j]);
    const int32_t drawn = columns - 1 < kMaxColumns ? columns - 1 : kMaxColumns;
    for (int32_t x = 0; x < drawn; ++x) {
        uint16_t* indices = ColumnWaveIndex + static_cast<size_t>(x) * static_cast<size_t>(stride);
        for (int32_t j = 0; j < stride; ++j) indices[j] = static_cast<uint16_t>(WaveIndex(x, divisor[j]));
    }
}
