// The program's arguments: the hosting options of screen-saver runners come out, the rest is
// joined with single blanks into the command line the program compares.
#pragma once

#include <string>

#include "host/host.h"

namespace zarvo::user {

struct ProgramArguments {
    host::HostingOptions hosting;
    std::string commandLine;
};

// False, with a message in error, when -window-id comes without a window number.
bool ParseProgramArguments(int argc, char** argv, ProgramArguments& arguments, std::string& error);

// The window the program is hosted in, for the name of its instance lock: the -window-id
// number, else with -root or a run-mode command line the window that $XSCREENSAVER_WINDOW
// names ("root" when it names none and -root was given); empty when the program runs on its
// own.
std::string HostingWindowName(const ProgramArguments& arguments);

}  // namespace zarvo::user
