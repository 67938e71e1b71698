#include "capture.h"

#include <signal.h>

#include <cstdio>
#include <optional>
#include <string>

#include "frame_reader.h"
#include "gif_writer.h"
#include "output_file.h"
#include "png_writer.h"
#include "private_folder.h"
#include "progress.h"
#include "saver_lookup.h"
#include "saver_process.h"
#include "video_writer.h"

namespace zarvo::capture {

namespace {

volatile sig_atomic_t interruptedBy = 0;

void OnInterrupt(int signal) { interruptedBy = signal; }

bool KeepGoing() { return interruptedBy == 0; }

// An interrupted capture cleans up before it ends, so the signals only note that they came;
// without SA_RESTART a blocked read returns at once. A signal that was ignored stays ignored.
// A closed standard error must not end the capture before it has cleaned up either, so SIGPIPE
// is ignored (the saver gets it back at its default).
void CatchInterrupts() {
    signal(SIGPIPE, SIG_IGN);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction current = {};
        if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
        struct sigaction action = {};
        action.sa_handler = OnInterrupt;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

void Report(const std::string& message) { std::fprintf(stderr, "zarvo-capture: %s\n", message.c_str()); }

CaptureResult Fail(int code, const std::string& message) {
    Report(message);
    return {code, 0};
}

// Every saver refuses to start when the pointer rests in the 30 x 30 square at the bottom right
// of the screen: on a screen of 60 x 60 or less that takes in its centre, and on one of 30 x 30
// or less it is the whole screen.
constexpr int32_t kNoStartCorner = 30;

bool InNoStartCorner(const CaptureOptions& options) {
    return options.pointerX >= options.width - kNoStartCorner && options.pointerY >= options.height - kNoStartCorner;
}

// Why a saver that ended well presented nothing.
std::string NoFrame(const CaptureOptions& options) {
    const std::string saver = options.saver + " presented no frame";
    if (!InNoStartCorner(options)) return saver + "; no file written";
    const std::string refused = saver + ": it refused to start, since the pointer at " +
                                std::to_string(options.pointerX) + "," + std::to_string(options.pointerY) +
                                " rests in the no-start corner (the 30x30 square at the bottom right of the screen)";
    if (options.width <= kNoStartCorner && options.height <= kNoStartCorner) {
        return refused + ", which is all of a " + std::to_string(options.width) + "x" + std::to_string(options.height) +
               " screen: give the screen a side of 31 or more. No file written";
    }
    return refused + "; give another --pointer. No file written";
}

}  // namespace

CaptureResult RunCapture(const CaptureOptions& options) {
    CatchInterrupts();
    std::string error;
    const std::optional<std::string> program = FindSaver(options.saver, error);
    if (!program) return Fail(kExitBadArgument, error);
    const bool wantsVideo = options.format == OutputFormat::Mp4 || options.format == OutputFormat::Webm;
    std::optional<std::string> ffmpeg;
    if (wantsVideo && !(ffmpeg = FindOnPath("ffmpeg"))) {
        return Fail(kExitBadArgument, "cannot write " + options.output +
                                          ": a video needs the ffmpeg program, which is not installed (on Debian: "
                                          "sudo apt install ffmpeg); a .gif or a .png needs nothing more");
    }
    OutputFile output;
    if (!output.Open(options.output, error)) return Fail(kExitBadArgument, error);
    PrivateFolder folder;
    if (!folder.Make(options.ini, options.settings, error)) return Fail(kExitBadArgument, error);

    SaverProcess saver;
    if (!saver.Start(*program, SaverEnvironment(options, folder, SaverProcess::kFramesPath), error)) {
        return Fail(kExitBadArgument, error);
    }

    // Read the frames as they come: the saver sends only those kept (SaverEnvironment). The GIF
    // and the video are written as they arrive, the PNG keeps the last.
    FrameReader reader(saver.FramesFd());
    std::optional<GifWriter> gif;
    std::optional<VideoWriter> video;
    if (options.format == OutputFormat::Gif) gif.emplace(output);
    if (wantsVideo) video.emplace(output, options.format, options.quality, options.every);
    Progress progress(options.saver, options.startTick, options.durationMs);
    CapturedFrame frame;
    CapturedFrame last;
    uint64_t kept = 0;
    std::string problem;  // why the capture stopped reading before the stream's end
    ReadOutcome outcome;
    while ((outcome = reader.Next(frame, KeepGoing)) == ReadOutcome::Frame) {
        progress.Update(frame.tick);
        ++kept;
        if (gif) {
            if (!gif->Add(std::move(frame))) problem = gif->Error();
        } else if (video) {
            if (!video->Add(frame, *ffmpeg)) problem = video->Error();
        } else {
            std::swap(frame, last);
        }
        if (problem.empty() && !output.Ok()) problem = output.Failure();
        if (!problem.empty()) break;
    }
    progress.Clear();
    const bool broken = outcome == ReadOutcome::Broken;
    if (broken) problem = reader.Error();
    if (outcome != ReadOutcome::End) saver.Stop();
    const SaverEnd end = saver.Wait();

    if (outcome == ReadOutcome::Interrupted || interruptedBy != 0) {
        Report("interrupted; no file written");
        return {kExitFailed, interruptedBy != 0 ? static_cast<int>(interruptedBy) : SIGINT};
    }
    // A stream cut short is the saver's failure when it failed; the capture's own failures stop
    // the saver, so they are reported before its end.
    const std::string failed = options.saver + " " + Describe(end) + "; no file written";
    if (broken && !end.Succeeded()) return Fail(kExitFailed, failed);
    if (!problem.empty()) return Fail(kExitFailed, problem);
    if (!end.Succeeded()) return Fail(kExitFailed, failed);
    if (kept == 0) return Fail(kExitFailed, NoFrame(options));

    if (gif) {
        if (!gif->Finish(options.EndTick())) return Fail(kExitFailed, gif->Error());
    } else if (video) {
        if (!video->Finish(options.EndTick())) return Fail(kExitFailed, video->Error() + "; no file written");
    } else if (!WritePng(output, last, error)) {
        return Fail(kExitFailed, error);
    }
    if (!output.Commit(error)) return Fail(kExitFailed, error);
    return {kExitWritten, 0};
}

}  // namespace zarvo::capture
