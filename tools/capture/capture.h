// One capture from start to end: find the saver, prepare the output and the private folder,
// run the saver, turn its frames into the file.
#pragma once

#include "arguments.h"

namespace zarvo::capture {

// The exit codes of zarvo-capture.
constexpr int kExitWritten = 0;
constexpr int kExitFailed = 1;  // the saver failed, or writing the file did
constexpr int kExitBadArgument = 2;

struct CaptureResult {
    int exitCode = kExitFailed;
    int signal = 0;  // non-zero: the capture was interrupted by this signal
};

// Runs the capture that options describe; every message goes to standard error. Whatever the
// result, no temporary file or private folder is left behind.
CaptureResult RunCapture(const CaptureOptions& options);

}  // namespace zarvo::capture
