// The Polygon saver's settings: five slider rows and the common keys with this saver's defaults
// (Shifted off), declared once as data for the loader, the setup dialog, the options, the
// documents and the tests.
#include "shapes.h"

#include "common/setting_options.h"
#include "common/setup_dialog.h"
#include "shell/shell.h"

namespace {

using enum SettingSlot;

constexpr SliderRow kPolygonRows[] = {
    {"Vertices", "Vertices", 3, 2, 99, &storedVertices},
    {"Color Smoothness", "Change", 18, 1, 50, &storedChange},
    {"Speed", "Speed", 4, 1, 30, &storedSpeed},
    {"Mirroring/Border", "Type", 2, 0, 3, &storedType},
    {"Palette Duration", "Tweak", 3, 1, 1000, &storedTweak},
};
constexpr SettingSlot kOrder[] = {Row1, Row2, Row3, Row4, Effect, Row5, Protected, Shifted};

constexpr char kCaption[] = "Polygon Setup";
constexpr SaverSettingsTable kTable = {kPolygonRows, kOrder, kOrder, 0, kCaption};
static_assert(SettingsTableProblem(kTable) == nullptr);
constexpr SetupDialogItems kSetupItems = MakeSetupDialogItems(kPolygonRows);

}  // namespace

UINT storedVertices = RowDefault(kPolygonRows, &storedVertices);
UINT storedChange = RowDefault(kPolygonRows, &storedChange);
UINT storedSpeed = RowDefault(kPolygonRows, &storedSpeed);
UINT storedType = RowDefault(kPolygonRows, &storedType);
UINT storedTweak = RowDefault(kPolygonRows, &storedTweak);

const SaverSettingsTable kPolygonSettings = kTable;
const zarvo::ProgramOptions kPolygonOptions = SettingOptions(kPolygonSettings);
const zarvo::DialogTemplate kPolygonSetupDialog = MakeSetupDialog(kCaption, kSetupItems);

void LoadSaverSettings() { LoadSettingsTable(kPolygonSettings); }

BOOL SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return SetupDialogProc(kPolygonSettings, dialog, message, wParam, lParam);
}
