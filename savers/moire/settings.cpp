// The Pattern saver's settings: five slider rows and the common keys, read in the order Waves,
// Rate, Type, Delay, Tweak, Effect, PWProtected, Shifted and written with Effect before Tweak.
#include "moire.h"

#include "common/setting_options.h"
#include "common/setup_dialog.h"
#include "shell/shell.h"

PatternConfig patternConfig = {0, 0, 2, 38, 20, 30};
UINT storedTweak = 20;

namespace {

constexpr UINT kWavesDefault = 2;
constexpr UINT kRateDefault = 38;
constexpr UINT kTypeDefault = 20;
constexpr UINT kDelayDefault = 30;
constexpr UINT kTweakDefault = 20;

constexpr SliderRow kPatternRows[] = {
    {"Number of Waves", "Waves", kWavesDefault, 2, 30, 1010, 104, &patternConfig.waves},
    {"Animation Rate", "Rate", kRateDefault, 1, 100, 1007, 102, &patternConfig.rate},
    {"Pattern Type", "Type", kTypeDefault, 0, 20, 1008, 103, &patternConfig.type},
    {"Image Duration", "Delay", kDelayDefault, 0, 1000, 1009, 1005, &patternConfig.delay},
    {"Palette Duration", "Tweak", kTweakDefault, 1, 1000, 1011, 1006, &storedTweak},
};

constexpr StoredKey kPatternKeys[] = {
    {"Waves", kWavesDefault, &patternConfig.waves},
    {"Rate", kRateDefault, &patternConfig.rate},
    {"Type", kTypeDefault, &patternConfig.type},
    {"Delay", kDelayDefault, &patternConfig.delay},
    {"Tweak", kTweakDefault, &storedTweak},
    {"Effect", 4, &saverEffect},
    {"PWProtected", 0, &saverPWProtected},
    {"Shifted", 1, &saverShifted},
};

constexpr const char* kPatternWriteOrder[] = {
    "Waves", "Rate", "Type", "Delay", "Effect", "Tweak", "PWProtected", "Shifted",
};

constexpr char kCaption[] = "Pattern Setup";
constexpr SetupDialogItems kSetupItems = MakeSetupDialogItems(kPatternRows);

}  // namespace

const SaverSettingsTable kPatternSettings = {kPatternRows, kPatternKeys, kPatternWriteOrder, kCaption};
const zarvo::ProgramOptions kPatternOptions = SettingOptions(kPatternSettings);
const zarvo::DialogTemplate kPatternSetupDialog = MakeSetupDialog(kCaption, kSetupItems);

void LoadSaverSettings() { LoadSettingsTable(kPatternSettings); }

UINT PatternWaves(UINT stored) {
    if (stored < 1) return 1;
    if (stored > static_cast<UINT>(kMaxWaves)) return kMaxWaves;
    return stored;
}

BOOL SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return SetupDialogProc(kPatternSettings, dialog, message, wParam, lParam);
}
