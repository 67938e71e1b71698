// zarvo-capture: records a saver, headless and faster than real time, to an animated GIF or to a
// PNG of its last frame. --help says how.
#include <signal.h>

#include <cstdio>

#include "arguments.h"
#include "capture.h"

int main(int argc, char** argv) {
    using namespace zarvo::capture;
    const CaptureArguments arguments = ParseArguments(argc, argv);
    if (arguments.outcome == ParseOutcome::Help) {
        std::fputs(HelpText(), stdout);
        return kExitWritten;
    }
    if (arguments.outcome == ParseOutcome::Error) {
        std::fprintf(stderr, "zarvo-capture: %s\nTry 'zarvo-capture --help'.\n", arguments.error.c_str());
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
