// The hooks that a saver supplies to the shell, for a saver that only has settings: the common
// tests run its setup dialog, and no saver window.
#include "setup_saver.h"
#include "shell/shell.h"

namespace setup_test {

// Each row of the table below points at its own element here, so loading settings and the setup
// dialog work on the same five values.
UINT rowValues[5];

namespace {

using enum SettingSlot;

constexpr SliderRow kRows[] = {
    {"Number", "Count", 4, 1, 99, &rowValues[0]},
    {"Speed", "Speed", 25, 1, 50, &rowValues[1]},
    {"Length", "Length", 100, 1, 100, &rowValues[2]},
    {"Width", "Width", 0, 0, 200, &rowValues[3]},
    {"Palette Duration", "Tweak", 15, 1, 1000, &rowValues[4]},
};
constexpr SettingSlot kLoadOrder[] = {Row1, Row2, Row3, Row4, Row5, Effect, Protected, Shifted};
// The file order differs from the load order: Effect is written before the fifth row but loaded
// after it. The two lists are separate for that reason.
constexpr SettingSlot kWriteOrder[] = {Row1, Row2, Row3, Row4, Effect, Row5, Protected, Shifted};

constexpr SetupDialogItems kSetupItems = MakeSetupDialogItems(kRows);

const zarvo::StringResource kStrings[] = {{1007, kSection}};
const std::span<const zarvo::StringResource> kTables[] = {shellStrings, kStrings};
// Only addresses are taken here, so setupDialog may be defined further down.
const zarvo::DialogTemplate* const kDialogs[] = {&setupDialog, &passwordPromptTemplate, &invalidPasswordTemplate,
                                                 &changePasswordTemplate};
const zarvo::ProgramResources kProgram = {
    .programName = "setuptest",
    .moduleDescription = "SCRNSAVE : Setup Test",
    .stringTables = kTables,
    .exports = shellExports,
    .dialogs = kDialogs,
    .winMain = WinMain,
};

}  // namespace

const SaverSettingsTable settings = {kRows, kLoadOrder, kWriteOrder, 1, "Test Setup"};
const zarvo::DialogTemplate setupDialog = MakeSetupDialog("Test Setup", kSetupItems);

const zarvo::ProgramResources& Program() { return kProgram; }

}  // namespace setup_test

BOOL SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // The shell's dialog hook carries no table of its own, so this saver's settings are passed in
    // here.
    return SetupDialogProc(setup_test::settings, dialog, message, wParam, lParam);
}

// No saver window runs in these tests, so this procedure ignores its messages, and the start, step
// and stop hooks below just return 1 without drawing.
LRESULT SCREENSAVERPROC(HWND, UINT, WPARAM, LPARAM) { return 0; }
void LoadSaverSettings() { LoadSettingsTable(setup_test::settings); }
int16_t SaverStart() { return 1; }
int16_t SaverStep() { return 1; }
int16_t SaverStop() { return 1; }
const char passwordCaption[] = "Test";
