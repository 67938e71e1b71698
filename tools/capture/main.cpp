// zarvo-capture: records a saver, headless and faster than real time, to an animated GIF or to a
// PNG of its last frame. --help says how.
#include <signal.h>

#include <cstdio>

#include "arguments.h"
#include "capture.h"
#include "zarvo/messages.h"

int main(int argc, char** argv) {
    using namespace zarvo::capture;
    if (argc > 0) zarvo::SetProgramName(argv[0]);
    const CaptureArguments arguments = ParseArguments(argc, argv);
    if (arguments.outcome == ParseOutcome::Help) {
        std::fputs(HelpText(), stdout);
        return kExitWritten;
    }
    if (arguments.outcome == ParseOutcome::Version) {
        std::printf("%s (zarvo) %s\n", zarvo::ProgramName(), ZARVO_VERSION);
        return kExitWritten;
    }
    if (arguments.outcome == ParseOutcome::Error) {
        zarvo::Note("%s (--help lists the options)", arguments.error.c_str());
        return kExitBadArgument;
    }
    const CaptureResult result = RunCapture(arguments.options);
    if (result.signal != 0) {
        // Everything is cleaned up: end the way an interrupted program does.
        signal(result.signal, SIG_DFL);
        raise(result.signal);
    }
    return result.exitCode;
}
