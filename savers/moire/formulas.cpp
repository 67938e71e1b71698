// The twenty pattern types: the palette index of every pixel of a row, from the two profiles
// (P = RowProfile[y], Q = ColumnProfile[x]), their mirror images (P' = RowProfile[H - y],
// Q' = ColumnProfile[W - x]) and, in types 6, 7, 8 and 16, the wave itself.
//
// Sums of two profile values or two samples are 16-bit; everything else is 32-bit. The values
// shifted and reduced are never negative, because the profiles of every type but 3..8 are
// magnitudes and types 3..8 take magnitudes before they shift.
//
// Each type's loop runs over x = W - 1 down to 0 with the row's values held in locals; what
// depends only on the row (its profile values, its wave samples, its XOR term, its doubled and
// shifted row indices) is found once before the loop.
#include <algorithm>

#include "common/waves.h"
#include "moire.h"

namespace {

constexpr int32_t kColours = kPatternColours;
constexpr int32_t kWaveMask = kWaveLength - 1;

inline int32_t Sum16(int32_t a, int32_t b) { return static_cast<int16_t>(a + b); }
inline int32_t Abs(int32_t v) { return v < 0 ? -v : v; }

// A mirror choice: v itself for q = 0, else the first, second or third mirror sum.
inline int32_t Mirror(int32_t q, int32_t v, int32_t s1, int32_t s2, int32_t s3) {
    switch (q) {
        case 1: return s1;
        case 2: return s2;
        case 3: return s3;
        default: return v;
    }
}

// An unsigned 16-bit remainder by lastRow or lastColumn. A window one pixel high or wide has
// nothing to divide by; its only row or column, 0, is then the answer.
inline int32_t Remainder(int32_t value, int32_t last) {
    return last > 0 ? static_cast<int32_t>(static_cast<uint16_t>(value) % static_cast<uint16_t>(last)) : 0;
}

// PatternScanline[x] = pixel(x) for x = W - 1 down to 0.
template <typename Pixel>
inline void ForEachPixel(int32_t W, Pixel pixel) {
    uint8_t* out = PatternScanline;
    for (int32_t x = W - 1; x >= 0; --x) out[x] = static_cast<uint8_t>(pixel(x));
}

// The same for the types that read `alternate` and flip it once per pixel.
template <typename Pixel>
inline void ForEachAlternatingPixel(int32_t W, Pixel pixel) {
    bool alternate = patternProgress.alternate != 0;
    uint8_t* out = PatternScanline;
    for (int32_t x = W - 1; x >= 0; --x) {
        out[x] = static_cast<uint8_t>(pixel(x, alternate));
        alternate = !alternate;
    }
    patternProgress.alternate = alternate ? 1 : 0;
}

// I: the average over the picture's waves of |Wx(j) + Wy(j)|, Wy(j) taken from RowTerms.
template <typename Pixel>
inline void ForEachWavePixel(int32_t W, Pixel pixel) {
    const auto n = std::clamp<int32_t>(static_cast<int32_t>(patternImage.waveCount), 1, kMaxWaves);
    const int16_t* wave = ActiveWave.data();
    const int16_t* rowTerms = RowTerms;
    const uint16_t* indices = ColumnWaveIndex;
    const int32_t stride = columnWaveStride;
    ForEachPixel(W, [&](int32_t x) {
        const uint16_t* index = indices + static_cast<size_t>(x) * static_cast<size_t>(stride);
        int32_t sum = 0;
        for (int32_t j = 0; j < n; ++j) sum += Abs(Sum16(wave[index[j]], rowTerms[j]));
        return pixel(x, sum / n);
    });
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

}  // namespace

void ComputePatternRow(UINT row) {
    const PatternImage& image = patternImage;
    const int16_t* columns = ColumnProfile;
    const int16_t* rows = RowProfile;
    const int32_t y = row;
    const int32_t W = lastColumn;
    const int32_t H = lastRow;
    const int32_t P = rows[y];
    const int32_t Pm = rows[H - y];
    const int32_t s = image.shift;
    const auto M = static_cast<int32_t>(image.bandModulus);
    const auto D = static_cast<int32_t>(image.xorDivisor);
    const auto n = std::clamp<int32_t>(static_cast<int32_t>(image.waveCount), 1, kMaxWaves);
    const double columnFactor = image.columnFactor;

    switch (image.patternType) {
        case 0: ForEachPixel(W, [=](int32_t x) { return (Sum16(P, columns[x]) >> s) % kColours; }); break;
        case 1:
            ForEachPixel(W, [=](int32_t x) {
                const int32_t Q = columns[x], Qm = columns[W - x];
                int32_t v = Sum16(P, Q);
                v = Mirror((v / M) % 4, v, Sum16(Pm, Qm), Sum16(Pm, Q), Sum16(Qm, P));
                return (v >> s) % kColours;
            });
            break;
        case 2:
        case 5: {
            const int32_t R = ScaledTerm(y, static_cast<double>(image.rowFactor));
            const bool magnitude = image.patternType == 5;
            ForEachPixel(W, [=](int32_t x) {
                int32_t v = Sum16(P, columns[x]);
                if (magnitude) v = Abs(v);
                const int32_t T = ScaledTerm(x, columnFactor);
                return ((v >> s) % 20 + (T ^ R) / D) % kColours;
            });
            break;
        }
        case 3: ForEachPixel(W, [=](int32_t x) { return (Abs(Sum16(P, columns[x])) >> s) % kColours; }); break;
        case 4:
            ForEachPixel(W, [=](int32_t x) {
                const int32_t Q = columns[x], Qm = columns[W - x];
                int32_t v = Abs(Sum16(P, Q));
                v = Mirror((v / M) % 4, v, Abs(Sum16(Pm, Qm)), Abs(Sum16(Pm, Q)), Abs(Sum16(Qm, P)));
                return (v >> s) % kColours;
            });
            break;
        case 6:
        case 7:
        case 8: {
            for (int32_t k = n - 1; k >= 0; --k) RowTerms[k] = WaveAt(y, RowDivisors[k]);
            if (image.patternType == 6) {
                ForEachWavePixel(W, [=](int32_t, int32_t v) { return (v >> s) % kColours; });
            } else if (image.patternType == 7) {
                ForEachWavePixel(W, [=](int32_t x, int32_t v) {
                    const int32_t Q = columns[x], Qm = columns[W - x];
                    v = Mirror((v / M) % 4, v, Abs(Sum16(Pm, Qm)), Abs(Sum16(Pm, Q)), Abs(Sum16(Qm, P)));
                    return (v >> s) % kColours;
                });
            } else {
                const int32_t doubledRow = rows[Remainder(2 * y, H)];
                ForEachWavePixel(W, [=](int32_t x, int32_t v) {
                    const int32_t q = (v / M) % 3;
                    if (q == 1) {
                        v = Abs(Sum16(Pm, columns[W - x]));
                    } else if (q == 2) {
                        // (2x) mod W for 0 <= x < W.
                        const int32_t doubled = 2 * x >= W ? 2 * x - W : 2 * x;
                        v = Abs(Sum16(doubledRow, columns[doubled]));
                    }
                    return (v >> s) % kColours;
                });
            }
            break;
        }
        case 9:
            ForEachPixel(W, [=](int32_t x) {
                const int32_t Q = columns[x], Qm = columns[W - x];
                const int32_t v = Mirror((x + y) & 3, Sum16(P, Q), Sum16(Pm, Qm), Sum16(Pm, Q), Sum16(Qm, P));
                return (v >> s) % kColours;
            });
            break;
        case 10:
            ForEachAlternatingPixel(W, [=](int32_t x, bool alternate) {
                const int32_t v = alternate ? Abs(Sum16(P, columns[x])) : Abs(Sum16(Pm, columns[W - x]));
                return (v >> s) % kColours;
            });
            break;
        case 11:
            ForEachPixel(W, [=](int32_t x) {
                return ((Abs(Sum16(Pm, columns[W - x])) >> s) & (Abs(Sum16(P, columns[x])) >> s)) % kColours;
            });
            break;
        case 12:
            ForEachPixel(W, [=](int32_t x) {
                return ((Abs(Sum16(P, columns[x])) >> s) + ((Abs(Sum16(Pm, columns[W - x])) >> s) & 15)) % kColours;
            });
            break;
        case 13:
            // Two magnitudes of 16-bit sums: up to 65532, so the total is held in 32 bits.
            ForEachPixel(W, [=](int32_t x) {
                return ((Abs(Sum16(P, columns[x])) + Abs(Sum16(Pm, columns[W - x]))) >> (s + 1)) % kColours;
            });
            break;
        case 14: {
            // c = (P + Q) >> (s + 6) of magnitude profiles is 0..7; for those the row index and the
            // column shift are found once per row, since (100c + x) mod W = ((100c mod W) + x) mod W
            // when 0 <= x < W. Any other c takes the remainders as they stand.
            int32_t rowIndex[8];
            int32_t columnShift[8];
            for (int32_t c = 0; c < 8; ++c) {
                rowIndex[c] = rows[Remainder(100 * c + y, H)];
                columnShift[c] = Remainder(100 * c, W);
            }
            ForEachPixel(W, [&](int32_t x) {
                const int32_t c = Sum16(P, columns[x]) >> (s + 6);
                int32_t v;
                if (c >= 0 && c < 8) {
                    int32_t column = columnShift[c] + x;
                    if (column >= W) column -= W;
                    v = Abs(Sum16(rowIndex[c], columns[column]));
                } else {
                    v = Abs(Sum16(rows[Remainder(100 * c + y, H)], columns[Remainder(100 * c + x, W)]));
                }
                return (v >> s) % kColours;
            });
            break;
        }
        case 15:
            ForEachAlternatingPixel(W, [=](int32_t x, bool alternate) {
                const int32_t Q = columns[x], Qm = columns[W - x];
                int32_t v = alternate ? Abs(Sum16(P, Q)) : Abs(Sum16(Pm, Qm));
                v = Mirror((v / M) % 4, v, Abs(Sum16(Pm, Qm)), Abs(Sum16(Pm, Q)), Abs(Sum16(Qm, P)));
                return (v >> s) % kColours;
            });
            break;
        case 16: {
            // Divisor pair 0 where `alternate` is set, pair 1 where it is clear.
            // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the lambda below reads it
            const int32_t rowWave[2] = {WaveAt(y, RowDivisors[0]), WaveAt(y, RowDivisors[1])};
            const int16_t* wave = ActiveWave.data();
            const uint16_t* indices = ColumnWaveIndex;
            const int32_t stride = columnWaveStride;
            ForEachAlternatingPixel(W, [=](int32_t x, bool alternate) {
                const int32_t j = alternate ? 0 : 1;
                const int32_t columnWave = wave[indices[static_cast<size_t>(x) * static_cast<size_t>(stride) + j]];
                return (Abs(Sum16(columnWave, rowWave[j])) >> (s + 1)) % kColours;
            });
            break;
        }
        case 17: {
            const int32_t R = ScaledTerm(y, static_cast<double>(image.rowFactor));
            ForEachAlternatingPixel(W, [=](int32_t x, bool alternate) {
                const int32_t v = alternate ? Sum16(P, columns[x]) >> s : ScaledTerm(x, columnFactor) ^ R;
                return v % kColours;
            });
            break;
        }
        case 18:
            ForEachAlternatingPixel(W, [=](int32_t x, bool alternate) {
                const int32_t v = alternate ? Abs(Sum16(P, columns[x])) >> 7 : Abs(Sum16(Pm, columns[W - x])) >> 5;
                return v % kColours;
            });
            break;
        case 19:
            ForEachAlternatingPixel(W, [=](int32_t x, bool alternate) {
                const int32_t Q = columns[x], Qm = columns[W - x];
                const int32_t direct = Abs(Sum16(P, Q)) >> s;
                const int32_t s1 = Abs(Sum16(Pm, Qm)) >> s;
                int32_t v;
                if (alternate) {
                    v = direct + (s1 & 7) + ((Abs(Sum16(Pm, Q)) >> s) & 7);
                } else {
                    v = s1 + ((Abs(Sum16(Qm, P)) >> s) & 7) + (direct & 7);
                }
                return v % kColours;
            });
            break;
        default: break;
    }
}
