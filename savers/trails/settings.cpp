// The Cyclics saver's settings: five slider rows and the common keys, declared once as data for
// the loader, the setup dialog and the tests, and the limits that keep hand-edited values from
// dividing by zero or overrunning the point arrays.
#include "trails.h"

#include "shell/shell.h"

UINT storedCyclics = 4;
UINT storedSpasticity = 25;
UINT storedTailLength = 100;
UINT storedPenWidth = 100;
UINT storedTweak = 15;

namespace {

constexpr SliderRow kCyclicRows[] = {
    {"Number of Cyclics", "Cyclics", 4, 1, 99, 1010, 104, &storedCyclics},
    {"Spasticity", "Spasticity", 25, 1, 50, 1007, 102, &storedSpasticity},
    {"Trail Length", "TailLength", 100, 1, 100, 1008, 103, &storedTailLength},
    {"Size of Cyclics", "PenWidth", 100, 0, 200, 1009, 1005, &storedPenWidth},
    {"Palette Duration", "Tweak", 15, 1, 1000, 1011, 1006, &storedTweak},
};

constexpr StoredKey kCyclicKeys[] = {
    {"Cyclics", 4, &storedCyclics},
    {"Spasticity", 25, &storedSpasticity},
    {"TailLength", 100, &storedTailLength},
    {"PenWidth", 100, &storedPenWidth},
    {"Tweak", 15, &storedTweak},
    {"Effect", 4, &saverEffect},
    {"PWProtected", 0, &saverPWProtected},
    {"Shifted", 1, &saverShifted},
};

constexpr const char* kCyclicWriteOrder[] = {
    "Cyclics", "Spasticity", "TailLength", "PenWidth", "Effect", "Tweak", "PWProtected", "Shifted",
};

// The largest values that still mean something: a curve holds 100 points; Spasticity 50 is
// calmness 1, and beyond it calmness 0 divides by zero and a negative one runs the angles
// backwards; TailLength 100 already switches the eraser off, and a larger one tripled in 16 bits
// would wrap round to a short trail; a pen wider than 32767 is no 16-bit signed width.
constexpr UINT kMostCyclics = static_cast<UINT>(kMaxCyclics);
constexpr UINT kMostSpasticity = 50;
constexpr UINT kMostTailLength = kNeverErase / 3;
constexpr UINT kMostPenWidth = 32767;

void Limit(UINT& value, UINT lowest, UINT highest) {
    if (value < lowest) value = lowest;
    if (value > highest) value = highest;
}

}  // namespace

const SaverSettingsTable kCyclicSettings = {kCyclicRows, kCyclicKeys, kCyclicWriteOrder, "Cyclic Setup"};

// Values that have a meaning stay as they are, also beyond the slider ranges: Spasticity 0
// (calmness 51, calmer still), TailLength 0 (the eraser one step behind), PenWidth 201 and up,
// and any Tweak (its product with 1000 fits 32 bits; 0 regenerates the colours at every palette
// step). Cyclics 0 would draw nothing at all and becomes 1.
void LoadSaverSettings() {
    LoadSettingsTable(kCyclicSettings);
    Limit(storedCyclics, 1, kMostCyclics);
    Limit(storedSpasticity, 0, kMostSpasticity);
    Limit(storedTailLength, 0, kMostTailLength);
    Limit(storedPenWidth, 0, kMostPenWidth);
}
