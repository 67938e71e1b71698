// The twenty pattern types: the palette index of every pixel of a row, from the two profiles
// (P = RowProfile[y], Q = ColumnProfile[x]), their mirror images (P' = RowProfile[H - y],
// Q' = ColumnProfile[W - x]) and, in types 6, 7, 8 and 16, the wave itself.
//
// One row function per type, found in a table by the picture's type. Each runs over
// x = W - 1 down to 0; what depends only on the row (its profile values, its wave samples, its
// XOR term, its doubled and displaced row indices) is found once before its loop.
//
// Sums of two profile values or two samples are 16-bit; everything else is 32-bit. The values
// shifted and reduced are never negative, because the profiles of every type but 3..8 are
// magnitudes and types 3..8 take magnitudes before they shift.
#include <algorithm>
#include <iterator>

#include "common/waves.h"
#include "moire.h"

namespace {

constexpr int32_t kColours = kPatternColours;
constexpr int32_t kWaveMask = kWaveLength - 1;

inline int32_t Sum16(int32_t a, int32_t b) { return static_cast<int16_t>(a + b); }
inline int32_t Abs(int32_t v) { return v < 0 ? -v : v; }

// An unsigned 16-bit remainder by lastRow or lastColumn. A window one pixel high or wide has
// nothing to divide by; its only row or column, 0, is then the answer.
inline int32_t Remainder(int32_t value, int32_t last) {
    return last > 0 ? static_cast<int32_t>(static_cast<uint16_t>(value) % static_cast<uint16_t>(last)) : 0;
}

// ActiveWave at trunc(position / divisor) mod 2048, the quotient in double precision.
inline int16_t WaveAt(int32_t position, float divisor) {
    const auto q = static_cast<int32_t>(static_cast<double>(position) / static_cast<double>(divisor));
    return ActiveWave[static_cast<size_t>(q & kWaveMask)];
}

// trunc(position x factor) mod 235: the XOR terms T and R of types 2, 5 and 17. A 16-bit
// position times a float is exact in double precision.
inline int32_t ScaledTerm(int32_t position, double factor) {
    return static_cast<int32_t>(position * factor) % kColours;
}

// A mirror choice: v itself for q = 0, else the first, second or third mirror term.
inline int32_t Choose(int32_t q, int32_t v, int32_t t1, int32_t t2, int32_t t3) {
    switch (q) {
        case 1: return t1;
        case 2: return t2;
        case 3: return t3;
        default: return v;
    }
}

// The row being drawn and the picture's parameters, with the terms the types are written in.
// Each field keeps the type of what it is taken from, so that the compiler knows the divisors to
// be non-negative and takes a band's remainder by 4 as a mask.
struct Row {
    const int16_t* columns;  // ColumnProfile
    const int16_t* rows;     // RowProfile
    UINT y;
    int16_t W;   // lastColumn
    int16_t H;   // lastRow
    int16_t P;   // RowProfile[y]
    int16_t Pm;  // P', RowProfile[H - y]
    uint8_t s;   // shift
    UINT M;      // bandModulus
    UINT D;      // xorDivisor
    int16_t n;   // waveCount, held to 1..31

    int32_t Sum(int32_t x) const { return Sum16(P, columns[x]); }      // P + Q
    int32_t S1(int32_t x) const { return Sum16(Pm, columns[W - x]); }  // P' + Q'
    int32_t S2(int32_t x) const { return Sum16(Pm, columns[x]); }      // P' + Q
    int32_t S3(int32_t x) const { return Sum16(columns[W - x], P); }   // Q' + P
    int32_t Index(int32_t v) const { return (v >> s) % kColours; }     // (v >> s) mod 235

    // A mirror choice by q: v itself for q = 0, else S1, S2 or S3.
    int32_t MirrorChoice(int32_t q, int32_t v, int32_t x) const { return Choose(q, v, S1(x), S2(x), S3(x)); }
    // A magnitude mirror choice by q: v itself for q = 0, else |S1|, |S2| or |S3|.
    int32_t MagnitudeMirrorChoice(int32_t q, int32_t v, int32_t x) const {
        return Choose(q, v, Abs(S1(x)), Abs(S2(x)), Abs(S3(x)));
    }
    // The band of v picks the mirror variant: q = (v / M) mod 4.
    int32_t Band(int32_t v) const { return (v / M) % 4; }
    // The magnitude mirror choice by v's band, of types 4, 7 and 15.
    int32_t BandMirroredMagnitude(int32_t v, int32_t x) const { return MagnitudeMirrorChoice(Band(v), v, x); }
};

// PatternScanline[x] = pixel(x) for x = W - 1 down to 0.
template <typename Pixel>
inline void ForEachPixel(const Row& row, Pixel pixel) {
    uint8_t* out = PatternScanline;
    for (int32_t x = row.W - 1; x >= 0; --x) out[x] = static_cast<uint8_t>(pixel(x));
}

// The same for the types that read `alternate` and flip it once per pixel.
template <typename Pixel>
inline void ForEachAlternatingPixel(const Row& row, Pixel pixel) {
    bool alternate = patternProgress.alternate != 0;
    uint8_t* out = PatternScanline;
    for (int32_t x = row.W - 1; x >= 0; --x) {
        out[x] = static_cast<uint8_t>(pixel(x, alternate));
        alternate = !alternate;
    }
    patternProgress.alternate = alternate ? 1 : 0;
}

// The same with I, the average over the picture's waves of |Wx(j) + Wy(j)|: the row's samples
// Wy(k) go into RowTerms (k from n - 1 down to 0), the columns' come from their wave indices.
template <typename Pixel>
inline void ForEachWaveAveragePixel(const Row& row, Pixel pixel) {
    const int32_t n = row.n;
    for (int32_t k = n - 1; k >= 0; --k) RowTerms[k] = WaveAt(row.y, RowDivisors[k]);
    const int16_t* wave = ActiveWave.data();
    const int16_t* rowTerms = RowTerms;
    const uint16_t* indices = ColumnWaveIndex;
    const int32_t stride = columnWaveStride;
    ForEachPixel(row, [=](int32_t x) {
        const uint16_t* index = indices + static_cast<size_t>(x) * static_cast<size_t>(stride);
        int32_t sum = 0;
        for (int32_t j = 0; j < n; ++j) sum += Abs(Sum16(wave[index[j]], rowTerms[j]));
        return pixel(x, sum / n);
    });
}

// --- The profiles' sum --------------------------------------------------------------------------

// Type 0: P + Q.
void SumRow(const Row& r) {
    ForEachPixel(r, [r](int32_t x) { return r.Index(r.Sum(x)); });
}

// Type 1: P + Q, mirrored by its band.
void BandMirroredSumRow(const Row& r) {
    ForEachPixel(r, [r](int32_t x) {
        const int32_t v = r.Sum(x);
        return r.Index(r.MirrorChoice(r.Band(v), v, x));
    });
}

// Type 9: P + Q, mirrored by the diagonal (x + y) mod 4.
void DiagonalMirroredSumRow(const Row& r) {
    ForEachPixel(r, [r](int32_t x) { return r.Index(r.MirrorChoice((x + r.y) & 3, r.Sum(x), x)); });
}

// Types 2 and 5: twenty stripes of the sum (or of its magnitude), plus (T xor R) / D.
template <bool kMagnitude>
void StripesWithXorRow(const Row& r) {
    const int32_t R = ScaledTerm(r.y, static_cast<double>(patternImage.rowFactor));
    const double columnFactor = patternImage.columnFactor;
    ForEachPixel(r, [r, R, columnFactor](int32_t x) {
        const int32_t v = kMagnitude ? Abs(r.Sum(x)) : r.Sum(x);
        const int32_t T = ScaledTerm(x, columnFactor);
        return ((v >> r.s) % 20 + (T ^ R) / r.D) % kColours;
    });
}

// --- The magnitude of the sum, and the mirror's -------------------------------------------------

// Type 3: |P + Q|.
void MagnitudeRow(const Row& r) {
    ForEachPixel(r, [r](int32_t x) { return r.Index(Abs(r.Sum(x))); });
}

// Type 4: |P + Q|, mirrored by its band.
void BandMirroredMagnitudeRow(const Row& r) {
    ForEachPixel(r, [r](int32_t x) {
        const int32_t v = Abs(r.Sum(x));
        return r.Index(r.BandMirroredMagnitude(v, x));
    });
}

// Type 11: the bits that the direct and the mirrored magnitude share.
void MagnitudeAndMirrorRow(const Row& r) {
    ForEachPixel(r, [r](int32_t x) { return ((Abs(r.S1(x)) >> r.s) & (Abs(r.Sum(x)) >> r.s)) % kColours; });
}

// Type 12: the magnitude with the low four bits of the mirror's added.
void MagnitudeWithMirrorDetailRow(const Row& r) {
    ForEachPixel(r, [r](int32_t x) { return ((Abs(r.Sum(x)) >> r.s) + ((Abs(r.S1(x)) >> r.s) & 15)) % kColours; });
}

// Type 13: the direct and the mirrored magnitude added. Two magnitudes of 16-bit sums: up to
// 65532, so the total is held in 32 bits.
void MagnitudePlusMirrorRow(const Row& r) {
    ForEachPixel(r, [r](int32_t x) { return ((Abs(r.Sum(x)) + Abs(r.S1(x))) >> (r.s + 1)) % kColours; });
}

// Type 14: the magnitude of the profiles displaced by 100c, c = (P + Q) >> (s + 6).
//
// c of magnitude profiles is 0..7; for those the row index and the column shift are found once
// per row, since (100c + x) mod W = ((100c mod W) + x) mod W when 0 <= x < W. Any other c takes
// the remainders as they stand.
void DisplacedMagnitudeRow(const Row& r) {
    int32_t rowIndex[8];
    int32_t columnShift[8];
    for (int32_t c = 0; c < 8; ++c) {
        rowIndex[c] = r.rows[Remainder(100 * c + r.y, r.H)];
        columnShift[c] = Remainder(100 * c, r.W);
    }
    ForEachPixel(r, [r, &rowIndex, &columnShift](int32_t x) {
        const int32_t c = r.Sum(x) >> (r.s + 6);
        int32_t v;
        if (c >= 0 && c < 8) {
            int32_t column = columnShift[c] + x;
            if (column >= r.W) column -= r.W;
            v = Abs(Sum16(rowIndex[c], r.columns[column]));
        } else {
            v = Abs(Sum16(r.rows[Remainder(100 * c + r.y, r.H)], r.columns[Remainder(100 * c + x, r.W)]));
        }
        return r.Index(v);
    });
}

// --- The average of the waves, I ----------------------------------------------------------------

// Type 6: I.
void WaveAverageRow(const Row& r) {
    ForEachWaveAveragePixel(r, [r](int32_t, int32_t v) { return r.Index(v); });
}

// Type 7: I, mirrored by its band.
void BandMirroredWaveAverageRow(const Row& r) {
    ForEachWaveAveragePixel(r, [r](int32_t x, int32_t v) { return r.Index(r.BandMirroredMagnitude(v, x)); });
}

// Type 8: I, or by its band (q = (v / M) mod 3) the mirror's magnitude (q = 1) or that of the
// profiles at twice the row and column (q = 2).
void DoubledWaveAverageRow(const Row& r) {
    const int32_t doubledRow = r.rows[Remainder(2 * r.y, r.H)];
    ForEachWaveAveragePixel(r, [r, doubledRow](int32_t x, int32_t v) {
        const int32_t q = (v / r.M) % 3;
        if (q == 1) {
            v = Abs(r.S1(x));
        } else if (q == 2) {
            // (2x) mod W for 0 <= x < W.
            const int32_t doubled = 2 * x >= r.W ? 2 * x - r.W : 2 * x;
            v = Abs(Sum16(doubledRow, r.columns[doubled]));
        }
        return r.Index(v);
    });
}

// --- Alternating pixels: `alternate` set for one, clear for the next ----------------------------

// Type 10: the direct magnitude, then the mirrored one.
void AlternatingMirrorRow(const Row& r) {
    ForEachAlternatingPixel(
        r, [r](int32_t x, bool alternate) { return r.Index(alternate ? Abs(r.Sum(x)) : Abs(r.S1(x))); });
}

// Type 15: as type 10, mirrored by its band.
void BandMirroredAlternatingRow(const Row& r) {
    ForEachAlternatingPixel(r, [r](int32_t x, bool alternate) {
        const int32_t v = alternate ? Abs(r.Sum(x)) : Abs(r.S1(x));
        return r.Index(r.BandMirroredMagnitude(v, x));
    });
}

// Type 16: |Wx(j) + Wy(j)| of divisor pair 0 where `alternate` is set, pair 1 where it is clear.
void AlternatingWavePairRow(const Row& r) {
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the lambda below reads it
    const int32_t rowWave[2] = {WaveAt(r.y, RowDivisors[0]), WaveAt(r.y, RowDivisors[1])};
    const int16_t* wave = ActiveWave.data();
    const uint16_t* indices = ColumnWaveIndex;
    const int32_t stride = columnWaveStride;
    const int32_t s = r.s;
    ForEachAlternatingPixel(r, [=](int32_t x, bool alternate) {
        const int32_t j = alternate ? 0 : 1;
        const int32_t columnWave = wave[indices[static_cast<size_t>(x) * static_cast<size_t>(stride) + j]];
        return (Abs(Sum16(columnWave, rowWave[j])) >> (s + 1)) % kColours;
    });
}

// Type 17: the shifted sum, then T xor R.
void AlternatingSumXorRow(const Row& r) {
    const int32_t R = ScaledTerm(r.y, static_cast<double>(patternImage.rowFactor));
    const double columnFactor = patternImage.columnFactor;
    ForEachAlternatingPixel(r, [r, R, columnFactor](int32_t x, bool alternate) {
        const int32_t v = alternate ? r.Sum(x) >> r.s : ScaledTerm(x, columnFactor) ^ R;
        return v % kColours;
    });
}

// Type 18: the direct magnitude shifted by 7, then the mirrored one by 5, whatever the shift.
void AlternatingShiftRow(const Row& r) {
    ForEachAlternatingPixel(r, [r](int32_t x, bool alternate) {
        const int32_t v = alternate ? Abs(r.Sum(x)) >> 7 : Abs(r.S1(x)) >> 5;
        return v % kColours;
    });
}

// Type 19: one magnitude with the low three bits of two others added: the direct one with S1's
// and S2's, then S1's with S3's and the direct one's.
void AlternatingThreeMirrorRow(const Row& r) {
    ForEachAlternatingPixel(r, [r](int32_t x, bool alternate) {
        const int32_t direct = Abs(r.Sum(x)) >> r.s;
        const int32_t s1 = Abs(r.S1(x)) >> r.s;
        const int32_t v = alternate ? direct + (s1 & 7) + ((Abs(r.S2(x)) >> r.s) & 7)
                                    : s1 + ((Abs(r.S3(x)) >> r.s) & 7) + (direct & 7);
        return v % kColours;
    });
}

// The row function of each pattern type, by its number.
using RowFunction = void (*)(const Row&);
constexpr RowFunction kPatternRows[] = {
    SumRow,                        // 0
    BandMirroredSumRow,            // 1
    StripesWithXorRow<false>,      // 2
    MagnitudeRow,                  // 3
    BandMirroredMagnitudeRow,      // 4
    StripesWithXorRow<true>,       // 5
    WaveAverageRow,                // 6
    BandMirroredWaveAverageRow,    // 7
    DoubledWaveAverageRow,         // 8
    DiagonalMirroredSumRow,        // 9
    AlternatingMirrorRow,          // 10
    MagnitudeAndMirrorRow,         // 11
    MagnitudeWithMirrorDetailRow,  // 12
    MagnitudePlusMirrorRow,        // 13
    DisplacedMagnitudeRow,         // 14
    BandMirroredAlternatingRow,    // 15
    AlternatingWavePairRow,        // 16
    AlternatingSumXorRow,          // 17
    AlternatingShiftRow,           // 18
    AlternatingThreeMirrorRow,     // 19
};
static_assert(std::size(kPatternRows) == 20, "one row function for each pattern type 0..19");

}  // namespace

void ComputePatternRow(UINT y) {
    const PatternImage& image = patternImage;
    if (image.patternType >= std::size(kPatternRows)) return;
    const Row r{.columns = ColumnProfile,
                .rows = RowProfile,
                .y = y,
                .W = lastColumn,
                .H = lastRow,
                .P = RowProfile[y],
                .Pm = RowProfile[lastRow - y],
                .s = image.shift,
                .M = image.bandModulus,
                .D = image.xorDivisor,
                .n = static_cast<int16_t>(std::clamp<int32_t>(image.waveCount, 1, kMaxWaves))};
    kPatternRows[image.patternType](r);
}
