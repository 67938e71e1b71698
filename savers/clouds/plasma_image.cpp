// The start of a new picture: the cycler gets its colours for it, the whole area goes on the
// stack and the buffer is cleared and seeded at its four corners.
#include <cstring>

#include "plasma.h"
#include "shell/shell.h"

PaletteCycler* plasmaCycler = nullptr;
int32_t imageDurationMs = 0;
uint32_t stepInterval = 0;

namespace {

constexpr UINT kRandomRoughness = 100;

// The cycler is made once per run and reconfigured for every picture.
void ConfigurePlasmaCycler() {
    if (plasmaCycler == nullptr) plasmaCycler = CreatePaletteCycler(saverDC);

    uint16_t r = static_cast<uint16_t>(roughness);
    if (roughness == kRandomRoughness) r = static_cast<uint16_t>(rand() % 60 + 20);
    roughnessFactor = static_cast<float>(r * 0.05);

    imageDurationMs = static_cast<int32_t>(imageDuration) * 1000;
    if (plasmaCycler) {
        plasmaCycler->regenerationPeriodMs = static_cast<uint32_t>(paletteDuration) * 1000;
        plasmaCycler->shifted = static_cast<int16_t>(saverShifted);
        plasmaCycler->keepWave = 0;  // every new palette picks a new wave
    }
    SetCyclerEffect(plasmaCycler, static_cast<int16_t>(saverEffect));
    SetCyclerFrequencyRange(plasmaCycler, static_cast<int16_t>(rand() % 12 + 4));
    SetCyclerDecayRange(plasmaCycler, 0.9f, 0.09f);
    RegenerateCycler(plasmaCycler);
}

// Clears the buffers, or allocates them when there are none yet or they were made for another
// client size (a restart after the screen changed).
int16_t PrepareBuffers() {
    if (buffersAllocated && plasmaImage.width == clientWidth && plasmaImage.height == clientHeight) {
        std::memset(plasmaImage.pixels, 0, plasmaImage.stride * (static_cast<uint32_t>(plasmaImage.height) + 3));
        return 1;
    }
    FreePlasmaBuffers();
    return AllocatePlasmaBuffers();
}

}  // namespace

int16_t StartPlasmaImage() {
    ConfigurePlasmaCycler();

    regionStack.count = 0;
    PushRegion(0, 0, clientWidth, clientHeight);
    if (!PrepareBuffers()) return 0;

    PlasmaPoint(0, 0) = static_cast<BYTE>(rand() % 235);
    PlasmaPoint(clientWidth, 0) = static_cast<BYTE>(rand() % 235);
    PlasmaPoint(clientWidth, clientHeight) = static_cast<BYTE>(rand() % 235);
    PlasmaPoint(0, clientHeight) = static_cast<BYTE>(rand() % 235);

    imageExpired = 0;
    // The stored "Animation Speed" is the palette's step interval in milliseconds.
    stepInterval = animationSpeed;
    return 1;
}
