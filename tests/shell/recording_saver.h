// A saver used only by the shell's tests: its SCREENSAVERPROC is the skeleton's, and its hooks
// record when they run and what they see, so that the shell is tested without a real saver.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/settings.h"
#include "shell/shell.h"

namespace recording {

// The saver's own section, its string 1007.
inline constexpr char kSection[] = "Screen Saver.Test";

struct StartSeen {
    uint32_t tick;
    HWND drawWindow;
    HDC saverDC;
    int16_t clientWidth;
    int16_t clientHeight;
    int16_t firstRand;          // the first rand() after the seed
    UINT frameTimer;            // still 0: the timer is set after SaverStart
    uint32_t liveTimers;        // timers that exist while SaverStart runs
    char protectedKeyName[22];  // a shell string, loaded before the saver's settings
    UINT marker;                // the key "Marker" of kSection as the last LoadSaverSettings read it
};

struct Record {
    std::vector<std::string> calls;  // "settings", "start", "stop", in order
    std::vector<StartSeen> starts;
    int32_t steps = 0;
    std::vector<int32_t> stepsPerTimer;  // for each WM_TIMER the window received
    uint32_t stopTick = 0;
    UINT marker = 0;
    // Called from SaverStep with the number of the step (1 for the first).
    std::function<void(int32_t step)> onStep;
};

extern Record record;
extern const SaverSettingsTable settings;

// Everything the hooks recorded is forgotten.
void Reset();

// The program: the shell's strings and the saver's section, the password dialogs, its exports,
// WinMain.
const zarvo::ProgramResources& Program();

}  // namespace recording
