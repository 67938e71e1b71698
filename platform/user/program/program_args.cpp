// Taking the hosting options, the usage and version requests, the program's own options and
// XScreenSaver's common options out of the program's arguments.
#include "user/program/program_args.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace zarvo::user {

namespace {

// Sorts argv into hosting options, requests, options taken but ignored, and the command line
// handed to the program. ParseProgramArguments walks the arguments once, with Is accepting either
// dash form and FindCommonOption looking up XScreenSaver's options; what nobody claims is joined
// into the command line. HostingWindowName works on the finished result, so it has to be called
// after a successful parse. Both use IsRunModeSwitch to recognise a saver run.
bool Is(const char* argument, const char* option) {
    // Each option takes one or two leading dashes.
    return std::strcmp(argument, option) == 0 || (argument[0] == '-' && std::strcmp(argument + 1, option) == 0);
}

// One spelling for each number, so that 255 and 0xff both name the window 0xff and lead to the
// same lock file.
std::string Hex(uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
    return text;
}

// The options XScreenSaver may give any hack, which these programs take and leave alone: the
// colour and visual choices of its own hacks.
struct CommonOption {
    const char* name;
    bool takesValue;
};

constexpr CommonOption kCommonOptions[] = {
    {"-mono", false}, {"-no-mono", false}, {"-install", false}, {"-no-install", false}, {"-noinstall", false},
    {"-pair", false}, {"-sync", false},    {"-ncolors", true},  {"-visual", true},
};

const CommonOption* FindCommonOption(const char* argument) {
    for (const CommonOption& option : kCommonOptions) {
        if (Is(argument, option.name)) return &option;
    }
    return nullptr;
}

bool IsRunModeSwitch(const std::string& commandLine) {
    // The whole command line has to match, in either case: "/S" counts, "/s extra" does not.
    for (const char* run : {"/s", "-s", "s"}) {
        if (strcasecmp(commandLine.c_str(), run) == 0) return true;
    }
    return false;
}

// The option's name without its one or two leading dashes; nullptr for an argument without a dash.
const char* OptionName(const char* argument) {
    if (argument[0] != '-') return nullptr;
    return argument[1] == '-' ? argument + 2 : argument + 1;
}

// True when argument is one of the program's own options, "-NAME" or "--NAME", or with its value
// joined as "--NAME=VALUE"; typed is the option without the joined value.
bool IsProgramOption(const char* argument, const ProgramOptions* options, std::string& typed) {
    const char* name = OptionName(argument);
    if (options == nullptr || name == nullptr || *name == '\0') return false;
    const char* equals = std::strchr(name, '=');
    typed = equals != nullptr ? std::string(argument, equals) : std::string(argument);
    return options->known(options->context, OptionName(typed.c_str()));
}

}  // namespace

bool ParseProgramArguments(int argc, char** argv, ProgramArguments& arguments, std::string& error,
                           const ProgramOptions* options) {
    arguments = {};
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (Is(argument, "-root")) {
            arguments.hosting.root = true;
        } else if (Is(argument, "-layer-background")) {
            arguments.hosting.layerBackground = true;
        } else if (Is(argument, "-window")) {
            arguments.hosting.ownWindow = true;
        } else if (Is(argument, "-help") || Is(argument, "-h")) {
            arguments.request = ProgramRequest::Usage;
        } else if (Is(argument, "-version")) {
            if (arguments.request == ProgramRequest::Run) arguments.request = ProgramRequest::Version;
        } else if (Is(argument, "-display")) {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                error = "-display needs the name of a display (such as :0)";
                return false;
            }
            arguments.display = argv[++i];
        } else if (const CommonOption* common = FindCommonOption(argument)) {
            std::string taken = argument;
            if (common->takesValue) {
                if (i + 1 >= argc) {
                    error = std::string(argument) + " needs a value";
                    return false;
                }
                taken += ' ';
                taken += argv[++i];
            }
            arguments.ignored.push_back(taken);
        } else if (Is(argument, "-fps") || Is(argument, "-no-fps")) {
            arguments.hosting.fps = Is(argument, "-fps");
        } else if (Is(argument, "-window-id")) {
            uint64_t id = 0;
            if (i + 1 >= argc || !host::ParseWindowNumber(argv[i + 1], id)) {
                error = "-window-id needs a window number (0x... or decimal)";
                return false;
            }
            arguments.hosting.hasWindowId = true;
            arguments.hosting.windowId = id;
            ++i;
        } else if (std::string typed; IsProgramOption(argument, options, typed)) {
            if (typed.size() < std::strlen(argument)) {  // --NAME=VALUE
                arguments.programOptions.emplace_back(typed, argument + typed.size() + 1);
                continue;
            }
            if (i + 1 >= argc) {
                error = std::string(argument) + " needs a value";
                return false;
            }
            arguments.programOptions.emplace_back(argument, argv[++i]);
        } else {
            if (!arguments.commandLine.empty()) arguments.commandLine += ' ';
            arguments.commandLine += argument;
        }
    }
    if (arguments.hosting.Any() && arguments.commandLine.empty()) arguments.commandLine = "/s";
    arguments.hosting.runSwitch = IsRunModeSwitch(arguments.commandLine);
    return true;
}

bool TakeProgramOptions(const ProgramArguments& arguments, const ProgramOptions* options, std::string& error) {
    for (const auto& [typed, value] : arguments.programOptions) {
        std::string reason;
        if (options == nullptr || !options->take(options->context, OptionName(typed.c_str()), value.c_str(), reason)) {
            error = typed + " " + value + ": " + (reason.empty() ? "not a value it takes" : reason);
            return false;
        }
    }
    return true;
}

std::string HostingWindowName(const ProgramArguments& arguments) {
    if (arguments.hosting.hasWindowId) return Hex(arguments.hosting.windowId);
    // A runner starts one background per output.
    if (arguments.hosting.layerBackground) {
        const char* output = std::getenv("SWAYLOCK_PLUGIN_OUTPUT_NAME");
        return std::string("layer-background-") + (output != nullptr && *output != '\0' ? output : "all");
    }
    if (!arguments.hosting.root && !IsRunModeSwitch(arguments.commandLine)) return {};
    uint64_t id = 0;
    const char* named = std::getenv("XSCREENSAVER_WINDOW");
    if (host::ParseWindowNumber(named, id)) return Hex(id);
    // A program in a window of its own never looks at the variable.
    if (named != nullptr && *named != '\0' && !arguments.hosting.ownWindow) {
        std::fprintf(stderr, "zarvo: ignoring XSCREENSAVER_WINDOW=%s (not a window id, \"0x...\" or decimal)\n", named);
    }
    return arguments.hosting.root ? "root" : "";
}

}  // namespace zarvo::user
