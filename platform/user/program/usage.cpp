// The usage and version texts.
#include "user/program/usage.h"

#include <cstring>
#include <string_view>

namespace zarvo::user {

namespace {

// Prints the texts for the usage and version requests to the stream the caller passes. Both
// printers call the program by the last part of the path it was started by. PrintUsage writes from
// top to bottom: the synopsis, a title line if there is one, the fixed option list, the lines the
// program adds for its own options, then the environment and exit statuses. Nothing is stored
// between calls, so they need no set-up and no order.
constexpr std::string_view kSaverPrefix = "SCRNSAVE : ";

// The view points into path or into the literal, so it must not outlive argv. "/usr/bin/trails"
// has its last slash at 8 and gives "trails"; a path without a slash is returned whole, and a null
// or empty one becomes "zarvo".
std::string_view BaseName(const char* path) {
    std::string_view name = path != nullptr && *path != '\0' ? path : "zarvo";
    size_t slash = name.rfind('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

}  // namespace

void PrintUsage(std::FILE* out, const char* invokedAs, const ProgramResources& program) {
    const std::string_view name = BaseName(invokedAs);
    const int width = static_cast<int>(name.size());
    // A string_view must not be built from a null pointer, so a missing description becomes an
    // empty title.
    std::string_view title = program.moduleDescription != nullptr ? program.moduleDescription : "";
    // Only an exact prefix at the start is cut: "SCRNSAVE : Trails" becomes "Trails", while a
    // description without it is printed as it stands.
    if (title.starts_with(kSaverPrefix)) title.remove_prefix(kSaverPrefix.size());
    std::fprintf(out, "Usage: %.*s [/s | /c] [--root | --window-id ID | --window]%s\n", width, name.data(),
                 program.options != nullptr ? " [--SETTING VALUE ...]" : "");
    if (!title.empty()) {
        std::fprintf(out, "%.*s, a palette-animated screen saver.\n", static_cast<int>(title.size()), title.data());
    }
    // This is a format string whose one conversion is the manual page's name, so a percent sign
    // added to the text must be doubled. The page follows programName, not the name typed, so a
    // renamed or linked binary still points to the same page.
    std::fprintf(out,
                 "\n"
                 "  /s, -s, s        run the saver over every screen until a key, a click or a mouse move\n"
                 "  /c, -c, c        open the setup dialog (any other command line opens it without owner)\n"
                 "  --root           draw into the window $XSCREENSAVER_WINDOW names, else the root window\n"
                 "  --window-id ID   draw into window ID (0x... or decimal)\n"
                 "  --window         run in an ordinary window of its own, to try the saver out\n"
                 "  --layer-background\n"
                 "                   draw as the background of every Wayland output (a lock screen's)\n"
                 "  --display NAME   the X display to draw on, instead of $DISPLAY\n"
                 "  -h, --help       print this text\n"
                 "  --version        print the version\n"
                 "  --fps            show the frames per second and the share of a core in a corner\n"
                 "\n"
                 "Each option takes one dash or two; alone, --root, --window-id and --window mean /s. Drawing\n"
                 "into a runner's window, the saver takes no input, asks no password and ends on SIGTERM or\n"
                 "when the window goes away. XScreenSaver's other common options (--ncolors N, --mono, ...)\n"
                 "are accepted and ignored, with a note.\n"
                 "\n"
                 "Settings: the saver's section of control.ini in $ZARVO_WINDIR, else $XDG_CONFIG_HOME/zarvo,\n"
                 "else ~/.config/zarvo; the setup dialog writes them, and man zarvo-%s lists them.\n",
                 program.programName != nullptr ? program.programName : "trails");
    // Writes to the same stream at this point so that the program's settings land between the
    // Settings paragraph and the environment.
    if (program.options != nullptr) program.options->usage(program.options->context, out);
    // The defaults are typed in by hand: the 55 here repeats the fallback of
    // TimerResolutionFromEnvironment, and the two have to change together.
    std::fprintf(out,
                 "\n"
                 "Environment:\n"
                 "  DISPLAY, WAYLAND_DISPLAY  the display to draw on\n"
                 "  XSCREENSAVER_WINDOW       the window a runner gives the saver (--root, /s)\n"
                 "  SWAYLOCK_PLUGIN_OUTPUT_NAME  the one output of --layer-background\n"
                 "  ZARVO_WINDIR              the folder of control.ini\n"
                 "  XDG_RUNTIME_DIR           the folder of the lock that keeps one copy per screen or window\n"
                 "  ZARVO_DEPTH=8|24|4        256 colours with a palette (default), true colour, 16 colours\n"
                 "  ZARVO_TIMER_MS            the timer resolution in milliseconds (default 55)\n"
                 "  ZARVO_PRESENT=gl|xlib|surface  OpenGL, Xlib on X11 or the window surface\n"
                 "                            (default: OpenGL where a GPU is, else Xlib on X11)\n"
                 "  ZARVO_DEBUG               name the presenter on standard error (--fps does too)\n"
                 "\n"
                 "Exit status: 0 when the saver has ended, 1 after the setup dialog or without a display,\n"
                 "2 for a bad option.\n"
                 "\n"
                 "Photosensitivity warning: the saver animates colour quickly over the whole screen.\n");
}

void PrintVersion(std::FILE* out, const char* invokedAs) {
    const std::string_view name = BaseName(invokedAs);
    std::fprintf(out, "%.*s (zarvo) %s\n", static_cast<int>(name.size()), name.data(), ZARVO_VERSION);
}

}  // namespace zarvo::user
