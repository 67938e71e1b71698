// The program's arguments: the hosting options of screen-saver runners, the requests for the
// usage and the version, the program's own options (its settings) and the XScreenSaver options
// that every hack is given come out; the rest is joined with single blanks into the command line
// the program compares.
#pragma once

#include <string>
#include <vector>

#include "host/host.h"
#include "zarvo/platform.h"

namespace zarvo::user {

// What the program was started to do: run by its command line, or only print something.
enum class ProgramRequest { Run, Usage, Version };

struct ProgramArguments {
    host::HostingOptions hosting;
    std::string commandLine;
    ProgramRequest request = ProgramRequest::Run;
    std::string display;               // -display NAME: the X display to open, else $DISPLAY
    std::vector<std::string> ignored;  // XScreenSaver's common options, taken and not acted on
    // The program's own options as typed ("--cyclics") and their values, in command-line order.
    std::vector<std::pair<std::string, std::string>> programOptions;
};

// False, with a message in error, when an option that takes a value (-window-id, -display,
// -ncolors, -visual, one of options) comes without one, or -window-id without a window number.
// The values of options are only collected here; TakeProgramOptions hands them over.
bool ParseProgramArguments(int argc, char** argv, ProgramArguments& arguments, std::string& error,
                           const ProgramOptions* options = nullptr);

// Hands each collected option to options->take, in order; false at the first value it refuses,
// with a message in error that repeats the option and the value as typed.
bool TakeProgramOptions(const ProgramArguments& arguments, const ProgramOptions* options, std::string& error);

// The window the program is hosted in, for the name of its instance lock: the -window-id
// number, else with -root or a run-mode command line the window that $XSCREENSAVER_WINDOW
// names ("root" when it names none and -root was given); empty when the program runs on its
// own.
std::string HostingWindowName(const ProgramArguments& arguments);

}  // namespace zarvo::user
