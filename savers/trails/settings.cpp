// The Cyclics saver's settings: five slider rows and the common keys, declared once as data for
// the loader, the setup dialog, the options, the documents and the tests. They are read as
// stored; SaverStart limits what it takes from them.
#include "trails.h"

#include "common/setting_options.h"
#include "common/setup_dialog.h"
#include "shell/shell.h"

namespace {

using enum SettingSlot;

constexpr SliderRow kCyclicRows[] = {
    {"Number of Cyclics", "Cyclics", 4, 1, 99, &storedCyclics},
    {"Spasticity", "Spasticity", 25, 1, 50, &storedSpasticity},
    {"Trail Length", "TailLength", 100, 1, 100, &storedTailLength},
    {"Size of Cyclics", "PenWidth", 100, 0, 200, &storedPenWidth},
    {"Palette Duration", "Tweak", 15, 1, 1000, &storedTweak},
};
constexpr SettingSlot kLoadOrder[] = {Row1, Row2, Row3, Row4, Row5, Effect, Protected, Shifted};
constexpr SettingSlot kWriteOrder[] = {Row1, Row2, Row3, Row4, Effect, Row5, Protected, Shifted};

constexpr char kCaption[] = "Cyclic Setup";
constexpr SaverSettingsTable kTable = {kCyclicRows, kLoadOrder, kWriteOrder, 1, kCaption};
static_assert(SettingsTableProblem(kTable) == nullptr);
constexpr SetupDialogItems kSetupItems = MakeSetupDialogItems(kCyclicRows);

}  // namespace

UINT storedCyclics = RowDefault(kCyclicRows, &storedCyclics);
UINT storedSpasticity = RowDefault(kCyclicRows, &storedSpasticity);
UINT storedTailLength = RowDefault(kCyclicRows, &storedTailLength);
UINT storedPenWidth = RowDefault(kCyclicRows, &storedPenWidth);
UINT storedTweak = RowDefault(kCyclicRows, &storedTweak);

const SaverSettingsTable kCyclicSettings = kTable;
const zarvo::ProgramOptions kCyclicOptions = SettingOptions(kCyclicSettings);
const zarvo::DialogTemplate kCyclicSetupDialog = MakeSetupDialog(kCaption, kSetupItems);

void LoadSaverSettings() { LoadSettingsTable(kCyclicSettings); }

BOOL SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return SetupDialogProc(kCyclicSettings, dialog, message, wParam, lParam);
}
