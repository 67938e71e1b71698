// The program entry every deliverable shares, and the layer-wide reset and counts.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "core/handles.h"
#include "gdi/gdi.h"
#include "host/host.h"
#include "kernel/kernel.h"
#include "user/dialog/dialog.h"
#include "user/loop/timers.h"
#include "user/program/instance_lock.h"
#include "user/program/program_args.h"
#include "user/program/reset.h"
#include "user/program/usage.h"
#include "user/window/window.h"
#include "win/user.h"
#include "zarvo/messages.h"

namespace zarvo {

namespace {

// A program started with standard input, output or error closed would otherwise hand that
// descriptor number to the next file it opens (the display connection, control.ini), and debug
// output would then be written into it. Such descriptors are pointed at /dev/null instead.
void OpenMissingStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        int opened = open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

}  // namespace

namespace {

int RunProgramAsked(int argc, char** argv, const ProgramResources& program) {
    OpenMissingStandardStreams();
    // A closed output stream or frame reader must never end the program.
    std::signal(SIGPIPE, SIG_IGN);
    const char* name = program.programName != nullptr ? program.programName : "zarvo";
    if (argc > 0) SetProgramName(argv[0]);

    user::ProgramArguments arguments;
    std::string error;
    if (!user::ParseProgramArguments(argc, argv, arguments, error, program.options) ||
        (arguments.request != user::ProgramRequest::Usage &&
         !user::TakeProgramOptions(arguments, program.options, error))) {
        Note("%s (--help lists the options)", error.c_str());
        return 2;
    }
    if (arguments.request == user::ProgramRequest::Usage) {
        user::PrintUsage(stdout, argc > 0 ? argv[0] : name, program);
        return 0;
    }
    if (arguments.request == user::ProgramRequest::Version) {
        user::PrintVersion(stdout, argc > 0 ? argv[0] : name);
        return 0;
    }
    if (!arguments.ignored.empty()) {
        std::string taken;
        for (const std::string& option : arguments.ignored) taken += " " + option;
        Note("ignoring XScreenSaver options that this saver does not use:%s", taken.c_str());
    }
    if (!arguments.display.empty()) setenv("DISPLAY", arguments.display.c_str(), 1);
    host::SetHosting(arguments.hosting);
    if (!host::Installed()) {
        host::Install(host::CreateFromEnvironment());
        gdi::SyncScreen();
    }
    if (program.winMain == nullptr) return 1;

    HINSTANCE instance = kernel::NewInstance(program);
    HINSTANCE previous = user::TakeInstanceLock(name, user::HostingWindowName(arguments));
    std::vector<char> commandLine(arguments.commandLine.begin(), arguments.commandLine.end());
    commandLine.push_back('\0');
    const int code = program.winMain(instance, previous, commandLine.data(), SW_SHOWNORMAL);
    // A window whose pixels could not be allocated was not made: the program did not do its job.
    return gdi::SurfaceMemoryFailed() ? 1 : code;
}

}  // namespace

// Memory that runs out anywhere ends the program with a word and 1, never with an abort.
int RunProgram(int argc, char** argv, const ProgramResources& program) {
    try {
        return RunProgramAsked(argc, argv, program);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "zarvo: out of memory\n");
        return 1;
    }
}

HINSTANCE CreateInstance(const ProgramResources& program) { return kernel::NewInstance(program); }

void ResetPlatform() {
    SetProgramName("zarvo");
    user::Reset();
    gdi::Reset();
    kernel::Reset();
    core::Handles().Rewind();
    if (host::Installed()) gdi::SyncScreen();
}

LiveObjects CountLiveObjects() {
    return {
        .windows = user::LiveWindows(),
        .deviceContexts = gdi::LiveDeviceContexts(),
        .pens = gdi::LivePens(),
        .brushes = gdi::LiveBrushes(),
        .palettes = gdi::LivePalettes(),
        .fonts = gdi::LiveFonts(),
        .globalBlocks = kernel::LiveGlobalBlocks(),
        .localBlocks = kernel::LiveLocalBlocks(),
        .procInstances = kernel::LiveProcInstances(),
        .timers = user::LiveTimers(),
    };
}

}  // namespace zarvo
