// The command line of zarvo-capture: what to run, for how long, at which size, and where the
// picture goes.
//
//     CaptureArguments parsed = ParseArguments(argc, argv);
//     if (parsed.outcome == ParseOutcome::Error) { print parsed.error; exit 2 }
//
// Everything that can be checked without touching the file system is checked here; the saver,
// the output's folder and the --ini file are checked by the code that uses them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zarvo::capture {

enum class OutputFormat { Gif, Png, Mp4, Webm };

// How a video is encoded: fast (the default, the encoders' quick settings for a screen capture)
// or best (their slow ones: a smaller file of the same quality, several times the time).
enum class VideoQuality { Fast, Best };

// One --set SECTION:KEY=VALUE, written into the private control.ini.
struct ProfileSetting {
    std::string section;
    std::string key;
    std::string value;
};

struct CaptureOptions {
    std::string saver;  // a program name (trails, moire, clouds, shapes) or a path to a program
    int32_t width = 640;
    int32_t height = 480;
    uint32_t durationMs = 10000;
    uint32_t startTick = 1000;
    uint32_t every = 1;
    int32_t depth = 8;     // 8 (palette device) or 4 (16-colour device)
    int32_t pointerX = 0;  // where the pointer rests, inside the screen
    int32_t pointerY = 0;
    std::optional<std::string> ini;  // a control.ini to copy
    std::vector<ProfileSetting> settings;
    std::string output;
    OutputFormat format = OutputFormat::Gif;
    VideoQuality quality = VideoQuality::Fast;

    // The tick at which the saver is asked to quit; ParseArguments makes sure it does not wrap.
    uint32_t EndTick() const { return startTick + durationMs; }
};

enum class ParseOutcome { Run, Help, Version, Error };

struct CaptureArguments {
    ParseOutcome outcome = ParseOutcome::Error;
    CaptureOptions options;
    std::string error;  // with ParseOutcome::Error: what is wrong, in one line
};

// The largest width or height a capture accepts.
constexpr int32_t kMaxSide = 8192;

CaptureArguments ParseArguments(int argc, const char* const* argv);

// The text of --help.
const char* HelpText();

}  // namespace zarvo::capture
