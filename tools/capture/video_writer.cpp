#include "video_writer.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

#include "saver_process.h"
#include "yuv_picture.h"

namespace zarvo::capture {

namespace {

constexpr int kPipeSize = 1 << 20;
// A frame is converted in bands of about this many bytes, each on a thread of its own.
constexpr size_t kBandBytes = 256 << 10;
constexpr int kX264Threads = 4;
constexpr size_t kMostVp9Threads = 8;

// The cores this process may run on (hardware_concurrency counts the machine's).
size_t UsableCores() {
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof(cores), &cores) != 0) return std::max(std::thread::hardware_concurrency(), 1u);
    return size_t(std::max(CPU_COUNT(&cores), 1));
}

// ffmpeg's arguments for raw yuv420p pictures of width x height (sides even) at 1000 / slotMs
// frames a second, encoded into path.
//
// The encoders' settings are chosen for a screen capture that arrives faster than real time:
// fast ones by default, and no lookahead (x264's ultrafast has none; VP9's realtime deadline
// encodes each frame as it comes, -lag-in-frames 0), so ffmpeg never holds more than a few frames
// of the largest screens. best takes the slower presets with a lookahead of a few frames.
std::vector<std::string> FfmpegArguments(const std::string& ffmpeg, OutputFormat format, VideoQuality quality,
                                         int32_t width, int32_t height, uint64_t slotMs, const std::string& path) {
    std::vector<std::string> arguments = {
        ffmpeg,        "-hide_banner",
        "-loglevel",   "error",
        "-nostdin",    "-y",
        "-f",          "rawvideo",
        "-pix_fmt",    "yuv420p",
        "-video_size", std::to_string(width) + "x" + std::to_string(height),
        "-framerate",  "1000/" + std::to_string(slotMs),
        "-i",          "pipe:0",
    };
    arguments.insert(arguments.end(), {"-map_metadata", "-1", "-fflags", "+bitexact"});
    const bool fast = quality == VideoQuality::Fast;
    if (format == OutputFormat::Mp4) {
        // x264 holds a frame or more per thread and by default takes one and a half threads per
        // core: four at most keep a 1080p encoder near 80 MB on any machine, and make the same
        // file on every machine.
        arguments.insert(arguments.end(), {"-c:v", "libx264", "-crf", "20", "-preset", fast ? "ultrafast" : "medium",
                                           "-threads", std::to_string(kX264Threads)});
        if (!fast) arguments.insert(arguments.end(), {"-rc-lookahead", "10"});
        arguments.insert(arguments.end(), {"-movflags", "+faststart", "-f", "mp4"});
    } else {
        // libvpx's row threads make the same file with any number of them, each thread some 6 MB
        // more at 1080p: one per usable core, 8 at most.
        const size_t threads = std::min(UsableCores(), kMostVp9Threads);
        arguments.insert(arguments.end(), {"-c:v", "libvpx-vp9", "-crf", "32", "-b:v", "0", "-row-mt", "1", "-threads",
                                           std::to_string(threads)});
        if (fast) {
            arguments.insert(arguments.end(), {"-deadline", "realtime", "-cpu-used", "8", "-lag-in-frames", "0"});
        } else {
            arguments.insert(arguments.end(), {"-deadline", "good", "-cpu-used", "2", "-lag-in-frames", "10"});
        }
        arguments.insert(arguments.end(), {"-f", "webm"});
    }
    arguments.push_back(path);
    return arguments;
}

}  // namespace

VideoWriter::VideoWriter(OutputFile& output, OutputFormat format, VideoQuality quality, uint32_t every)
    : output_(output), format_(format), quality_(quality), slotMs_(uint64_t{kTimerTickMs} * every),
      threads_(std::min<size_t>(UsableCores(), 4)) {}

VideoWriter::~VideoWriter() { Abandon(); }

void VideoWriter::Abandon() {
    if (pipe_ >= 0) close(pipe_);
    pipe_ = -1;
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        WaitForEnd(pid_);
    }
    pid_ = -1;
}

SaverEnd VideoWriter::EndFfmpeg() {
    if (pipe_ >= 0) close(pipe_);
    pipe_ = -1;
    const SaverEnd end = WaitForEnd(pid_);
    pid_ = -1;
    return end;
}

bool VideoWriter::Start(const std::string& ffmpeg, int32_t width, int32_t height) {
    std::vector<std::string> arguments = FfmpegArguments(ffmpeg, format_, quality_, EvenSide(width), EvenSide(height),
                                                         slotMs_, output_.TemporaryPath());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    int frames[2];
    if (pipe2(frames, O_CLOEXEC) != 0) {
        error_ = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    fcntl(frames[1], F_SETPIPE_SZ, kPipeSize);  // a smaller pipe is only slower
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // Only async-signal-safe calls until exec; ffmpeg dies with the capture.
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
        signal(SIGPIPE, SIG_DFL);
        if (dup2(frames[0], STDIN_FILENO) < 0) _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(frames[0]);
    if (pid < 0) {
        close(frames[1]);
        error_ = "cannot start " + ffmpeg + ": " + std::strerror(errno);
        return false;
    }
    pid_ = pid;
    pipe_ = frames[1];
    return true;
}

// The loop handles partial writes. A closed pipe comes back as an error only while this process
// ignores or blocks SIGPIPE.
bool VideoWriter::WriteToFfmpeg(const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t written = write(pipe_, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            const SaverEnd end = EndFfmpeg();
            error_ = "ffmpeg stopped reading the frames: it " + Describe(end) + " (its messages are above)";
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool VideoWriter::ShowUntil(uint64_t slot) {
    for (; slot_ < slot; ++slot_) {
        if (!WriteToFfmpeg(picture_.data(), picture_.size())) return false;
    }
    return true;
}

bool VideoWriter::Add(const CapturedFrame& frame, const std::string& ffmpeg) {
    if (!error_.empty()) return false;
    if (!started_) {
        started_ = true;
        width_ = frame.width;
        height_ = frame.height;
        firstTick_ = frame.tick;
        if (!Start(ffmpeg, width_, height_)) return false;
    } else if (frame.width != width_ || frame.height != height_) {
        error_ = "the screen changed size from " + std::to_string(width_) + "x" + std::to_string(height_) + " to " +
                 std::to_string(frame.width) + "x" + std::to_string(frame.height);
        return false;
    }
    // A frame in a later slot first shows the current picture until then; one in the same slot
    // replaces it.
    const uint64_t slot = static_cast<uint32_t>(frame.tick - firstTick_) / slotMs_;
    if (!picture_.empty() && !ShowUntil(slot)) return false;
    slot_ = slot;
    picture_.resize(Yuv420Bytes(width_, height_));
    ConvertInBands(frame);
    return true;
}

void VideoWriter::ConvertInBands(const CapturedFrame& frame) {
    const YuvPalette colours(frame.palette);
    const int32_t pairs = RowPairs(frame.height);
    const size_t bands = std::clamp<size_t>(picture_.size() / kBandBytes, 1, threads_);
    auto band = [&](size_t i) {
        ToYuv420(frame, colours, static_cast<int32_t>(pairs * i / bands), static_cast<int32_t>(pairs * (i + 1) / bands),
                 picture_.data());
    };
    std::vector<std::thread> helpers;
    for (size_t i = 1; i < bands; ++i) {
        try {
            helpers.emplace_back(band, i);
        } catch (const std::system_error&) {
            band(i);  // no thread to be had: this one converts the band itself
        }
    }
    band(0);
    for (std::thread& helper : helpers) helper.join();
}

bool VideoWriter::Finish(uint32_t endTick) {
    if (!error_.empty()) return false;
    if (!started_) {
        error_ = "no frame to write";
        return false;
    }
    // The slots until the end of the capture, the last picture's own slot at least.
    const uint32_t elapsed = static_cast<int32_t>(endTick - firstTick_) > 0 ? endTick - firstTick_ : 0;
    // Rounds up: 120 ms in 55 ms slots makes 3.
    const uint64_t slots = std::max<uint64_t>((uint64_t{elapsed} + slotMs_ - 1) / slotMs_, slot_ + 1);
    if (!ShowUntil(slots)) return false;
    const SaverEnd end = EndFfmpeg();
    if (!end.Succeeded()) {
        error_ = "ffmpeg " + Describe(end) + " (its messages are above)";
        return false;
    }
    return true;
}

}  // namespace zarvo::capture
