// The wave tables: 2048 signed 16-bit samples within -16383..16383, read modulo 2048.
//
// SineTable is the constant table every program carries; ActiveWave is the one writable table
// that the palette cycler takes its colours from (and moire reads). The generators below write
// only ActiveWave and draw their random numbers from rand() in a fixed order.
#pragma once

#include <array>
#include <cstdint>

struct PaletteCycler;

constexpr int kWaveLength = 2048;
using WaveTable = std::array<int16_t, kWaveLength>;

// Entry i is the nearest integer to 16382 sin(2 pi (i + 1) / 2048), except entry 1967: -3980.
extern const WaveTable SineTable;
extern WaveTable ActiveWave;

void FillTriangleWave();
void CopySineWave();
void FillPlateauWave();
// Adds random spikes and smooths them; does nothing (and draws nothing) unless cycler->spiky.
void AddWaveSpikes(PaletteCycler* cycler);
