// The Cyclics saver's settings: five slider rows and the common keys, declared once as data for
// the loader, the setup dialog and the tests. They are read as stored; SaverStart limits what
// it takes from them.
#include "trails.h"

#include "common/setting_options.h"
#include "common/setup_dialog.h"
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

constexpr char kCaption[] = "Cyclic Setup";
constexpr SetupDialogItems kSetupItems = MakeSetupDialogItems(kCyclicRows);

}  // namespace

const SaverSettingsTable kCyclicSettings = {kCyclicRows, kCyclicKeys, kCyclicWriteOrder, kCaption};
const zarvo::ProgramOptions kCyclicOptions = SettingOptions(kCyclicSettings);
const zarvo::DialogTemplate kCyclicSetupDialog = MakeSetupDialog(kCaption, kSetupItems);

void LoadSaverSettings() { LoadSettingsTable(kCyclicSettings); }

BOOL SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return SetupDialogProc(kCyclicSettings, dialog, message, wParam, lParam);
}
