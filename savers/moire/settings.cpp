// The Pattern saver's settings: five slider rows and the common keys, read in the order Waves,
// Rate, Type, Delay, Tweak, Effect, PWProtected, Shifted and written with Effect before Tweak.
#include "moire.h"

#include "common/setting_options.h"
#include "common/setup_dialog.h"
#include "shell/shell.h"

namespace {

using enum SettingSlot;

// The numbers are default, lowest and highest. Type's default of 20 lies above kRandomType (19),
// so SaverStart draws a type and wave count per picture; Rate's maximum of 100 keeps 101 - rate at
// least 1.
constexpr SliderRow kPatternRows[] = {
    {"Number of Waves", "Waves", 2, 2, 30, &patternConfig.waves},
    {"Animation Rate", "Rate", 38, 1, 100, &patternConfig.rate},
    {"Pattern Type", "Type", 20, 0, 20, &patternConfig.type},
    {"Image Duration", "Delay", 30, 0, 1000, &patternConfig.delay},
    {"Palette Duration", "Tweak", 20, 1, 1000, &storedTweak},
};
// Slots name rows by position, Row5 being Tweak, so reordering kPatternRows changes what both
// orders mean.
constexpr SettingSlot kLoadOrder[] = {Row1, Row2, Row3, Row4, Row5, Effect, Protected, Shifted};
constexpr SettingSlot kWriteOrder[] = {Row1, Row2, Row3, Row4, Effect, Row5, Protected, Shifted};

constexpr char kCaption[] = "Pattern Setup";
constexpr SaverSettingsTable kTable = {kPatternRows, kLoadOrder, kWriteOrder, 1, kCaption};
static_assert(SettingsTableProblem(kTable) == nullptr);
constexpr SetupDialogItems kSetupItems = MakeSetupDialogItems(kPatternRows);

}  // namespace

// Defaults come from the table row that points at each field. The size stays 0 until
// AllocatePatternBuffers records the window it allocated for.
PatternConfig patternConfig = {
    .clientWidth = 0,
    .clientHeight = 0,
    .waves = RowDefault(kPatternRows, &patternConfig.waves),
    .rate = RowDefault(kPatternRows, &patternConfig.rate),
    .type = RowDefault(kPatternRows, &patternConfig.type),
    .delay = RowDefault(kPatternRows, &patternConfig.delay),
};
UINT storedTweak = RowDefault(kPatternRows, &storedTweak);

const SaverSettingsTable kPatternSettings = kTable;
const zarvo::ProgramOptions kPatternOptions = SettingOptions(kPatternSettings);
const zarvo::DialogTemplate kPatternSetupDialog = MakeSetupDialog(kCaption, kSetupItems);

void LoadSaverSettings() { LoadSettingsTable(kPatternSettings); }

// Limits the count where it is used, leaving the stored setting alone: 0 becomes 1, because
// SaverStart takes rand() % waves, and anything above kMaxWaves becomes kMaxWaves, the length of
// the divisor arrays.
UINT PatternWaves(UINT stored) {
    if (stored < 1) return 1;
    if (stored > static_cast<UINT>(kMaxWaves)) return kMaxWaves;
    return stored;
}

BOOL SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return SetupDialogProc(kPatternSettings, dialog, message, wParam, lParam);
}
