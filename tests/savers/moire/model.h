// An independent model of a pattern picture, written from the rules rather than from the code
// under test: the run-time generator, the profiles and the palette index of every pixel for the
// twenty pattern types, each computed the plain way (every wave sample of every pixel read with
// its own division).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "common/waves.h"
#include "reference_rand.h"

namespace model {

// The platform run-time's generator, seeded as srand seeds it.
using Rand = ReferenceRand;

constexpr float kUnit = 3.0518509e-5f;  // the single-precision number nearest to 1/32767

// rand() x u x scale + base, formed in double and rounded once to single precision.
inline float Scaled(int32_t r, double scale, float base) {
    return static_cast<float>(static_cast<double>(r) * static_cast<double>(kUnit) * scale + static_cast<double>(base));
}

struct Picture {
    int32_t type = 0;
    int32_t n = 1;  // waveCount
    int32_t s = 6;  // shift
    int32_t M = 1;  // bandModulus
    int32_t D = 1;  // xorDivisor
    float columnFactor = 0.05f;
    float rowFactor = 0.05f;
    int32_t columnOffset = 0;
    int32_t rowOffset = 0;
    float columnDivisors[31] = {};
    float rowDivisors[31] = {};
    int32_t W = 0;  // lastColumn
    int32_t H = 0;  // lastRow
    std::vector<int16_t> rowProfile;
    std::vector<int16_t> columnProfile;
    WaveTable wave{};
};

// ActiveWave at trunc(position / divisor) mod 2048, the quotient in double precision.
inline int32_t Sample(const WaveTable& wave, int32_t position, float divisor) {
    const auto q = static_cast<int32_t>(static_cast<double>(position) / static_cast<double>(divisor));
    return wave[static_cast<size_t>(q % 2048)];
}

// count values: the average over waves k = n - 1 .. 0 of the sample at (offset + i) as a 16-bit
// sum, their magnitudes unless signedWaves.
inline std::vector<int16_t> Profile(const WaveTable& wave, int32_t count, int32_t offset, const float* divisors,
                                    int32_t n, bool signedWaves) {
    std::vector<int16_t> profile(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const int32_t t = static_cast<uint16_t>(offset + i);
        int32_t sum = 0;
        for (int32_t k = n - 1; k >= 0; --k) {
            const int32_t v = Sample(wave, t, divisors[k]);
            sum += signedWaves ? v : std::abs(v);
        }
        profile[static_cast<size_t>(i)] = static_cast<int16_t>(sum / n);
    }
    return profile;
}

// Both profiles of the picture: rows 0..H + 1 and columns 0..W + 1 (clientHeight and clientWidth
// inclusive), signed for types 3 to 8.
inline void ComputeProfiles(Picture& p) {
    const bool signedWaves = p.type >= 3 && p.type <= 8;
    p.rowProfile = Profile(p.wave, p.H + 2, p.rowOffset, p.rowDivisors, p.n, signedWaves);
    p.columnProfile = Profile(p.wave, p.W + 2, p.columnOffset, p.columnDivisors, p.n, signedWaves);
}

inline int32_t Add16(int32_t a, int32_t b) { return static_cast<int16_t>(a + b); }

// v itself, or one of the three mirror sums, by q.
inline int32_t Choose(int32_t q, int32_t v, int32_t s1, int32_t s2, int32_t s3) {
    if (q == 1) return s1;
    if (q == 2) return s2;
    if (q == 3) return s3;
    return v;
}

// The palette index of pixel (x, y); alternate is read and flipped as the alternating types do.
inline int32_t Index(const Picture& p, int32_t x, int32_t y, bool& alternate) {
    const std::vector<int16_t>& RP = p.rowProfile;
    const std::vector<int16_t>& CP = p.columnProfile;
    const int32_t P = RP[static_cast<size_t>(y)];
    const int32_t Q = CP[static_cast<size_t>(x)];
    const int32_t P1 = RP[static_cast<size_t>(p.H - y)];
    const int32_t Q1 = CP[static_cast<size_t>(p.W - x)];
    const int32_t S1 = Add16(P1, Q1);
    const int32_t S2 = Add16(P1, Q);
    const int32_t S3 = Add16(Q1, P);
    const int32_t s = p.s;
    auto I = [&] {
        int32_t sum = 0;
        for (int32_t j = 0; j < p.n; ++j) {
            sum += std::abs(Add16(Sample(p.wave, x, p.columnDivisors[j]), Sample(p.wave, y, p.rowDivisors[j])));
        }
        return sum / p.n;
    };
    const int32_t R = static_cast<int32_t>(y * static_cast<double>(p.rowFactor)) % 235;
    const int32_t T = static_cast<int32_t>(x * static_cast<double>(p.columnFactor)) % 235;
    auto rowAt = [&](int32_t i) {
        return static_cast<int32_t>(RP[static_cast<uint16_t>(i) % static_cast<uint16_t>(p.H)]);
    };
    auto columnAt = [&](int32_t i) {
        return static_cast<int32_t>(CP[static_cast<uint16_t>(i) % static_cast<uint16_t>(p.W)]);
    };
    const bool a = alternate;
    int32_t v = 0;
    switch (p.type) {
        case 0: return (Add16(P, Q) >> s) % 235;
        case 1:
            v = Add16(P, Q);
            v = Choose((v / p.M) % 4, v, S1, S2, S3);
            return (v >> s) % 235;
        case 2: return ((Add16(P, Q) >> s) % 20 + (T ^ R) / p.D) % 235;
        case 3: return (std::abs(Add16(P, Q)) >> s) % 235;
        case 4:
            v = std::abs(Add16(P, Q));
            v = Choose((v / p.M) % 4, v, std::abs(S1), std::abs(S2), std::abs(S3));
            return (v >> s) % 235;
        case 5: return ((std::abs(Add16(P, Q)) >> s) % 20 + (T ^ R) / p.D) % 235;
        case 6: return (I() >> s) % 235;
        case 7:
            v = I();
            v = Choose((v / p.M) % 4, v, std::abs(S1), std::abs(S2), std::abs(S3));
            return (v >> s) % 235;
        case 8: {
            v = I();
            const int32_t q = (v / p.M) % 3;
            if (q == 1) v = std::abs(S1);
            if (q == 2) v = std::abs(Add16(rowAt(2 * y), columnAt(2 * x)));
            return (v >> s) % 235;
        }
        case 9: v = Choose((x + y) % 4, Add16(P, Q), S1, S2, S3); return (v >> s) % 235;
        case 10: v = a ? std::abs(Add16(P, Q)) : std::abs(S1); break;
        case 11: return ((std::abs(S1) >> s) & (std::abs(Add16(P, Q)) >> s)) % 235;
        case 12: return ((std::abs(Add16(P, Q)) >> s) + ((std::abs(S1) >> s) & 15)) % 235;
        case 13: return ((std::abs(Add16(P, Q)) + std::abs(S1)) >> (s + 1)) % 235;
        case 14: {
            const int32_t c = Add16(P, Q) >> (s + 6);
            return (std::abs(Add16(rowAt(100 * c + y), columnAt(100 * c + x))) >> s) % 235;
        }
        case 15:
            v = a ? std::abs(Add16(P, Q)) : std::abs(S1);
            v = Choose((v / p.M) % 4, v, std::abs(S1), std::abs(S2), std::abs(S3));
            break;
        case 16: {
            const int32_t j = a ? 0 : 1;
            alternate = !alternate;
            v = std::abs(Add16(Sample(p.wave, x, p.columnDivisors[j]), Sample(p.wave, y, p.rowDivisors[j])));
            return (v >> (s + 1)) % 235;
        }
        case 17: alternate = !alternate; return (a ? Add16(P, Q) >> s : T ^ R) % 235;
        case 18: alternate = !alternate; return (a ? std::abs(Add16(P, Q)) >> 7 : std::abs(S1) >> 5) % 235;
        case 19:
            alternate = !alternate;
            if (a) return ((std::abs(Add16(P, Q)) >> s) + ((std::abs(S1) >> s) & 7) + ((std::abs(S2) >> s) & 7)) % 235;
            return ((std::abs(S1) >> s) + ((std::abs(S3) >> s) & 7) + ((std::abs(Add16(P, Q)) >> s) & 7)) % 235;
        default: return -1;
    }
    // Types 10 and 15.
    alternate = !alternate;
    return (v >> s) % 235;
}

// The computed values of row y, indexed by column, for x = W - 1 down to 0; entry W is -1.
inline std::vector<int32_t> Row(const Picture& p, int32_t y, bool& alternate) {
    std::vector<int32_t> row(static_cast<size_t>(p.W + 1), -1);
    for (int32_t x = p.W - 1; x >= 0; --x) row[static_cast<size_t>(x)] = Index(p, x, y, alternate);
    return row;
}

}  // namespace model
