// The Plasma saver's settings: four stored sliders, the unstored "Update Frequency" row and the
// common keys, read and written in the order Roughness, ImageDuration, Duration, Speed, Effect,
// PWProtected, Shifted.
#include "plasma.h"

#include "common/setting_options.h"
#include "common/setup_dialog.h"
#include "shell/shell.h"

UINT roughness = 50;
UINT imageDuration = 30;
UINT paletteDuration = 15;
UINT animationSpeed = 30;
UINT updateFrequency = 30;

namespace {

constexpr UINT kRoughnessDefault = 50;
constexpr UINT kImageDurationDefault = 30;
constexpr UINT kDurationDefault = 15;
constexpr UINT kSpeedDefault = 30;
constexpr UINT kUpdateFrequencyDefault = 30;

constexpr SliderRow kPlasmaRows[] = {
    {"Roughness", "Roughness", kRoughnessDefault, 1, 100, 1010, 104, &roughness},
    {"Image Duration", "ImageDuration", kImageDurationDefault, 1, 600, 1007, 102, &imageDuration},
    {"Palette Duration", "Duration", kDurationDefault, 1, 600, 1008, 103, &paletteDuration},
    {"Animation Speed", "Speed", kSpeedDefault, 0, 200, 1009, 1005, &animationSpeed},
    {"Update Frequency", nullptr, kUpdateFrequencyDefault, 1, 1000, 1011, 1006, &updateFrequency},
};

const StoredKey kPlasmaKeys[] = {
    {"Roughness", kRoughnessDefault, &roughness},
    {"ImageDuration", kImageDurationDefault, &imageDuration},
    {"Duration", kDurationDefault, &paletteDuration},
    {"Speed", kSpeedDefault, &animationSpeed},
    {"Effect", 4, &saverEffect},
    {"PWProtected", 0, &saverPWProtected},
    {"Shifted", 1, &saverShifted},
};

const char* const kPlasmaWriteOrder[] = {
    "Roughness", "ImageDuration", "Duration", "Speed", "Effect", "PWProtected", "Shifted",
};

constexpr char kCaption[] = "Plasma Setup";
constexpr SetupDialogItems kSetupItems = MakeSetupDialogItems(kPlasmaRows);

}  // namespace

const SaverSettingsTable plasmaSettings = {kPlasmaRows, kPlasmaKeys, kPlasmaWriteOrder, kCaption};
const zarvo::ProgramOptions kPlasmaOptions = SettingOptions(plasmaSettings);
const zarvo::DialogTemplate kPlasmaSetupDialog = MakeSetupDialog(kCaption, kSetupItems);

void LoadSaverSettings() { LoadSettingsTable(plasmaSettings); }

BOOL SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return SetupDialogProc(plasmaSettings, dialog, message, wParam, lParam);
}
