#include "video_writer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "saver_process.h"

namespace zarvo::capture {

namespace {

constexpr int kPipeSize = 1 << 20;
constexpr size_t kPaletteBytes = 256 * 4;

// ffmpeg's arguments for raw indexed frames of width x height at 1000 / slotMs frames a second,
// each followed by its palette, encoded into path. yuv420p needs even sides, so an odd side gets one black line more.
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
        "-pix_fmt",    "pal8",
        "-video_size", std::to_string(width) + "x" + std::to_string(height),
        "-framerate",  "1000/" + std::to_string(slotMs),
        "-i",          "pipe:0",
    };
    if (width % 2 != 0 || height % 2 != 0) arguments.insert(arguments.end(), {"-vf", "pad=ceil(iw/2)*2:ceil(ih/2)*2"});
    arguments.insert(arguments.end(), {"-pix_fmt", "yuv420p", "-map_metadata", "-1", "-fflags", "+bitexact"});
    const bool fast = quality == VideoQuality::Fast;
    if (format == OutputFormat::Mp4) {
        arguments.insert(arguments.end(), {"-c:v", "libx264", "-crf", "20", "-preset", fast ? "ultrafast" : "medium"});
        if (!fast) arguments.insert(arguments.end(), {"-rc-lookahead", "10"});
        arguments.insert(arguments.end(), {"-movflags", "+faststart", "-f", "mp4"});
    } else {
        arguments.insert(arguments.end(), {"-c:v", "libvpx-vp9", "-crf", "32", "-b:v", "0", "-row-mt", "1"});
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
    : output_(output), format_(format), quality_(quality), slotMs_(uint64_t{kTimerTickMs} * every) {}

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
    std::vector<std::string> arguments = FfmpegArguments(ffmpeg, format_, quality_, width, height, slotMs_,
                                                         output_.TemporaryPath());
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
    // The indices as they are, then the palette as ffmpeg's pal8 frames carry it: 256 entries of
    // 0xAARRGGBB in this processor's byte order, opaque.
    const size_t count = frame.pixels.size();
    picture_.resize(count + kPaletteBytes);
    std::memcpy(picture_.data(), frame.pixels.data(), count);
    for (size_t i = 0; i < 256; ++i) {
        const uint32_t entry = 0xFF000000u | uint32_t{frame.palette[3 * i]} << 16 |
                               uint32_t{frame.palette[3 * i + 1]} << 8 | frame.palette[3 * i + 2];
        std::memcpy(picture_.data() + count + 4 * i, &entry, 4);
    }
    return true;
}

bool VideoWriter::Finish(uint32_t endTick) {
    if (!error_.empty()) return false;
    if (!started_) {
        error_ = "no frame to write";
        return false;
    }
    // The slots until the end of the capture, the last picture's own slot at least.
    const uint32_t elapsed = static_cast<int32_t>(endTick - firstTick_) > 0 ? endTick - firstTick_ : 0;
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
