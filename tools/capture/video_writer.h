// A capture as a video, encoded by the ffmpeg program: FILE.mp4 (H.264) or FILE.webm (VP9),
// in the yuv420p colours that every player and browser shows.
//
//     VideoWriter video(output, OutputFormat::Mp4, VideoQuality::Fast, every);
//     for each kept frame: video.Add(frame, ffmpegPath);
//     video.Finish(endTick);
//
// A video runs at a constant rate: one video frame for every `every` ticks of the 55 ms timer
// at which the savers present, 200/11 frames a second when every frame is kept. Each video frame
// shows the last frame kept by the end of its slot of time; a slot without a frame of its own
// repeats the one before. Each frame is converted here, in bands on a few threads, to the yuv420p
// picture that the encoders take (yuv_picture.h), and goes to ffmpeg's standard input raw, so
// that ffmpeg only encodes; ffmpeg writes the output's temporary file and dies with the capture.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "arguments.h"
#include "frame_reader.h"
#include "output_file.h"
#include "saver_process.h"

namespace zarvo::capture {

class VideoWriter {
public:
    VideoWriter(OutputFile& output, OutputFormat format, VideoQuality quality, uint32_t every);
    // An unfinished video is abandoned: ffmpeg is killed and waited for.
    ~VideoWriter();
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;

    // Adds the next kept frame; the first one starts ffmpeg (the program at ffmpeg). False, with
    // the reason in Error(), when ffmpeg cannot be started or stopped reading, or the frame's
    // size differs from the first one's.
    bool Add(const CapturedFrame& frame, const std::string& ffmpeg);
    // Shows the last frame until endTick, ends the stream and waits for ffmpeg; false when no
    // frame was added or ffmpeg failed.
    bool Finish(uint32_t endTick);
    const std::string& Error() const { return error_; }

private:
    bool Start(const std::string& ffmpeg, int32_t width, int32_t height);
    // Writes the current picture for the slots up to (not including) slot.
    bool ShowUntil(uint64_t slot);
    bool WriteToFfmpeg(const uint8_t* data, size_t size);
    // Makes frame the current picture.
    void ConvertInBands(const CapturedFrame& frame);
    // Ends the frame stream and waits for ffmpeg to end.
    SaverEnd EndFfmpeg();
    void Abandon();

    OutputFile& output_;
    OutputFormat format_;
    VideoQuality quality_;
    uint64_t slotMs_;  // the time of one video frame
    size_t threads_;   // the most threads that convert a frame
    pid_t pid_ = -1;
    int pipe_ = -1;
    bool started_ = false;
    int32_t width_ = 0;
    int32_t height_ = 0;
    uint32_t firstTick_ = 0;
    uint64_t slot_ = 0;             // the slot of the current picture
    std::vector<uint8_t> picture_;  // the current picture, yuv420p
    std::string error_;
};

// The milliseconds of one timer tick, the slot of a video frame when every frame is kept.
constexpr uint32_t kTimerTickMs = 55;

}  // namespace zarvo::capture
