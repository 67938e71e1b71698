// Start-up of a saver on the X server that DISPLAY names (run-startup starts one): the time from
// exec to its first frame on the screen, and to its first drawing. The root window is painted
// grey first, so the first frame shows even when it is black: it is the moment the middle of
// the screen stops being grey. The first drawing is the first pixel that is neither grey nor
// black. Prints the best and the median of the runs, since the machines are shared.
//
//     bench_sdl_startup PROGRAM [RUNS] [ARGUMENTS...]   (default: 20 runs of PROGRAM /s)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned long kGrey = 0x808080;
constexpr auto kBound = std::chrono::seconds(5);

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

unsigned long PixelAt(Display* display, Window root, int x, int y) {
    XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return kGrey;
    unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFFu;
    XDestroyImage(image);
    return pixel;
}

bool AnyDrawn(Display* display, Window root, int width, int height) {
    XImage* image = XGetImage(display, root, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    bool drawn = false;
    for (int y = 0; y < height && !drawn; ++y) {
        for (int x = 0; x < width && !drawn; ++x) {
            unsigned long pixel = XGetPixel(image, x, y) & 0xFFFFFFu;
            drawn = pixel != 0 && pixel != kGrey;
        }
    }
    XDestroyImage(image);
    return drawn;
}

struct Run {
    double frame = -1;    // exec to the first frame, ms
    double drawing = -1;  // exec to the first drawing, ms
};

Run Measure(Display* display, const std::vector<std::string>& argv, const std::string& folder) {
    Window root = DefaultRootWindow(display);
    int width = DisplayWidth(display, DefaultScreen(display));
    int height = DisplayHeight(display, DefaultScreen(display));
    XSetWindowBackground(display, root, kGrey);
    XClearWindow(display, root);
    XSync(display, False);

    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    Clock::time_point start = Clock::now();
    pid_t child = fork();
    if (child == 0) {
        setenv("ZARVO_WINDIR", folder.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        execv(args[0], args.data());
        _exit(127);
    }
    Run run;
    while (Clock::now() - start < kBound) {
        Clock::time_point now = Clock::now();
        if (run.frame < 0 && PixelAt(display, root, width / 2, height / 2) != kGrey)
            run.frame = Milliseconds(start, now);
        if (run.frame >= 0 && AnyDrawn(display, root, width, height)) {
            run.drawing = Milliseconds(start, now);
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    return run;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: bench_sdl_startup PROGRAM [RUNS] [ARGUMENTS...]\n", stderr);
        return 2;
    }
    int runs = argc > 2 ? std::max(std::atoi(argv[2]), 1) : 20;
    std::vector<std::string> command = {argv[1]};
    for (int i = 3; i < argc; ++i) command.emplace_back(argv[i]);
    if (argc <= 3) command.emplace_back("/s");
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("bench_sdl_startup: cannot open the display\n", stderr);
        return 1;
    }
    std::string folder = std::filesystem::temp_directory_path() / ("zarvo-startup-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);

    std::vector<double> frames;
    std::vector<double> drawings;
    for (int i = 0; i < runs; ++i) {
        Run run = Measure(display, command, folder);
        if (run.frame < 0 || run.drawing < 0) {
            std::fprintf(stderr, "bench_sdl_startup: run %d showed nothing within %lld s\n", i + 1,
                         static_cast<long long>(kBound.count()));
            return 1;
        }
        frames.push_back(run.frame);
        drawings.push_back(run.drawing);
    }
    std::filesystem::remove_all(folder);
    std::printf(
        "%s start-up over %d runs: first frame %.1f ms best, %.1f ms median; first drawing %.1f ms best, %.1f ms median"
        " (target: first frame within 100 ms)\n",
        std::filesystem::path(argv[1]).filename().c_str(), runs, *std::min_element(frames.begin(), frames.end()),
        Median(frames), *std::min_element(drawings.begin(), drawings.end()), Median(drawings));
    XCloseDisplay(display);
    return 0;
}
