// Taking the hosting options out of the program's arguments.
#include "user/program/program_args.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace zarvo::user {

namespace {

bool Is(const char* argument, const char* option) {
    // Each option takes one or two leading dashes.
    return std::strcmp(argument, option) == 0 || (argument[0] == '-' && std::strcmp(argument + 1, option) == 0);
}

std::string Hex(uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
    return text;
}

bool IsRunModeSwitch(const std::string& commandLine) {
    for (const char* run : {"/s", "-s", "s"}) {
        if (strcasecmp(commandLine.c_str(), run) == 0) return true;
    }
    return false;
}

}  // namespace

bool ParseProgramArguments(int argc, char** argv, ProgramArguments& arguments, std::string& error) {
    arguments = {};
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (Is(argument, "-root")) {
            arguments.hosting.root = true;
        } else if (Is(argument, "-window")) {
            arguments.hosting.ownWindow = true;
        } else if (Is(argument, "-window-id")) {
            uint64_t id = 0;
            if (i + 1 >= argc || !host::ParseWindowNumber(argv[i + 1], id)) {
                error = "-window-id needs a window number (0x... or decimal)";
                return false;
            }
            arguments.hosting.hasWindowId = true;
            arguments.hosting.windowId = id;
            ++i;
        } else {
            if (!arguments.commandLine.empty()) arguments.commandLine += ' ';
            arguments.commandLine += argument;
        }
    }
    if (arguments.hosting.Any() && arguments.commandLine.empty()) arguments.commandLine = "/s";
    arguments.hosting.runSwitch = IsRunModeSwitch(arguments.commandLine);
    return true;
}

std::string HostingWindowName(const ProgramArguments& arguments) {
    if (arguments.hosting.hasWindowId) return Hex(arguments.hosting.windowId);
    if (!arguments.hosting.root && !IsRunModeSwitch(arguments.commandLine)) return {};
    uint64_t id = 0;
    if (host::ParseWindowNumber(std::getenv("XSCREENSAVER_WINDOW"), id)) return Hex(id);
    return arguments.hosting.root ? "root" : "";
}

}  // namespace zarvo::user
