// The three presenters on a real X server with Mesa's software renderer: the OpenGL and the
// Xlib presenters (the latter on the X11 host and on the SDL host) show exactly the pixels of
// the window surface for every saver, device and scale, with MIT-SHM and without, and Xlib
// takes over wherever GL is missing, fails or would draw on the CPU.
//
// Each saver runs under its probe (present_probe.cpp), whose virtual clock stops after a fixed
// run, so two runs show the same picture; the picture is read back from the X server.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "saver_fixture.h"
#include "pictures.h"

namespace e2e {
namespace {

constexpr milliseconds kStillBound = Scaled(milliseconds{15000});
constexpr const char* kRunMs = "2000";

std::string Probe(const std::string& saver) {
    return std::string(ZARVO_E2E_PROBE_FOLDER) + "/zarvo_e2e_present_" + saver;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Shown {
    bool still = false;            // the probe's clock stopped and its picture stood still
    std::vector<uint32_t> screen;  // then
    std::string errors;            // its standard error
};

class Presenters : public SaverOnX {
protected:
    // A new window of another program at 320x240, as a screen-saver runner gives one; its id.
    std::string HostingWindow() {
        int fds[2];
        if (pipe(fds) != 0) return "";
        pid_t runner = Spawn({ZARVO_E2E_WINDOW_PROGRAM}, {.environment = x.Environment(), .outputTo = fds[1]});
        close(fds[1]);
        if (runner > 0) started.push_back(runner);
        char line[64] = {};
        FILE* output = fdopen(fds[0], "r");
        const bool read = std::fgets(line, sizeof line, output) != nullptr;
        std::fclose(output);
        return read ? std::string(line, line + std::string(line).find('\n')) : "";
    }

    // Runs saver under its probe with the extra environment and probe arguments (a size to
    // resize to, then "--" and the saver's), and reads the screen once the picture stands still.
    Shown Run(const std::string& saver, const std::vector<std::string>& extra, const std::vector<std::string>& args) {
        const std::string folder = testing::TempDir() + "/present-" + std::to_string(getpid());
        std::filesystem::create_directories(folder);
        const std::string out = folder + "/out", err = folder + "/err";
        int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<std::string> argv = {Probe(saver), kRunMs};
        for (const std::string& arg : args) argv.push_back(arg == "ID" ? HostingWindow() : arg);
        pid_t pid = Spawn(argv, {.environment = server->Environment(extra), .outputTo = outFd, .errorTo = errFd});
        close(outFd);
        close(errFd);
        Shown shown;
        if (pid <= 0) return shown;
        started.push_back(pid);
        const auto end = std::chrono::steady_clock::now() + kStillBound;
        while (ReadAll(out).find("still") == std::string::npos && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(milliseconds(20));
        }
        // The server may still be taking the last frame in: the same picture twice is the end.
        std::vector<uint32_t> previous;
        while (std::chrono::steady_clock::now() < end) {
            shown.screen = server->Screen();
            if (!shown.screen.empty() && shown.screen == previous) {
                shown.still = ReadAll(out).find("still") != std::string::npos;
                break;
            }
            previous = shown.screen;
            std::this_thread::sleep_for(milliseconds(100));
        }
        Kill(pid);
        started.pop_back();
        shown.errors = ReadAll(err);
        return shown;
    }

    // The saver's picture through each presenter: the same, and not all black.
    void ExpectSamePixels(const std::string& name, const std::string& saver, const std::vector<std::string>& extra,
                          const std::vector<std::string>& args) {
        auto run = [&](const char* presenter) {
            std::vector<std::string> environment = extra;
            environment.insert(environment.end(), {std::string("ZARVO_PRESENT=") + presenter, "ZARVO_DEBUG=1"});
            return Run(saver, environment, args);
        };
        Shown bySurface = run("surface");
        ASSERT_TRUE(bySurface.still) << name << ": the picture never stood still\n" << bySurface.errors;
        EXPECT_NE(bySurface.errors.find(": presenter: surface ("), std::string::npos)
            << name << ": " << bySurface.errors;
        EXPECT_FALSE(AllBlack(bySurface.screen)) << name << ": nothing was drawn";
        // Xlib on the X11 host (the run modes' default without a GPU), and on the SDL host.
        struct Way {
            const char* presenter;
            const char* host;
        };
        for (const Way way : {Way{"gl", ""}, Way{"xlib", ""}, Way{"xlib", "sdl"}}) {
            const std::string presenter = way.presenter;
            if (server != &x && presenter == "gl") continue;
            std::vector<std::string> environment = extra;
            environment.insert(environment.end(),
                               {"ZARVO_PRESENT=" + presenter, "ZARVO_DEBUG=1", std::string("ZARVO_HOST=") + way.host});
            Shown shown = Run(saver, environment, args);
            const std::string label = name + " by " + presenter + (*way.host != '\0' ? " on sdl" : "");
            ASSERT_TRUE(shown.still) << label << ": the picture never stood still\n" << shown.errors;
            EXPECT_NE(shown.errors.find(std::string(": presenter: ") + presenter + " ("), std::string::npos)
                << label << ": " << shown.errors;
            // The X11 host shows the run modes; a window of our own is the SDL host's.
            const bool x11 = presenter == "xlib" && *way.host == '\0' &&
                             std::find(args.begin(), args.end(), "--window") == args.end();
            EXPECT_EQ(shown.errors.find("on X11 without SDL") != std::string::npos, x11)
                << label << ": " << shown.errors;
            EXPECT_TRUE(test_pictures::SamePicture(label, 1280, 720, shown.screen, bySurface.screen)) << label;
        }
    }

    XServer* server = &x;  // where the programs run
};

class EverySaver : public Presenters, public testing::WithParamInterface<const char*> {};

TEST_P(EverySaver, GlAndXlibShowTheSurfacePixelsOnEveryDevice) {
    const std::string saver = GetParam();
    if (!std::filesystem::exists(Probe(saver))) GTEST_SKIP() << saver << " is not built";
    for (const char* depth : {"8", "4", "24"}) {
        ExpectSamePixels(saver + "-depth-" + depth, saver, {std::string("ZARVO_DEPTH=") + depth}, {"--", "/s"});
    }
}

INSTANTIATE_TEST_SUITE_P(Presenters, EverySaver, testing::Values("trails", "moire", "clouds", "shapes"));

// Nearest-neighbour scaling to the pixel: a high-density scale of 2, and a window of our own and
// a hosting window resized to sizes that are no multiple of the picture's, larger and smaller.
TEST_F(Presenters, GlAndXlibScaleAsTheSurfaceDoes) {
    ExpectSamePixels("own-window-larger", "shapes", {}, {"1000x700", "--", "--window"});
    ExpectSamePixels("own-window-smaller", "shapes", {"ZARVO_DEPTH=24"}, {"501x299", "--", "--window"});
    ExpectSamePixels("hosted-larger", "moire", {}, {"410x333", "--", "--window-id", "ID"});
    x.SetResources("Xft.dpi:\t192\n");
    ExpectSamePixels("high-density", "trails", {}, {"--", "/s"});
}

// A display without MIT-SHM (as a remote one is): Xlib's bands go through plain XPutImage and
// show the same pixels, scaled too.
TEST_F(Presenters, XlibWithoutSharedMemoryShowsTheSurfacePixels) {
    XServer bare;
    std::string error;
    ASSERT_TRUE(bare.Start(error, {"-extension", "MIT-SHM"})) << error;
    server = &bare;
    ExpectSamePixels("no-shm", "clouds", {}, {"--", "/s"});
    ExpectSamePixels("no-shm-own-window", "shapes", {"ZARVO_DEPTH=24"}, {"777x555", "--", "--window"});
    Shown shown = Run("trails", {"ZARVO_DEBUG=1", "ZARVO_PRESENT=xlib"}, {"--", "/s"});
    EXPECT_NE(shown.errors.find("XPutImage"), std::string::npos) << shown.errors;
    server = &x;
}

// --fps lays the frame counter, white on black, over the bottom-left corner through every
// presenter and on every device; every other pixel is the saver's own, as without it.
TEST_F(Presenters, TheFrameCounterCoversItsCornerAndNothingElse) {
    constexpr int32_t kWidth = 1280, kHeight = 720;
    constexpr int32_t kCornerWidth = 160, kCornerHeight = 60;  // more than the counter takes
    for (const char* presenter : {"gl", "xlib", "surface"}) {
        for (const char* depth : {"8", "24", "4"}) {
            const std::string name = std::string(presenter) + "-depth-" + depth;
            SCOPED_TRACE(name);
            const std::vector<std::string> environment = {std::string("ZARVO_PRESENT=") + presenter,
                                                          std::string("ZARVO_DEPTH=") + depth};
            Shown plain = Run("moire", environment, {"--", "/s"});
            Shown counted = Run("moire", environment, {"--", "/s", "--fps"});
            ASSERT_TRUE(plain.still && counted.still) << plain.errors << counted.errors;
            ASSERT_EQ(plain.screen.size(), static_cast<size_t>(kWidth * kHeight));
            ASSERT_EQ(counted.screen.size(), plain.screen.size());
            size_t whiteInCorner = 0, blackInCorner = 0, differentInCorner = 0, differentElsewhere = 0;
            for (int32_t y = 0; y < kHeight; ++y) {
                for (int32_t x = 0; x < kWidth; ++x) {
                    const size_t at = static_cast<size_t>(y) * kWidth + x;
                    const uint32_t pixel = counted.screen[at] & 0xFFFFFF;
                    if (x < kCornerWidth && y >= kHeight - kCornerHeight) {
                        whiteInCorner += pixel == 0xFFFFFF ? 1 : 0;
                        blackInCorner += pixel == 0 ? 1 : 0;
                        differentInCorner += pixel != (plain.screen[at] & 0xFFFFFF) ? 1 : 0;
                    } else {
                        differentElsewhere += pixel != (plain.screen[at] & 0xFFFFFF) ? 1 : 0;
                    }
                }
            }
            EXPECT_GT(whiteInCorner, 100u);  // the two lines' letters
            EXPECT_GT(blackInCorner, 1000u);
            EXPECT_GT(differentInCorner, 100u);
            if (std::getenv("ZARVO_FPS_PICTURE"))
                test_pictures::WritePng(std::getenv("ZARVO_FPS_PICTURE") + name + ".png", kWidth, kHeight,
                                        counted.screen);
            EXPECT_EQ(differentElsewhere, 0u);
            EXPECT_FALSE(AllBlack(plain.screen));
        }
    }
}

// Where GL is missing, fails, or would draw on the CPU without being asked for, Xlib shows the
// saver; the line that says so comes only when asked for.
TEST_F(Presenters, XlibTakesOverWhereGlIsNotToBeHad) {
    struct Case {
        const char* name;
        std::vector<std::string> environment;
        const char* line;
        std::vector<std::string> args = {"--", "/s"};
    };
    // Without a GPU device GL is not even tried; with one, Mesa's software renderer still runs
    // where its driver is asked to (LIBGL_ALWAYS_SOFTWARE), and is refused.
    const bool gpu = std::filesystem::exists("/dev/dri") || std::filesystem::exists("/dev/nvidiactl");
    const char* automatic = gpu ? ": presenter: xlib (the GL renderer llvmpipe" : ": presenter: xlib (no GPU device";
    const std::vector<Case> cases = {
        {"software renderer", {"ZARVO_DEBUG=1", "ZARVO_PRESENT=", "LIBGL_ALWAYS_SOFTWARE=1"}, automatic},
        {"no GL library",
         {"ZARVO_DEBUG=1", "ZARVO_PRESENT=gl", "SDL_OPENGL_LIBRARY=/nonexistent/libGL.so.1"},
         ": presenter: xlib (no GL: "},
        {"no context",
         {"ZARVO_DEBUG=1", "ZARVO_PRESENT=gl", "LIBGL_DRIVERS_PATH=/nonexistent"},
         ": presenter: xlib (no GL context: "},
        {"asked by -fps", {"ZARVO_PRESENT="}, ": presenter: xlib (", {"--", "/s", "--fps"}},
        {"the surface asked for",
         {"ZARVO_DEBUG=1", "ZARVO_PRESENT=surface"},
         ": presenter: surface (ZARVO_PRESENT=surface)"},
        {"not asked to say", {"ZARVO_PRESENT=gl"}, nullptr},
        {"an unknown presenter", {"ZARVO_PRESENT=vulkan"}, ": ignoring ZARVO_PRESENT=vulkan (gl, xlib or surface)"},
    };
    for (const Case& c : cases) {
        Shown shown = Run("trails", c.environment, c.args);
        EXPECT_TRUE(shown.still) << c.name << ": " << shown.errors;
        EXPECT_FALSE(AllBlack(shown.screen)) << c.name << ": nothing was drawn";
        if (c.line != nullptr) {
            EXPECT_NE(shown.errors.find(c.line), std::string::npos) << c.name << ": " << shown.errors;
        } else {
            EXPECT_EQ(shown.errors.find("presenter"), std::string::npos) << c.name << ": " << shown.errors;
        }
    }
}

// GL and Xlib draw into the hosting window itself: when the runner destroys it, the saver still
// ends cleanly and quietly.
TEST_F(Presenters, AHostingWindowDestroyedUnderGlOrXlibEndsTheSaverCleanly) {
    for (const std::string presenter : {"gl", "xlib"}) {
        const std::string id = HostingWindow();
        ASSERT_FALSE(id.empty());
        const pid_t runner = started.back();
        const std::string errors = testing::TempDir() + "/present-destroyed-" + std::to_string(getpid());
        int errFd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t saver = Spawn(
            {ZARVO_E2E_SAVER, "--window-id", id},
            {.environment = x.Environment({"ZARVO_PRESENT=" + presenter, "ZARVO_DEBUG=1"}), .errorTo = errFd});
        close(errFd);
        ASSERT_GT(saver, 0);
        started.push_back(saver);
        ASSERT_TRUE(WaitUntilDrawn(static_cast<Window>(std::stoul(id, nullptr, 16)), kStillBound)) << presenter;
        Kill(runner);
        std::optional<int> status = WaitFor(saver, Scaled(milliseconds{3000}));
        ASSERT_TRUE(status) << presenter << ": the saver outlived its window";
        // Sanitized, the exit status is the leak checker's, which Mesa's software renderer sets.
        if (!ZARVO_E2E_SANITIZED) {
            EXPECT_TRUE(ExitedWith(status, 0)) << presenter << ": " << Describe(status);
        }
        started.clear();
        const std::string said = ReadAll(errors);
        EXPECT_NE(said.find(": presenter: " + presenter + " ("), std::string::npos) << said;
        EXPECT_EQ(said.find("refused"), std::string::npos) << said;
    }
}

}  // namespace
}  // namespace e2e
