// The Polygon saver's settings: five slider rows and the common keys with this saver's defaults
// (Shifted off), declared once as data for the loader, the setup dialog and the tests.
#include "shapes.h"

#include "common/setting_options.h"
#include "common/setup_dialog.h"
#include "shell/shell.h"

UINT storedVertices = 3;
UINT storedChange = 18;
UINT storedSpeed = 4;
UINT storedType = 2;
UINT storedTweak = 3;

namespace {

constexpr SliderRow kPolygonRows[] = {
    {"Vertices", "Vertices", 3, 2, 99, 1010, 104, &storedVertices},
    {"Color Smoothness", "Change", 18, 1, 50, 1007, 102, &storedChange},
    {"Speed", "Speed", 4, 1, 30, 1008, 103, &storedSpeed},
    {"Mirroring/Border", "Type", 2, 0, 3, 1009, 1005, &storedType},
    {"Palette Duration", "Tweak", 3, 1, 1000, 1011, 1006, &storedTweak},
};

constexpr StoredKey kPolygonKeys[] = {
    {"Vertices", 3, &storedVertices},
    {"Change", 18, &storedChange},
    {"Speed", 4, &storedSpeed},
    {"Type", 2, &storedType},
    {"Effect", 4, &saverEffect},
    {"Tweak", 3, &storedTweak},
    {"PWProtected", 0, &saverPWProtected},
    {"Shifted", 0, &saverShifted},
};

constexpr const char* kPolygonWriteOrder[] = {
    "Vertices", "Change", "Speed", "Type", "Effect", "Tweak", "PWProtected", "Shifted",
};

constexpr char kCaption[] = "Polygon Setup";
constexpr SetupDialogItems kSetupItems = MakeSetupDialogItems(kPolygonRows);

}  // namespace

const SaverSettingsTable kPolygonSettings = {kPolygonRows, kPolygonKeys, kPolygonWriteOrder, kCaption};
const zarvo::ProgramOptions kPolygonOptions = SettingOptions(kPolygonSettings);
const zarvo::DialogTemplate kPolygonSetupDialog = MakeSetupDialog(kCaption, kSetupItems);

void LoadSaverSettings() { LoadSettingsTable(kPolygonSettings); }

BOOL SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return SetupDialogProc(kPolygonSettings, dialog, message, wParam, lParam);
}
