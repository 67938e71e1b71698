/*
 * Acts as a minimal screen saver for the shell tests, logging what the shell does with it instead
 * of drawing. The saver callbacks write to one shared record, which tests read afterwards and
 * clear with Reset between runs. Window messages pass through to SaverSkeletonProc, with timer
 * messages also measured on the way.
 */
#include "recording_saver.h"

#include <cstring>

#include "common/setup_dialog.h"
#include "zarvo/platform.h"

const char passwordCaption[] = "Test Saver";
// The recording saver has no settings of its own.
BOOL SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return SetupDialogProc(recording::settings, dialog, message, wParam, lParam);
}

namespace recording {

Record record;
const SaverSettingsTable settings = {{}, {}, {}, 1, "Test Setup"};

// Replaces the whole record, so an installed onStep hook is dropped along with the logs.
void Reset() { record = Record{}; }

namespace {

const zarvo::StringResource kSaverStrings[] = {{1007, kSection}};
const std::span<const zarvo::StringResource> kTables[] = {shellStrings, kSaverStrings};
const zarvo::DialogTemplate* const kDialogs[] = {&passwordPromptTemplate, &invalidPasswordTemplate,
                                                 &changePasswordTemplate};
const zarvo::ProgramResources kProgram = {
    .programName = "shelltest",
    .moduleDescription = "SCRNSAVE : Shell Test",
    .stringTables = kTables,
    .exports = shellExports,
    .dialogs = kDialogs,
    .winMain = WinMain,
};

}  // namespace

const zarvo::ProgramResources& Program() { return kProgram; }

}  // namespace recording

using recording::record;

// Stores how far the step count moved during each timer message: 4 before and 5 after stores 1,
// and a timer without a step stores 0.
LRESULT SCREENSAVERPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_TIMER) return SaverSkeletonProc(hwnd, message, wParam, lParam);
    const int32_t before = record.steps;
    const LRESULT result = SaverSkeletonProc(hwnd, message, wParam, lParam);
    record.stepsPerTimer.push_back(record.steps - before);
    return result;
}

void LoadSaverSettings() {
    record.calls.emplace_back("settings");
    record.marker = GetPrivateProfileInt(saverSection, "Marker", 0, iniFileName);
}

int16_t SaverStart() {
    record.calls.emplace_back("start");
    recording::StartSeen seen{};
    seen.tick = GetTickCount();
    seen.drawWindow = drawWindow;
    seen.saverDC = saverDC;
    seen.clientWidth = clientWidth;
    seen.clientHeight = clientHeight;
    // Uses up one value of the rand() sequence, so later calls continue from the next.
    seen.firstRand = static_cast<int16_t>(rand());
    seen.frameTimer = frameTimer;
    seen.liveTimers = zarvo::CountLiveObjects().timers;
    std::strcpy(seen.protectedKeyName, protectedKeyName);
    seen.marker = record.marker;
    record.starts.push_back(seen);
    return 1;
}

int16_t SaverStep() {
    ++record.steps;
    // The count is already raised here, so the hook's first call gets 1.
    if (record.onStep) record.onStep(record.steps);
    return 1;
}

int16_t SaverStop() {
    record.calls.emplace_back("stop");
    // Read before the clearing, so that work does not delay the recorded tick.
    record.stopTick = GetTickCount();
    ClearSaverScreen();
    ReleaseDC(drawWindow, saverDC);
    return 1;
}
