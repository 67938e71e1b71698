// The Plasma saver's settings: four stored sliders, the unstored "Update Frequency" row and the
// common keys, read and written in the order Roughness, ImageDuration, Duration, Speed, Effect,
// PWProtected, Shifted.
#include "plasma.h"

#include "common/setting_options.h"
#include "common/setup_dialog.h"
#include "shell/shell.h"

namespace {

using enum SettingSlot;

// A Roughness of 100 is not used as a value: StartPlasmaImage then draws 20..79 for each picture.
// Both durations are in seconds and are multiplied by 1000 there, while Animation Speed is already
// in milliseconds.
constexpr SliderRow kPlasmaRows[] = {
    {"Roughness", "Roughness", 50, 1, 100, &roughness},
    {"Image Duration", "ImageDuration", 30, 1, 600, &imageDuration},
    {"Palette Duration", "Duration", 15, 1, 600, &paletteDuration},
    {"Animation Speed", "Speed", 30, 0, 200, &animationSpeed},
    {"Update Frequency", nullptr, 30, 1, 1000, &updateFrequency},  // shown, never stored
};
// Row1 to Row4 go by position in kPlasmaRows, so moving a row means changing this list too. The
// fifth row has no key and so no slot here.
constexpr SettingSlot kOrder[] = {Row1, Row2, Row3, Row4, Effect, Protected, Shifted};

constexpr char kCaption[] = "Plasma Setup";
// The one order serves for both loading and writing.
constexpr SaverSettingsTable kTable = {kPlasmaRows, kOrder, kOrder, 1, kCaption};
// A table that breaks the shared rules stops the build instead of failing at run time.
static_assert(SettingsTableProblem(kTable) == nullptr);
constexpr SetupDialogItems kSetupItems = MakeSetupDialogItems(kPlasmaRows);

}  // namespace

// The row is found by the variable's address, so each default is written only once, in
// kPlasmaRows.
UINT roughness = RowDefault(kPlasmaRows, &roughness);
UINT imageDuration = RowDefault(kPlasmaRows, &imageDuration);
UINT paletteDuration = RowDefault(kPlasmaRows, &paletteDuration);
UINT animationSpeed = RowDefault(kPlasmaRows, &animationSpeed);
UINT updateFrequency = RowDefault(kPlasmaRows, &updateFrequency);

const SaverSettingsTable plasmaSettings = kTable;
const zarvo::ProgramOptions kPlasmaOptions = SettingOptions(plasmaSettings);
const zarvo::DialogTemplate kPlasmaSetupDialog = MakeSetupDialog(kCaption, kSetupItems);

void LoadSaverSettings() { LoadSettingsTable(plasmaSettings); }

BOOL SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return SetupDialogProc(plasmaSettings, dialog, message, wParam, lParam);
}
