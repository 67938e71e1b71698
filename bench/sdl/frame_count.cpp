// Counts the frames that reach an X server's screen over the given seconds, as seen by the
// Damage extension: a run of drawing requests that damage the root window's contents (a frame is
// one image put, or several bands put within a few milliseconds) after a pause of more than
// kFrameGapMs. Prints the count and the frames per second.
//
//     bench_sdl_frame_count SECONDS      (on the X server that DISPLAY names)
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

// The longest pause between the bands of one frame, in the server's milliseconds; far below a
// display frame.
constexpr Time kFrameGapMs = 8;

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 0.0;
    if (seconds <= 0.0) {
        std::fprintf(stderr, "usage: bench_sdl_frame_count SECONDS\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "bench_sdl_frame_count: cannot open the display\n");
        return 1;
    }
    int eventBase = 0, errorBase = 0;
    if (!XDamageQueryExtension(display, &eventBase, &errorBase)) {
        std::fprintf(stderr, "bench_sdl_frame_count: the X server has no Damage extension\n");
        return 1;
    }
    XDamageCreate(display, DefaultRootWindow(display), XDamageReportRawRectangles);
    XSync(display, False);

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    long frames = 0;
    bool seen = false;
    Time last = 0;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    for (auto now = start; now < end; now = Clock::now()) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != eventBase + XDamageNotify) continue;
            const auto& damage = reinterpret_cast<XDamageNotifyEvent&>(event);
            if (!seen || damage.timestamp - last > kFrameGapMs) ++frames;
            seen = true;
            last = damage.timestamp;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
        poll(&connection, 1, static_cast<int>(left) + 1);
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("%ld frames in %.1f s: %.1f frames per second\n", frames, elapsed,
                static_cast<double>(frames) / elapsed);
    XCloseDisplay(display);
    return 0;
}
