// Parsing the command line: options in any order around the one SAVER, "--opt value" or
// "--opt=value", "--" ending the options.
#include "arguments.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string_view>

namespace zarvo::capture {

namespace {

// Turns argv into one CaptureArguments: options ready to run, a request for the help or version
// text, or a one-line error. ParseArguments walks the arguments once, passing an operand to
// SaverOperand and an option with a value through the kValuedOptions table to its group's
// function, and these functions gather what they learn in one shared Parse. A value is checked on
// its own as it arrives, but rules that join several options, such as the pointer lying inside the
// screen, wait for CheckAll after the walk, because the options may come in any order. The first
// error found ends the parse.
constexpr const char* kHelp = R"(Usage: zarvo-capture SAVER [OPTIONS] -o FILE.gif|FILE.png|FILE.mp4|FILE.webm

Runs a saver on the headless host, whose clock is virtual, so the capture goes as fast as the
saver computes, and records what a 256-colour palette display (with --depth 4, a 16-colour
one) would have shown.

SAVER is trails, moire, clouds or shapes, looked for as zarvo-trails (and so on) beside
zarvo-capture, then in the build tree it was built in, then on PATH; or a path to a program (any
SAVER with a '/' in it). The program is run with "/s".

Options:
  -o, --output FILE        FILE.gif: an animated GIF of the frames kept, each with the system
                           palette of its moment as its colour table, timed by the virtual clock
                           (delays in hundredths of a second, rounded so that they add up to the
                           whole run; a delay beyond the 655.35 s that a GIF frame can say goes on
                           in frames of one transparent pixel), looping forever.
                           FILE.png: the last frame kept. FILE.mp4 (H.264) or FILE.webm (VP9):
                           a video, much smaller than a GIF, made by the ffmpeg program (Debian
                           package ffmpeg), at one frame per 55 ms timer tick (per N ticks with
                           --every N). The GIF and the PNG are the exact pixels and colours;
                           a video's frames are yuv420p (BT.601, limited range), converted
                           here: each pixel's luma, each 2x2 block's mean colour.
  --quality fast|best      how a video is encoded (default fast). fast: H.264 with x264's
                           ultrafast preset, VP9 with libvpx's realtime deadline, its fastest
                           speed (-cpu-used 8) and row threads; no lookahead, so memory stays
                           bounded at any size. best: x264's medium preset, VP9's good deadline
                           at -cpu-used 2, each with a short lookahead: files of the same look
                           a third to three fifths smaller, at several times the encoding time.
                           Both use constant quality (x264 CRF 20, VP9 CRF 32), x264 4 threads
                           (the same file on any machine), libvpx up to 8.
  --size WxH               the screen, 1 to 8192 pixels each way (default 640x480)
  --seconds S              virtual seconds to record, more than 0, decimals allowed (default 10)
  --start-tick T           the tick count when the saver starts (default 1000). The saver seeds
                           its generator from it: each start tick gives its own picture.
  --every N                keep every Nth presented frame, the first one included (default 1)
  --depth 8|4              the 256-colour palette device (default) or the 16-colour device
  --pointer X,Y            where the mouse pointer rests, inside the screen (default 0,0, the
                           top-left corner). A saver refuses to start when the pointer rests in
                           the 30x30 square at the bottom right, so it never starts on a screen
                           of 30x30 or less.
  --ini FILE               run with a copy of this control.ini. By default the saver gets an
                           empty one, so its defaults apply; your own control.ini is never read
                           or changed.
  --set SECTION:KEY=VALUE  write KEY=VALUE into SECTION of that copy, as the savers' own setup
                           would; repeatable, applied in order after --ini. The key ends at the
                           first '=', the section at the last ':' before it.
  -h, --help               show this text
      --version            show the version

The same arguments give the same GIF or PNG, byte for byte: the saver runs with a private
control.ini folder (ZARVO_WINDIR) and a private XDG_RUNTIME_DIR, so it never meets a saver you
are running, and without the ZARVO_* variables of your environment. Progress is shown on
standard error when that is a terminal.

Exit status:
  0  the file was written
  1  the saver failed (it exited with a non-zero code, was killed by a signal, or presented no
     frame; the message names the code or the signal, or says that it refused to start), or
     writing the file failed (ffmpeg's part too)
  2  a bad argument: an unknown saver or option, a size of 0 or above 8192, a time that is
     negative or runs past the largest tick count, an output that cannot be written (a
     video without the ffmpeg program), an unreadable --ini, a malformed --set
No file is left behind unless the capture succeeded. The saver and ffmpeg end with the
capture, however it ends; what a capture killed outright leaves (its temporary file beside the
output, its private folder) the next capture to the same places removes.
)";

bool AllDigits(std::string_view text) {
    // The test for emptiness is needed because all_of is true for an empty range. Signs, spaces
    // and decimal points all fail, so a number that passes is never negative.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Decimal digits into a number no larger than maximum.
bool WholeNumber(std::string_view text, uint64_t maximum, uint64_t& value) {
    // On failure value may be left untouched or hold a partial number, so callers use it only
    // after a true result.
    if (!AllDigits(text)) return false;
    value = 0;
    for (char c : text) {
        value = value * 10 + static_cast<uint64_t>(c - '0');
        // Checking after each digit, not once at the end, stops a long run of digits before it can
        // wrap. With the largest maximum used here, 4294967295, the product for the next digit
        // stays far below the limit of 64 bits. Leading zeros do no harm: "007" gives 7.
        if (value > maximum) return false;
    }
    return true;
}

// "S" or "S.FFF" seconds into milliseconds, rounded to the nearest millisecond.
bool Milliseconds(std::string_view text, uint64_t& ms) {
    // Without a dot, find gives npos and substr(0, npos) is the whole text.
    const size_t dot = text.find('.');
    std::string_view whole = text.substr(0, dot);
    std::string_view fraction = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    // Either side of the dot may be missing, but not both: ".5" is 500 ms, while "." and an empty
    // text are refused.
    if (whole.empty() && fraction.empty()) return false;
    // Once there is a dot, digits must follow it, so "5." is refused although "5" is accepted.
    if ((!whole.empty() && !AllDigits(whole)) || (dot != std::string_view::npos && !AllDigits(fraction))) return false;
    uint64_t seconds = 0;
    if (!whole.empty() && !WholeNumber(whole, std::numeric_limits<uint32_t>::max(), seconds)) return false;
    uint64_t thousandths = 0;
    // Reads exactly three decimals, filling missing ones with zeros: "1.5" gives 500, not 5.
    for (size_t i = 0; i < 3; ++i) thousandths = thousandths * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
    // The fourth decimal alone decides the rounding; later ones cannot change it. "1.2345" becomes
    // 234, then 235, so 1235 ms.
    if (fraction.size() > 3 && fraction[3] >= '5') ++thousandths;
    // A rounding up to 1000 thousandths carries into the seconds by itself: "0.9996" gives 0 *
    // 1000 + 1000 = 1000 ms. With seconds held to 32 bits, the sum cannot overflow 64.
    ms = seconds * 1000 + thousandths;
    return true;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// SECTION:KEY=VALUE; an empty result with the reason in error when malformed.
std::optional<ProfileSetting> Setting(std::string_view text, std::string& error) {
    const size_t equals = text.find('=');
    // The colon is searched for only before the first '=', from the right, so a section may hold
    // colons and a value may hold both signs. "a:b:c=d=e" gives section "a:b", key "c" and value
    // "d=e". Without an '=' the colon counts as missing too, so one test below covers both cases.
    const size_t colon = equals == std::string_view::npos ? std::string_view::npos : text.substr(0, equals).rfind(':');
    if (colon == std::string_view::npos) {
        error = "expected SECTION:KEY=VALUE";
        return std::nullopt;
    }
    ProfileSetting setting{std::string(text.substr(0, colon)), std::string(text.substr(colon + 1, equals - colon - 1)),
                           std::string(text.substr(equals + 1))};
    // The order matters: the empty key is ruled out before key.front() is called further down. The
    // value may be empty, and the line break test covers the whole text, value included, since a
    // break would start a new line in the file.
    if (setting.section.empty()) error = "the section is empty";
    else if (setting.key.empty()) error = "the key is empty";
    else if (HasLineBreak(text)) error = "a line break cannot be written into control.ini";
    else if (setting.section.find(']') != std::string::npos) error = "a section name cannot hold ']'";
    else if (setting.key.front() == '[' || setting.key.front() == ';') error = "a key cannot start with '[' or ';'";
    // Success is judged by error still being empty, so the caller must pass in an empty string.
    if (!error.empty()) return std::nullopt;
    return setting;
}

bool EndsWithNoCase(std::string_view text, std::string_view ending) {
    if (text.size() < ending.size()) return false;
    // Only the characters of text are lowered, so ending must be given in lower case. The size
    // test above keeps the start of the compared range from falling before the text.
    return std::equal(ending.begin(), ending.end(), text.end() - static_cast<std::ptrdiff_t>(ending.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// What the options have said so far. An empty string from a step below means it went well;
// otherwise it is the one-line error.
struct Parse {
    // Starts with the defaults of CaptureOptions, which stay wherever no option is given. Its
    // format and durationMs are settled only by CheckOutput and CheckTime.
    CaptureOptions options;
    // A flag of its own, because an empty argument also counts as a saver and could not be told
    // from none by looking at options.saver.
    bool haveSaver = false;
    bool haveOutput = false;
    std::string secondsText = "10";  // checked at the end, together with --start-tick
};

// --- What to run, on which screen: SAVER, --size, --depth, --pointer ------------------------

std::string SaverOperand(std::string_view argument, Parse& parse) {
    // Unlike most options, where a later one replaces an earlier one, a second saver is an error.
    if (parse.haveSaver) return "one saver at a time: unexpected '" + std::string(argument) + "'";
    parse.options.saver = std::string(argument);
    parse.haveSaver = true;
    return {};
}

// The last branch takes any name that is not tested above it, so a new option that kValuedOptions
// sends here needs its own branch before that one. The same holds for the other groups' functions.
std::string ScreenOption(std::string_view name, const std::string& value, Parse& parse) {
    CaptureOptions& options = parse.options;
    if (name == "--size") {
        const size_t x = value.find('x');
        uint64_t width = 0, height = 0;
        // The test for npos comes first, so x + 1 is computed only from a real position. Splitting
        // at the first 'x' refuses "640x480x2", whose second part "480x2" is not all digits.
        if (x == std::string::npos || !WholeNumber(std::string_view(value).substr(0, x), kMaxSide, width) ||
            !WholeNumber(std::string_view(value).substr(x + 1), kMaxSide, height) || width == 0 || height == 0) {
            return "--size: expected WxH with each side from 1 to 8192, not '" + value + "'";
        }
        options.width = static_cast<int32_t>(width);
        options.height = static_cast<int32_t>(height);
    } else if (name == "--depth") {
        if (value != "8" && value != "4") return "--depth: expected 8 or 4, not '" + value + "'";
        options.depth = value == "8" ? 8 : 4;
    } else {  // --pointer
        const size_t comma = value.find(',');
        uint64_t x = 0, y = 0;
        // The bound here keeps the casts to int32_t within range. Whether the point lies on the
        // screen is left to CheckScreen, as --size may still follow.
        if (comma == std::string::npos || !WholeNumber(std::string_view(value).substr(0, comma), kMaxSide, x) ||
            !WholeNumber(std::string_view(value).substr(comma + 1), kMaxSide, y)) {
            return "--pointer: expected X,Y with each from 0 to 8191, not '" + value + "'";
        }
        options.pointerX = static_cast<int32_t>(x);
        options.pointerY = static_cast<int32_t>(y);
    }
    return {};
}

// Once the size is known: the pointer rests inside the screen.
std::string CheckScreen(const CaptureOptions& options) {
    // The coordinates count from 0, so on a screen 640 wide 639 is the last column and 640 is
    // already outside. Neither can be negative, since WholeNumber takes no sign, so only the upper
    // edges are tested.
    if (options.pointerX < options.width && options.pointerY < options.height) return {};
    return "--pointer " + std::to_string(options.pointerX) + "," + std::to_string(options.pointerY) +
           " is outside the " + std::to_string(options.width) + "x" + std::to_string(options.height) + " screen";
}

// --- How long, and which frames: --seconds, --start-tick, --every ----------------------------

std::string TimeOption(std::string_view name, const std::string& value, Parse& parse) {
    CaptureOptions& options = parse.options;
    if (name == "--seconds") {
        // Kept as text, so a malformed time is reported only after the whole walk, and after any
        // error about the saver, output or screen.
        parse.secondsText = value;
    } else if (name == "--start-tick") {
        uint64_t tick = 0;
        if (!WholeNumber(value, std::numeric_limits<uint32_t>::max(), tick)) {
            return "--start-tick: expected a tick count from 0 to 4294967295, not '" + value + "'";
        }
        options.startTick = static_cast<uint32_t>(tick);
    } else {  // --every
        uint64_t every = 0;
        // Zero is a valid whole number to WholeNumber, so it is refused separately.
        if (!WholeNumber(value, std::numeric_limits<uint32_t>::max(), every) || every == 0) {
            return "--every: expected a whole number of at least 1, not '" + value + "'";
        }
        options.every = static_cast<uint32_t>(every);
    }
    return {};
}

// Once the start tick is known: the duration, which must end before the tick count wraps.
std::string CheckTime(Parse& parse) {
    const std::string& text = parse.secondsText;
    uint64_t ms = 0;
    // Tested before Milliseconds, which would refuse the '-' too, but with the more general
    // message.
    if (text.starts_with('-')) return "--seconds: a time cannot be negative, not '" + text + "'";
    if (!Milliseconds(text, ms)) return "--seconds: expected a number of seconds, not '" + text + "'";
    // This also catches times that round down to nothing, such as "0.0004".
    if (ms == 0) return "--seconds: a capture needs more than 0 seconds, not '" + text + "'";
    // ms is 64 bits wide, so the sum itself cannot wrap. The largest tick count is still allowed
    // as the end: from start tick 1000, up to 4294966295 ms fit. This is what lets EndTick add in
    // 32 bits, and it also makes the cast below exact.
    if (parse.options.startTick + ms > std::numeric_limits<uint32_t>::max()) {
        return "--start-tick and --seconds together run past the largest tick count, 4294967295";
    }
    parse.options.durationMs = static_cast<uint32_t>(ms);
    return {};
}

// --- Where the picture goes: -o, --output, and how a video is encoded: --quality --------------

std::string OutputOption(std::string_view name, const std::string& value, Parse& parse) {
    CaptureOptions& options = parse.options;
    if (name == "--quality") {
        if (value != "fast" && value != "best") return "--quality: expected fast or best, not '" + value + "'";
        options.quality = value == "fast" ? VideoQuality::Fast : VideoQuality::Best;
    } else {  // -o, --output
        // Uses the name as typed, so the message says -o or --output to match the command line.
        if (value.empty()) return std::string(name) + ": the output path is empty";
        options.output = value;
        parse.haveOutput = true;
    }
    return {};
}

// Once all options are in: an output was given, and its name says the format.
std::string CheckOutput(Parse& parse) {
    CaptureOptions& options = parse.options;
    if (!parse.haveOutput) return "where to? (-o FILE.gif, FILE.png, FILE.mp4 or FILE.webm)";
    // Only the end of the name counts, in upper or lower case: "a.GIF" is a GIF, and "a.gif.png"
    // is a PNG.
    if (EndsWithNoCase(options.output, ".gif")) options.format = OutputFormat::Gif;
    else if (EndsWithNoCase(options.output, ".png")) options.format = OutputFormat::Png;
    else if (EndsWithNoCase(options.output, ".mp4")) options.format = OutputFormat::Mp4;
    else if (EndsWithNoCase(options.output, ".webm")) options.format = OutputFormat::Webm;
    else return "-o " + options.output + ": the name must end in .gif, .png, .mp4 or .webm";
    return {};
}

// --- The saver's settings: --ini, --set -------------------------------------------------------

std::string SettingsOption(std::string_view name, const std::string& value, Parse& parse) {
    CaptureOptions& options = parse.options;
    if (name == "--ini") {
        if (value.empty()) return "--ini: the path is empty";
        options.ini = value;
    } else {  // --set
        // Fresh for each --set, as Setting requires.
        std::string why;
        std::optional<ProfileSetting> setting = Setting(value, why);
        if (!setting) return "--set '" + value + "': " + why;
        // Appended rather than replaced, so repeated settings keep the order of the command line.
        options.settings.push_back(std::move(*setting));
    }
    return {};
}

// --- The options and their groups -------------------------------------------------------------

// One group's handling of one of its options and the option's value.
using GroupOption = std::string (*)(std::string_view name, const std::string& value, Parse& parse);

// Ties an option's exact spelling to the function that handles it. The same spelling must also be
// tested inside that function, as the table does not tell it which branch to take.
struct ValuedOptionName {
    std::string_view name;
    GroupOption group;
};

// Every option that takes a value, with its group.
constexpr ValuedOptionName kValuedOptions[] = {
    // What to run, on which screen
    {"--size", ScreenOption},
    {"--depth", ScreenOption},
    {"--pointer", ScreenOption},
    // How long, and which frames
    {"--seconds", TimeOption},
    {"--start-tick", TimeOption},
    {"--every", TimeOption},
    // Where the picture goes, and how a video is encoded
    {"-o", OutputOption},
    {"--output", OutputOption},
    {"--quality", OutputOption},
    // The saver's settings
    {"--ini", SettingsOption},
    {"--set", SettingsOption},
};

// argv[i], an option: its value from "--name=value" or the next argument (i then moves on to
// it), handed to the option's group.
std::string ValuedOption(int argc, const char* const* argv, int& i, Parse& parse) {
    const std::string_view argument = argv[i];
    std::string_view name = argument;
    std::optional<std::string_view> inlineValue;
    // Only long options can carry their value inline; "-o=a.gif" stays whole and is then unknown.
    // The split is at the first '=', so "--set=A:K=V" gives the name "--set" and the value
    // "A:K=V".
    if (size_t equals = argument.find('='); argument.starts_with("--") && equals != std::string_view::npos) {
        name = argument.substr(0, equals);
        inlineValue = argument.substr(equals + 1);
    }
    const auto* option = std::find_if(std::begin(kValuedOptions), std::end(kValuedOptions),
                                      [name](const ValuedOptionName& known) { return known.name == name; });
    // Quotes the whole argument, inline value included. "--help=x" ends here as well, since
    // ParseArguments matches --help only when it stands alone.
    if (option == std::end(kValuedOptions)) return "unknown option '" + std::string(argument) + "'";
    std::string value;
    // Tests whether an inline value is present, not whether it has text: "--ini=" passes on an
    // empty value and does not take the next argument.
    if (inlineValue) {
        value = std::string(*inlineValue);
    } else if (i + 1 < argc) {
        // The next argument is taken whatever it looks like, so "--seconds -5" reaches CheckTime
        // and gets its message about negative times. Moving i on keeps the loop in ParseArguments
        // from reading the value again as an argument.
        value = argv[++i];
    } else {
        return std::string(name) + " needs a value";
    }
    return option->group(name, value, parse);
}

// Not an option: the saver, as is anything after "--", an empty argument and "-".
bool IsOperand(std::string_view argument) { return argument.empty() || argument.front() != '-' || argument == "-"; }

// For an outcome other than Run the options are left at their defaults, so nothing half parsed
// reaches the caller.
CaptureArguments Outcome(ParseOutcome outcome, CaptureOptions options = {}, std::string error = {}) {
    return CaptureArguments{outcome, std::move(options), std::move(error)};
}

// The checks that need all the options, in the order their errors are reported.
std::string CheckAll(Parse& parse) {
    // Each check returns at once, so just one error is reported even when several are wrong.
    if (!parse.haveSaver) return "which saver? (trails, moire, clouds, shapes or a path to a program)";
    if (std::string error = CheckOutput(parse); !error.empty()) return error;
    if (std::string error = CheckScreen(parse.options); !error.empty()) return error;
    return CheckTime(parse);
}

}  // namespace

// The text is a constant that lives as long as the program, so the caller must not free it. Its
// limits and defaults are written out by hand and have to be changed along with kMaxSide and
// CaptureOptions.
const char* HelpText() { return kHelp; }

CaptureArguments ParseArguments(int argc, const char* const* argv) {
    Parse parse;
    bool optionsEnded = false;
    // Starts at 1 because argv[0] is the program's name. ValuedOption may also advance i, by one,
    // when it takes the next argument as a value.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        std::string error;
        // Tested first, so after "--" even "--help" or a second "--" is taken as the saver.
        if (optionsEnded || IsOperand(argument)) {
            error = SaverOperand(argument, parse);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "-h" || argument == "--help") {
            // Returns without CheckAll, so --help works with no saver or output given. An error in
            // an argument before it is still reported instead, as the walk goes from left to
            // right.
            return Outcome(ParseOutcome::Help);
        } else if (argument == "--version") {
            return Outcome(ParseOutcome::Version);
        } else {
            error = ValuedOption(argc, argv, i, parse);
        }
        if (!error.empty()) return Outcome(ParseOutcome::Error, {}, std::move(error));
    }
    if (std::string error = CheckAll(parse); !error.empty()) return Outcome(ParseOutcome::Error, {}, std::move(error));
    return Outcome(ParseOutcome::Run, std::move(parse.options));
}

}  // namespace zarvo::capture
