// The command line of every deliverable: which switch runs the saver and which opens its setup
// dialog. The whole text is compared, so "/s " or "/s:123" is no switch.
#include "shell/shell.h"

namespace {

struct CommandLineSwitch {
    const char* text;
    SaverMode mode;
};

// Compared in this order; the first match decides.
constexpr CommandLineSwitch kSwitches[] = {
    {"/s", SaverMode::Run},        {"-s", SaverMode::Run},        {"s", SaverMode::Run},
    {"/c", SaverMode::SetupOwned}, {"-c", SaverMode::SetupOwned}, {"c", SaverMode::SetupOwned},
};

}  // namespace

SaverMode SaverModeOfCommandLine(LPCSTR cmdLine) {
    for (const CommandLineSwitch& entry : kSwitches) {
        if (lstrcmpi(cmdLine, entry.text) == 0) return entry.mode;
    }
    return SaverMode::SetupUnowned;
}
