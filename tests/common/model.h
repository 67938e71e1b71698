// An independent model of the wave generators and the cycler's regeneration, written from the
// rules rather than from the code under test, with its own copy of the run-time generator. Tests
// compare the real functions against it to check every draw order and every rounding.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "common/waves.h"
#include "reference_rand.h"

namespace model {

// The platform run-time's generator, seeded as srand seeds it.
using Rand = ReferenceRand;

// Averages in place from the top down, so w[i + 1] is already smoothed in this pass while w[i - 1]
// is not. {0, 0, 9, 0} with last 2 becomes {0, 1, 3, 0}; going upwards would give {0, 3, 4, 0}.
// The loop reads w[last + 1] and never changes w[0].
inline void Smooth(WaveTable& w, int last, int passes) {
    for (int p = 0; p < passes; ++p) {
        for (int i = last; i >= 1; --i) w[i] = static_cast<int16_t>((w[i - 1] + w[i] + w[i + 1]) / 3);
    }
}

inline void Triangle(WaveTable& w) {
    int value = 0;
    int step = 31;
    for (int i = 0; i < 2048; ++i) {
        w[i] = static_cast<int16_t>(value);
        value += step;
        // The overshoot is cut off at the peak: w[528] is 16368, the next sum 16399 becomes 16383,
        // and the wave then falls by 31 from there.
        if (value >= 16383) {
            value = 16383;
            step = -step;
        } else if (value <= -16383) {
            value = -16383;
            step = -step;
        }
    }
}

// The 35 plateau levels, in draw order (sign draw, then magnitude draw).
inline std::array<int16_t, 35> PlateauLevels(Rand& rnd) {
    std::array<int16_t, 35> levels{};
    for (int16_t& level : levels) {
        const int32_t s = rnd();
        const int32_t m = rnd() % 16383;
        level = static_cast<int16_t>((s & 1) == 0 ? m : -m);
    }
    return levels;
}

inline void Plateau(Rand& rnd, WaveTable& w) {
    const auto levels = PlateauLevels(rnd);
    // 2047 / 60 is 34, so the 35 levels suffice and the last one covers only eight entries.
    for (int i = 0; i < 2048; ++i) w[i] = levels[i / 60];
    // Smoothing never writes w[0], so it is set beforehand to the level at the table's end, and
    // the wave joins up where the index wraps.
    w[0] = w[2047];
    Smooth(w, 2045, 96);
}

inline void Spikes(Rand& rnd, WaveTable& w) {
    const int32_t count = rnd() % 128 + 48;
    const int32_t passes = rnd() % 48 + 48;
    for (int32_t n = 0; n < count; ++n) {
        // j runs from 2 to 2045, so the three-entry spike stays within 1 to 2046 and both ends of
        // the table keep their values.
        const int32_t j = rnd() % 2044 + 2;
        const int16_t v = static_cast<int16_t>(rnd() % 16383);
        w[j - 1] = w[j] = w[j + 1] = v;
    }
    Smooth(w, 2046, passes);
}

struct Entry {
    uint8_t r, g, b;
};

// What a regeneration produces, given the effect flags already drawn.
struct Cycler {
    bool keepWave = false, spiky = false, striped = false, bugify = false;
    int32_t frequencyRange = 1;
    float decayBase = 0.5f, decaySpread = 0.4f;
    int32_t mul[3]{}, phase[3]{}, counter[3]{};
    int32_t stripeFrequency = 0;
    std::array<Entry, 235> entries{};
};

// The effect flags that an effect value gives.
inline void Effect(Cycler& c, Rand& rnd, int32_t effect) {
    c.bugify = c.striped = false;
    // Drawn for every effect, even where 2 and 3 override the result below, so that the stream
    // stays in step.
    c.spiky = rnd() % 2 != 0;
    if (effect == 0) {
        c.bugify = true;
    } else if (effect == 1) {
        c.striped = true;
    } else if (effect == 2) {
        c.spiky = false;
    } else if (effect == 3) {
        c.spiky = true;
    } else {
        c.bugify = rnd() % 6 == 1;
        // The second draw happens only when the first did not give bugify, so this branch uses one
        // or two numbers and the two flags exclude each other.
        if (!c.bugify) c.striped = rnd() % 6 == 1;
    }
}

// The peak 16383 >> 6 gives 255, a full byte. With counter 10, multiplier 3 and phase 100 the
// triangle is read at 130, where 4030 >> 6 gives 62. The counter is left for the caller to
// advance.
inline uint8_t Sample(const Cycler& c, const WaveTable& w, int channel) {
    const int32_t k = (c.counter[channel] * c.mul[channel] + c.phase[channel]) % 2048;
    int32_t byte = std::abs(w[k]) >> 6;
    if (c.striped) {
        const int32_t s = std::abs(SineTable[(c.counter[channel] * c.stripeFrequency) % 2048]);
        const float f = static_cast<float>(s * (1.0 / 32766));
        byte = static_cast<int32_t>(std::trunc(static_cast<double>(byte) * f));
    }
    return static_cast<uint8_t>(byte);
}

inline void Compute(Cycler& c, const WaveTable& w, int channel, Entry& e) {
    uint8_t* bytes[3] = {&e.r, &e.g, &e.b};
    *bytes[channel] = Sample(c, w, channel);
    ++c.counter[channel];
}

inline void Regenerate(Cycler& c, Rand& rnd, WaveTable& w) {
    if (!c.keepWave) {
        const int32_t r = rnd() % 5;
        if (r == 0) {
            Triangle(w);
        } else if (r == 1) {
            Plateau(rnd, w);
        } else {
            w = SineTable;
        }
        // Spikes go only onto a newly made wave, so they do not pile up on a kept one.
        if (c.spiky) Spikes(rnd, w);
    }
    for (int32_t& m : c.mul) m = rnd() % c.frequencyRange + 2;
    for (int32_t& p : c.phase) p = rnd() % 235;
    c.stripeFrequency = rnd() % 15 + 5;
    for (int32_t& n : c.counter) n = 0;
    for (Entry& e : c.entries) {
        for (int channel = 0; channel < 3; ++channel) Compute(c, w, channel, e);
    }
    if (c.bugify) {
        float level = 1.0f;
        const float factor = static_cast<float>(rnd() * (1.0 / 32767) * c.decaySpread + c.decayBase);
        for (Entry& e : c.entries) {
            e.r = static_cast<uint8_t>(std::trunc(e.r * static_cast<double>(level)));
            e.g = static_cast<uint8_t>(std::trunc(e.g * static_cast<double>(level)));
            e.b = static_cast<uint8_t>(std::trunc(e.b * static_cast<double>(level)));
            level = factor * level;
            // Once too dark, the fade restarts at full brightness. A factor of 0.5 falls below the
            // limit at its 17th power, so entry 17 is bright again.
            if (level < 0.00001f) level = 1.0f;
        }
    }
}

}  // namespace model
