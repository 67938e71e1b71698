// zarvo-capture run as a user runs it: on a small test program of its own (test_saver.cpp) and
// on a real saver, checked against the frame stream that the headless host writes for the same
// run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "capture_support.h"
#include "child_status.h"
#include "user/program/instance_lock.h"
#include "yuv_picture.h"

namespace fs = std::filesystem;
using capture_test::Finished;
using capture_test::Picture;

namespace {

// The build passes both paths in as macros.
const std::string kCapture = ZARVO_CAPTURE_EXE;
const std::string kTestSaver = ZARVO_TEST_SAVER_EXE;

// The processes whose parent is parent, from /proc.
std::vector<pid_t> ChildrenOf(pid_t parent) {
    std::vector<pid_t> children;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        // A process can end between the listing and this read. The line is then empty, rfind gives
        // npos, npos + 1 wraps to 0, and the extraction below fails, so the process is skipped.
        std::getline(stat, line);
        // "pid (comm) state ppid ...": the name in parentheses may hold blanks.
        std::istringstream fields(line.substr(line.rfind(')') + 1));
        char state = 0;
        pid_t ppid = 0;
        if (fields >> state >> ppid && ppid == parent) children.push_back(static_cast<pid_t>(std::stoi(name)));
    }
    return children;
}

// Whether pid has ended (gone, or a zombie that nobody has reaped yet).
bool Ended(pid_t pid) {
    // Takes the character two past the last ')', which is the state: "123 (a b) Z 1" gives "Z".
    // The last one counts because the name may itself contain parentheses.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    return line.substr(line.rfind(')') + 2, 1) == "Z";
}

// Gives each test a fresh folder and two ways to run a saver: Record, straight on the headless
// host, and Capture, through the tool. Most tests run both with the same size, start and length
// and expect the same pictures. What is left in the folder afterwards shows whether the tool
// cleaned up.
class CaptureTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X's in place, so it needs a writable string.
        std::string folder = (fs::temp_directory_path() / "zarvo-capture-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        dir_ = folder;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    // The frames that program presents in a run like the capture's, straight from the host.
    std::vector<Picture> Record(const std::string& program, const std::string& size, uint32_t start, uint32_t ms,
                                int depth = 8, std::optional<std::string> keep = std::nullopt) {
        // The run gets its own profile and lock folders, so no setting or running saver from
        // outside can change the reference. All of it is removed before returning, so that Left()
        // does not see it and the next Record starts afresh.
        const std::string run = Path("record");
        fs::create_directories(run + "/profile");
        fs::create_directories(run + "/runtime");
        // When keep is nullopt, ZARVO_FRAMES_KEEP is removed from the environment rather than set,
        // and the stream then holds every presented frame.
        Finished finished = capture_test::Run({program, "/s"}, {{"ZARVO_HOST", "headless"},
                                                                {"ZARVO_SIZE", size},
                                                                {"ZARVO_DEPTH", std::to_string(depth)},
                                                                {"ZARVO_START_TICK", std::to_string(start)},
                                                                {"ZARVO_END_TICK", std::to_string(start + ms)},
                                                                {"ZARVO_FRAMES", run + "/frames"},
                                                                {"ZARVO_FRAMES_KEEP", keep},
                                                                {"ZARVO_WINDIR", run + "/profile"},
                                                                {"XDG_RUNTIME_DIR", run + "/runtime"}});
        // EXPECT and not ASSERT, since an ASSERT can only leave a function that returns void.
        // After a failure the caller gets whatever frames could be read.
        EXPECT_TRUE(finished.exited && finished.code == 0) << finished.output;
        std::vector<Picture> frames = capture_test::ReadFrameStream(run + "/frames");
        fs::remove_all(run);
        return frames;
    }

    // Puts the tool's path in front as argv[0] and waits for it to end. The changes apply to the
    // tool's own environment, not to this process.
    Finished Capture(std::vector<std::string> arguments,
                     const std::map<std::string, std::optional<std::string>>& changes = {}) {
        arguments.insert(arguments.begin(), kCapture);
        return capture_test::Run(arguments, changes);
    }

    // The names in the test's folder: a failed capture leaves nothing, not even a temporary file.
    std::vector<std::string> Left() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
        // directory_iterator promises no order, so the names are sorted to make them comparable
        // with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Starts zarvo-capture with arguments and TMPDIR set, without waiting for it.
    pid_t StartCapture(const std::vector<std::string>& arguments, const std::string& tmpdir) {
        // The strings are copied into argv because execv wants writable char pointers. The caller
        // owns the returned pid: it must check it and reap it with WaitStatus.
        std::vector<std::string> argv = {kCapture};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<char*> args;
        for (std::string& argument : argv) args.push_back(argument.data());
        args.push_back(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            // Set in the child only, so this process keeps its own TMPDIR for the tests after it.
            setenv("TMPDIR", tmpdir.c_str(), 1);
            execv(args[0], args.data());
            _exit(127);
        }
        return pid;
    }

    // Waits until a file in folder has grown past 100 kB: the frames are flowing.
    static bool Writing(const std::string& folder) {
        // Gives up after 30 seconds and returns false, so a tool that never writes fails the test
        // instead of hanging it. The steady clock is not moved by changes of the system time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            for (const auto& entry : fs::directory_iterator(folder)) {
                if (entry.is_regular_file() && entry.file_size() > 100000) return true;
            }
        }
        return false;
    }

    fs::path dir_;
};

// Like Left(), but for a folder of the caller's choice; the video and cleanup tests compare it
// with exact lists.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The size checks end the function when they fail, since pixel positions would mean nothing with
// another width. A differing palette is reported but does not stop the pixel comparison, so one
// run can show both.
void ExpectSamePicture(const Picture& actual, const Picture& expected, const std::string& what) {
    ASSERT_EQ(actual.width, expected.width) << what;
    ASSERT_EQ(actual.height, expected.height) << what;
    EXPECT_TRUE(actual.palette == expected.palette) << what << ": colour table differs from the system palette";
    // With both ends given, mismatch also stops at the shorter sequence; the test below then
    // catches a missing or surplus tail as well as a changed pixel.
    const auto diff = std::mismatch(actual.pixels.begin(), actual.pixels.end(), expected.pixels.begin(),
                                    expected.pixels.end());
    if (diff.first != actual.pixels.end() || diff.second != expected.pixels.end()) {
        // The offset becomes a position through the width: offset 50 in a picture 24 wide is x 2,
        // y 2.
        const size_t at = static_cast<size_t>(diff.first - actual.pixels.begin());
        ADD_FAILURE() << what << ": first differing pixel at x " << at % static_cast<size_t>(expected.width) << ", y "
                      << at / static_cast<size_t>(expected.width);
    }
}

struct GifCase {
    uint32_t every;
    int depth;
};

// googletest finds this by its argument type and prints it in place of the raw bytes of the
// parameter.
void PrintTo(const GifCase& c, std::ostream* out) { *out << "every " << c.every << ", depth " << c.depth; }

class GifFrames : public CaptureTest, public testing::WithParamInterface<GifCase> {};

// Records the reference run, captures the same run as a GIF, and compares size, looping, frame
// count, pictures and delays. The reference holds all presented frames, so the choice of every Nth
// is worked out here and not taken from the host.
TEST_P(GifFrames, AreTheKeptPresentedFramesWithTheirPalettesAndVirtualTimes) {
    const GifCase c = GetParam();
    // These must agree with --start-tick 1000 and --seconds 3 below, or the two runs would present
    // different frames.
    const uint32_t start = 1000, ms = 3000;
    const std::vector<Picture> presented = Record(kTestSaver, "48x32", start, ms, c.depth);
    // Makes sure that even the case with every third frame has several pictures to compare.
    ASSERT_GT(presented.size(), 20u);

    const Finished finished = Capture({kTestSaver, "--size", "48x32", "--seconds", "3", "--start-tick", "1000",
                                       "--every", std::to_string(c.every), "--depth", std::to_string(c.depth), "-o",
                                       Path("out.gif")});
    ASSERT_TRUE(finished.exited && finished.code == 0) << finished.output;
    const std::optional<capture_test::Gif> gif = capture_test::ReadGif(Path("out.gif"));
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->width, 48);
    EXPECT_EQ(gif->height, 32);
    EXPECT_TRUE(gif->loopsForever);

    std::vector<const Picture*> kept;
    // Counting starts with the first presented frame: with every 3, frames 0, 3, 6 and so on are
    // kept.
    for (size_t i = 0; i < presented.size(); i += c.every) kept.push_back(&presented[i]);
    ASSERT_EQ(gif->frames.size(), kept.size());
    uint32_t totalCs = 0;
    for (size_t i = 0; i < kept.size(); ++i) {
        ExpectSamePicture(gif->frames[i], *kept[i], "frame " + std::to_string(i));
        // Each delay is its frame's virtual time to one hundredth of a second, and the rounding
        // never adds up: the delays together last from the first frame to the end.
        const uint32_t until = i + 1 < kept.size() ? kept[i + 1]->tick : start + ms;
        // Ticks are milliseconds and GIF delays hundredths of a second. A gap of 55 ms is exactly
        // 5.5, so a delay of 5 or 6 passes.
        const double exact = (until - kept[i]->tick) / 10.0;
        EXPECT_LE(std::abs(gif->frames[i].delayCs - exact), 1.0) << "frame " << i;
        totalCs += gif->frames[i].delayCs;
    }
    // The total is rounded once, to the nearest hundredth. With a first frame at tick 1055 it
    // would be (4000 - 1055 + 5) / 10 = 295 for an exact 294.5. Delays rounded one by one would
    // drift away from it.
    EXPECT_EQ(totalCs, (start + ms - kept.front()->tick + 5) / 10);
}

// The generator gives readable test names such as Every3Depth8; googletest allows only letters,
// digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Capture, GifFrames, testing::Values(GifCase{1, 8}, GifCase{3, 8}, GifCase{1, 4}),
                         [](const auto& info) {
                             return "Every" + std::to_string(info.param.every) + "Depth" +
                                    std::to_string(info.param.depth);
                         });

// A GIF frame says at most 655.35 s: a longer one goes on in frames that only wait, so that the
// delays still add up to the whole run. Here a frame is kept every 660 s or so.
TEST_F(CaptureTest, GifDelaysLongerThanAFrameCanSayAddUpToTheWholeRun) {
    // At 55 ms a frame, 12000 frames last 660 s. The kept frames thus fall near 0, 660 and 1320 s,
    // and a fourth would come after the end at 1400 s, hence the three expected below.
    const uint32_t start = 1000, ms = 1400000;
    const std::vector<Picture> kept = Record(kTestSaver, "24x16", start, ms, 8, "12000");
    ASSERT_EQ(kept.size(), 3u);
    // Confirms that the gap really is beyond 65535 hundredths, the most a 16-bit delay holds;
    // otherwise the test would pass without any waiting frame.
    ASSERT_GT(kept[1].tick - kept[0].tick, 655350u);
    const Finished finished = Capture(
        {kTestSaver, "--size", "24x16", "--seconds", "1400", "--every", "12000", "-o", Path("long.gif")});
    ASSERT_TRUE(finished.exited && finished.code == 0) << finished.output;
    const std::optional<capture_test::Gif> gif = capture_test::ReadGif(Path("long.gif"));
    ASSERT_TRUE(gif);

    // These follow the walk through the GIF: how many pictures were seen, the time elapsed before
    // the current frame, and the delay of the latest picture, against which its waiting frames are
    // measured.
    size_t pictures = 0;
    uint64_t totalCs = 0;
    uint16_t pictureDelay = 0;
    for (const Picture& frame : gif->frames) {
        // No transparent index marks a real picture; a frame with one is a waiting frame.
        if (frame.transparent < 0) {
            // Stops before kept is indexed past its end if the GIF has too many pictures.
            ASSERT_LT(pictures, kept.size());
            ExpectSamePicture(frame, kept[pictures], "picture " + std::to_string(pictures));
            // Each picture shows from its own virtual time on, to a hundredth of a second.
            const double shownAt = (kept[pictures].tick - kept[0].tick) / 10.0;
            EXPECT_LE(std::abs(static_cast<double>(totalCs) - shownAt), 1.0) << "picture " << pictures;
            ++pictures;
            totalCs += frame.delayCs;
            pictureDelay = frame.delayCs;
            continue;
        }
        // A waiting frame changes no pixel (its one pixel is the transparent index) and shares
        // the delay evenly with its picture, so no part is short.
        ASSERT_GT(pictures, 0u);
        // A GIF frame cannot be empty, so one transparent pixel is the least that can carry a
        // delay.
        EXPECT_EQ(frame.width * frame.height, 1);
        EXPECT_EQ(frame.pixels, std::vector<uint8_t>{static_cast<uint8_t>(frame.transparent)});
        // An even split differs by one hundredth at most: 66000 in two parts is 33000 each, and
        // 66001 is 33001 and 33000.
        EXPECT_LE(std::abs(frame.delayCs - pictureDelay), 1);
        totalCs += frame.delayCs;
    }
    // Catches a GIF that ends before the last kept picture, which the loop alone would not notice.
    EXPECT_EQ(pictures, kept.size());
    EXPECT_EQ(totalCs, (start + ms - kept.front().tick + 5) / 10);
}

// The PNG must hold the last frame that --every keeps, which need not be the last one presented.
TEST_F(CaptureTest, PngIsTheLastKeptFrame) {
    const std::vector<Picture> presented = Record(kTestSaver, "40x30", 1000, 2000);
    ASSERT_GT(presented.size(), 8u);
    const Finished finished = Capture(
        {kTestSaver, "--size", "40x30", "--seconds", "2", "--every", "4", "-o", Path("last.png")});
    ASSERT_TRUE(finished.exited && finished.code == 0) << finished.output;
    const std::optional<Picture> png = capture_test::ReadPalettePng(Path("last.png"));
    ASSERT_TRUE(png);
    // The integer division rounds down to a multiple of 4: of 36 frames the last index is 35, and
    // 35 / 4 * 4 gives frame 32.
    ExpectSamePicture(*png, presented[(presented.size() - 1) / 4 * 4], "the PNG");
}

// The frame stream carries only the frames that its reader keeps: every Nth, or the last of
// those, written when the program ends, with one a virtual minute before it.
TEST_F(CaptureTest, TheFrameStreamCarriesOnlyTheFramesKept) {
    // Two and a half virtual minutes, long enough for the frames written once a minute to appear
    // between the first and the last.
    const uint32_t ms = 150000;
    const std::vector<Picture> all = Record(kTestSaver, "24x16", 1000, ms);
    ASSERT_GT(all.size(), 2000u);
    const std::vector<Picture> everyThird = Record(kTestSaver, "24x16", 1000, ms, 8, "3");
    // The division rounds up because frame 0 is kept: 10 frames give 0, 3, 6 and 9, and (10 + 2) /
    // 3 is 4.
    ASSERT_EQ(everyThird.size(), (all.size() + 2) / 3);
    for (size_t i = 0; i < everyThird.size(); ++i) {
        ASSERT_EQ(everyThird[i].tick, all[3 * i].tick) << "frame " << i;
        ExpectSamePicture(everyThird[i], all[3 * i], "frame " + std::to_string(i));
    }

    const std::vector<Picture> last = Record(kTestSaver, "24x16", 1000, ms, 8, "3,last");
    // Rebuilds the rule from the full recording: the first kept frame is written, then each kept
    // frame that comes at least 60000 ms after the one written before it, and finally the last
    // kept frame. The interval is measured from the frame actually written, not from full minutes.
    std::vector<const Picture*> expected;
    for (size_t i = 0; i < all.size(); i += 3) {
        if (expected.empty() || all[i].tick - expected.back()->tick >= 60000) expected.push_back(&all[i]);
    }
    const Picture& lastKept = all[(all.size() - 1) / 3 * 3];
    // Both pointers lead into all, so equal addresses mean the same frame; the last kept frame is
    // not expected twice when it was already due by the minute rule.
    if (expected.back() != &lastKept) expected.push_back(&lastKept);
    ASSERT_EQ(last.size(), expected.size());
    for (size_t i = 0; i < last.size(); ++i) {
        EXPECT_EQ(last[i].tick, expected[i]->tick) << "frame " << i;
        ExpectSamePicture(last[i], *expected[i], "frame " + std::to_string(i));
    }
}

// The pointer starts at the top-left, so a real saver starts on any screen that has room
// outside its no-start corner; when it refuses to start, the error says so.
struct PointerCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* refusal;  // nullptr: the capture succeeds
};

void PrintTo(const PointerCase& c, std::ostream* out) { *out << c.name; }

class Pointer : public CaptureTest, public testing::WithParamInterface<PointerCase> {};

// One body serves both outcomes. A case without a refusal must give a GIF with more than one
// frame; the others must exit with code 1, say why, and leave the folder empty.
TEST_P(Pointer, LetsTheSaverStartOrSaysWhyItRefused) {
    std::vector<std::string> arguments = {ZARVO_REAL_SAVER, "--seconds", "1", "-o", Path("out.gif")};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    const Finished finished = Capture(arguments);
    if (GetParam().refusal == nullptr) {
        ASSERT_TRUE(finished.exited && finished.code == 0) << finished.output;
        const std::optional<capture_test::Gif> gif = capture_test::ReadGif(Path("out.gif"));
        ASSERT_TRUE(gif);
        EXPECT_GT(gif->frames.size(), 1u);
    } else {
        // The general message and the advice are checked separately, because the advice depends on
        // the case: another --pointer when one was given, a larger side when none was.
        EXPECT_TRUE(finished.exited && finished.code == 1) << finished.output;
        EXPECT_NE(finished.output.find("refused to start"), std::string::npos) << finished.output;
        EXPECT_NE(finished.output.find(GetParam().refusal), std::string::npos) << finished.output;
        EXPECT_TRUE(Left().empty());
    }
}

// The cases fit a corner of 30 pixels at the bottom right. On 60x60 it begins at 30, so 29,59 is
// just outside it; on 640x480 it begins at 610,450, which is refused. At 30x30 even the top-left
// pixel lies in it, while one side of 31 is enough, as 1x200 shows with its long side.
INSTANTIATE_TEST_SUITE_P(
    Capture, Pointer,
    testing::Values(PointerCase{"Size60x60", {"--size", "60x60"}, nullptr},
                    PointerCase{"Size31x31", {"--size", "31x31"}, nullptr},
                    PointerCase{"Size1x200", {"--size", "1x200"}, nullptr},
                    PointerCase{"GivenOutsideTheCorner", {"--size", "60x60", "--pointer", "29,59"}, nullptr},
                    PointerCase{"GivenInTheCorner", {"--size", "640x480", "--pointer", "610,450"}, "another --pointer"},
                    PointerCase{"Size30x30", {"--size", "30x30"}, "a side of 31 or more"},
                    PointerCase{"Size1x1", {"--size", "1x1"}, "a side of 31 or more"}),
    [](const auto& info) { return std::string(info.param.name); });

// A video goes through the ffmpeg program: here a stand-in that keeps its arguments and the
// frames it is sent, and writes the output as ffmpeg would.
class Video : public CaptureTest {
protected:
    // Puts the stand-in at bin/ffmpeg, ending with exitCode; PATH is then that folder alone.
    void StandIn(int exitCode) {
        // The script writes its arguments one to a line, reads its whole input, and writes "video"
        // to its last argument, which the empty loop leaves in $last. It does so before any
        // failing exit, so a failed run has an output to clean up. cat needs its full path because
        // PATH holds only this folder.
        fs::create_directories(Path("bin"));
        std::ofstream(Path("bin/ffmpeg")) << "#!/bin/sh\n"
                                          << "printf '%s\\n' \"$@\" > " << Path("arguments") << "\n"
                                          << "/bin/cat > " << Path("frames") << "\n"
                                          << "for last; do :; done\n"
                                          << "printf video > \"$last\"\n"
                                          << "exit " << exitCode << "\n";
        // Without the execute permission the script could not be run as ffmpeg.
        fs::permissions(Path("bin/ffmpeg"), fs::perms::owner_all);
    }
    Finished CaptureVideo(const std::vector<std::string>& arguments) {
        // Replaces PATH instead of extending it, so an ffmpeg installed on the machine cannot be
        // found by mistake.
        return Capture(arguments, {{"PATH", Path("bin")}});
    }
    std::vector<std::string> Arguments() const {
        // Holds the arguments of the latest run only, since the script overwrites the file each
        // time.
        std::ifstream file(Path("arguments"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }
};

// The video has one frame per slot of `every` timer ticks until the end of the run, each the
// last frame kept by the end of its slot as a yuv420p picture (yuv_picture.h); the quality
// chooses the encoder's preset.
TEST_F(Video, GetsOnePicturePerTimerTickSlotUntilTheEnd) {
    StandIn(0);
    for (const uint32_t every : {1u, 4u}) {
        // A slot is 55 ms for each timer tick: 55 ms with every 1 and 220 ms with every 4.
        const uint32_t start = 1000, ms = 2000, slotMs = 55 * every;
        // Here the host does the choosing through the keep value, so kept already holds only every
        // Nth frame.
        const std::vector<Picture> kept = Record(kTestSaver, "24x16", start, ms, 8, std::to_string(every));
        ASSERT_GT(kept.size(), 5u);
        const Finished finished = CaptureVideo(
            {kTestSaver, "--size", "24x16", "--seconds", "2", "--every", std::to_string(every), "-o", Path("out.mp4")});
        ASSERT_TRUE(finished.exited && finished.code == 0) << finished.output;
        EXPECT_EQ(capture_test::ReadBytes(Path("out.mp4")), "video");
        const std::vector<std::string> arguments = Arguments();
        // The frame rate is expected as a fraction, 1000/55 or 1000/220, which states the slot
        // exactly where a decimal would be rounded. Only the presence of each argument is checked,
        // not its place.
        const std::vector<std::string> wanted = {"rawvideo", "yuv420p",   "24x16", "1000/" + std::to_string(slotMs),
                                                 "pipe:0",   "ultrafast", "mp4"};
        for (const std::string& expected : wanted) {
            EXPECT_NE(std::find(arguments.begin(), arguments.end(), expected), arguments.end()) << expected;
        }

        const std::string frames = capture_test::ReadBytes(Path("frames"));
        const size_t frameBytes = zarvo::capture::Yuv420Bytes(24, 16);
        // Rounds up, so a slot begun before the end still gets a picture. With a first frame at
        // tick 1055 and slots of 55 ms, (3000 - 1055 + 54) / 55 is 36, for 35.4 slots.
        const size_t slots = (start + ms - kept.front().tick + slotMs - 1) / slotMs;
        ASSERT_EQ(frames.size(), slots * frameBytes) << "every " << every;
        // Only ever moves forward. It advances while the next frame's slot, counted from the first
        // frame, is not past the current one: a frame 110 ms after the first belongs to slot 2 of
        // 55 ms, so slot 1 still shows the frame before it.
        size_t shown = 0;
        for (size_t slot = 0; slot < slots; ++slot) {
            while (shown + 1 < kept.size() && (kept[shown + 1].tick - kept.front().tick) / slotMs <= slot) ++shown;
            // The expected bytes come from the tool's own conversion, so this loop proves which
            // frame fills each slot and not that the colours are right.
            zarvo::capture::CapturedFrame frame;
            frame.width = kept[shown].width;
            frame.height = kept[shown].height;
            frame.palette = kept[shown].palette;
            frame.pixels = kept[shown].pixels;
            std::string expected(frameBytes, '\0');
            zarvo::capture::ToYuv420(frame, zarvo::capture::YuvPalette(frame.palette), 0, zarvo::capture::RowPairs(16),
                                     reinterpret_cast<uint8_t*>(expected.data()));
            EXPECT_TRUE(frames.compare(slot * frameBytes, frameBytes, expected) == 0)
                << "every " << every << ", slot " << slot;
        }
    }
    // The second half of the test looks only at the encoder choice: the loop above covered mp4 at
    // the default quality, and these are the other combinations of format and quality.
    struct Case {
        const char* format;
        const char* quality;
        std::vector<std::string> wanted;
    };
    const std::vector<Case> cases = {
        {"mp4", "best", {"libx264", "medium", "-rc-lookahead"}},
        {"webm", "fast", {"libvpx-vp9", "realtime", "-row-mt", "-lag-in-frames"}},
        {"webm", "best", {"libvpx-vp9", "good", "-row-mt"}},
    };
    for (const Case& c : cases) {
        const std::string out = Path(std::string("out.") + c.format);
        const Finished finished = CaptureVideo(
            {kTestSaver, "--size", "24x16", "--seconds", "1", "--quality", c.quality, "-o", out});
        ASSERT_TRUE(finished.exited && finished.code == 0) << finished.output;
        const std::vector<std::string> arguments = Arguments();
        for (const std::string& expected : c.wanted) {
            EXPECT_NE(std::find(arguments.begin(), arguments.end(), expected), arguments.end())
                << c.format << " " << c.quality << ": " << expected;
        }
    }
}

TEST_F(Video, NeedsFfmpegAndReportsItsFailure) {
    // The folder exists but is empty, so looking for ffmpeg on PATH finds nothing.
    fs::create_directories(Path("bin"));
    const Finished missing = CaptureVideo({kTestSaver, "--seconds", "1", "-o", Path("out.webm")});
    // Code 2, as for a wrong argument: the run could not begin. A failure of ffmpeg itself, below,
    // gives code 1.
    EXPECT_TRUE(missing.exited && missing.code == 2) << missing.output;
    EXPECT_NE(missing.output.find("needs the ffmpeg program"), std::string::npos) << missing.output;
    EXPECT_NE(missing.output.find("apt install ffmpeg"), std::string::npos) << missing.output;
    EXPECT_EQ(Names(dir_.string()), std::vector<std::string>{"bin"});

    StandIn(3);
    const Finished failed = CaptureVideo({kTestSaver, "--seconds", "1", "-o", Path("out.webm")});
    EXPECT_TRUE(failed.exited && failed.code == 1) << failed.output;
    EXPECT_NE(failed.output.find("ffmpeg exited with code 3"), std::string::npos) << failed.output;
    const std::vector<std::string> arguments = Arguments();
    EXPECT_NE(std::find(arguments.begin(), arguments.end(), "webm"), arguments.end());
    EXPECT_EQ(Names(dir_.string()), (std::vector<std::string>{"arguments", "bin", "frames"}));
}

// With the real ffmpeg, when it is installed: the files are what their names say.
TEST_F(CaptureTest, VideosAreMadeByTheRealFfmpegWhereInstalled) {
    // Runs through the shell with the output discarded; a result other than 0 means that no ffmpeg
    // is on PATH, and the test is skipped rather than failed.
    if (std::system("command -v ffmpeg >/dev/null 2>&1") != 0) GTEST_SKIP() << "ffmpeg is not installed";
    for (const char* name : {"out.mp4", "out.webm"}) {
        // Both sides are odd on purpose: yuv420p stores colour at half the width and height, so an
        // odd size is its awkward case.
        const Finished finished = Capture({ZARVO_REAL_SAVER, "--size", "61x41", "--seconds", "1", "-o", Path(name)});
        ASSERT_TRUE(finished.exited && finished.code == 0) << finished.output;
        const std::string bytes = capture_test::ReadBytes(Path(name));
        ASSERT_GT(bytes.size(), 12u);
        // An MP4 file starts with a 4-byte box length followed by "ftyp"; a WebM file starts with
        // the four bytes of the EBML header.
        if (std::string(name).ends_with(".mp4")) EXPECT_EQ(bytes.substr(4, 4), "ftyp");
        else EXPECT_EQ(bytes.substr(0, 4), "\x1A\x45\xDF\xA3");
    }
}

// The saver found by name in the build tree, run twice with the same arguments and once from
// another start tick.
TEST_F(CaptureTest, SameArgumentsGiveTheSameBytesAndAnotherStartTickAnotherPicture) {
    // Returns the bytes of the finished file. The failure check is an EXPECT because a lambda that
    // returns a value cannot use ASSERT.
    auto capture = [this](const std::string& start, const std::string& name) {
        const Finished finished = Capture(
            {ZARVO_REAL_SAVER, "--size", "160x120", "--seconds", "3", "--start-tick", start, "-o", Path(name)});
        EXPECT_TRUE(finished.exited && finished.code == 0) << finished.output;
        return capture_test::ReadBytes(Path(name));
    };
    const std::string first = capture("1000", "a.gif");
    // Without this, two captures that both wrote nothing would compare as equal.
    ASSERT_FALSE(first.empty());
    // Compared inside EXPECT_TRUE, so that a failure does not print two whole GIFs as text.
    EXPECT_TRUE(first == capture("1000", "b.gif"));
    EXPECT_FALSE(first == capture("5000", "c.gif"));

    // The recording needs the program's path, while the capture above was given the saver's name;
    // equal pictures show that the name led to this program.
    const std::vector<Picture> presented = Record(ZARVO_REAL_SAVER_EXE, "160x120", 1000, 3000);
    const std::optional<capture_test::Gif> gif = capture_test::ReadGif(Path("a.gif"));
    ASSERT_TRUE(gif);
    ASSERT_EQ(gif->frames.size(), presented.size());
    ExpectSamePicture(gif->frames.back(), presented.back(), "the last frame");
}

// An installed zarvo-capture runs the saver installed beside it (zarvo-trails), else the one on
// PATH, and never one of the build tree it came from, nor a program that is only called trails. The test program stands in for trails, so which one ran shows in
// the frames.
TEST_F(CaptureTest, AnInstalledCopyFindsTheSaverBesideItThenOnPath) {
    fs::create_directories(Path("bin"));
    fs::create_directories(Path("path"));
    // A copy and not a link, so that the tool really lies in bin, beside which it has to look.
    fs::copy_file(kCapture, Path("bin/zarvo-capture"));
    // The test program goes under the installed name. The script called plain "trails" in the same
    // folder exits with code 3, so a capture that picked it would fail.
    fs::create_symlink(kTestSaver, Path("path/zarvo-trails"));
    std::ofstream(Path("path/trails")) << "#!/bin/sh\nexit 3\n";
    fs::permissions(Path("path/trails"), fs::perms::owner_all);
    // Put in front of the existing PATH, so that this zarvo-trails comes before one installed on
    // the machine.
    const std::string path = Path("path") + ":" + std::getenv("PATH");
    // The captures pass no --start-tick, so the start of 1000 has to match the tool's default for
    // the pictures to agree.
    const std::vector<Picture> presented = Record(kTestSaver, "32x24", 1000, 1000);

    auto captureTrails = [&](const std::string& output) {
        const Finished finished = capture_test::Run(
            {Path("bin/zarvo-capture"), "trails", "--size", "32x24", "--seconds", "1", "-o", Path(output)},
            {{"PATH", path}});
        EXPECT_TRUE(finished.exited && finished.code == 0) << finished.output;
        return capture_test::ReadGif(Path(output));
    };
    const std::optional<capture_test::Gif> fromPath = captureTrails("path.gif");
    ASSERT_TRUE(fromPath);
    ASSERT_EQ(fromPath->frames.size(), presented.size());
    ExpectSamePicture(fromPath->frames.back(), presented.back(), "the saver on PATH");

    // A saver beside the tool comes first: this one presents no frame, so the capture fails.
    std::ofstream(Path("bin/zarvo-trails")) << "#!/bin/sh\nexit 0\n";
    fs::permissions(Path("bin/zarvo-trails"), fs::perms::owner_all);
    const Finished beside = capture_test::Run(
        {Path("bin/zarvo-capture"), "trails", "--seconds", "1", "-o", Path("beside.gif")}, {{"PATH", path}});
    // The saver on PATH has just been captured with success, so this failure can only come from
    // the one beside the tool.
    EXPECT_EQ(beside.code, 1);
    EXPECT_NE(beside.output.find("presented no frame"), std::string::npos) << beside.output;
}

// The user's own control.ini, instance locks and ZARVO_* variables never reach the saver, and
// the private folder is gone afterwards.
TEST_F(CaptureTest, TheSaverRunsApartFromTheUsersSettingsLocksAndVariables) {
    const std::string userFolder = Path("user");
    fs::create_directories(userFolder);
    // Had this file reached the saver, QuitAtStart would end it before its first frame and the
    // capture would fail.
    const std::string userIni = "[Capture Test]\r\nQuitAtStart=1\r\n";
    std::ofstream(userFolder + "/control.ini", std::ios::binary) << userIni;
    // A saver of the user's is running: this process holds its instance lock.
    ASSERT_EQ(zarvo::user::TakeInstanceLock("capture_test_saver", ""), 0);
    // An empty TMPDIR of the test's own, so that whatever the tool leaves there can be seen at the
    // end.
    fs::create_directories(Path("tmp"));

    // Each variable would show if it got through: a 5 ms timer or an end at tick 1100 changes the
    // number of frames, and ZARVO_FAIL names a call that is to fail. The --set makes the tool
    // write a setting as well, which must not end up in the user's control.ini.
    const Finished finished = Capture(
        {kTestSaver, "--size", "32x24", "--seconds", "1", "--set", "Capture Test:Other=1", "-o", Path("out.gif")},
        {{"ZARVO_WINDIR", userFolder},
         {"ZARVO_TIMER_MS", "5"},
         {"ZARVO_FAIL", "CreatePalette"},
         {"ZARVO_END_TICK", "1100"},
         {"TMPDIR", Path("tmp")}});
    ASSERT_TRUE(finished.exited && finished.code == 0) << finished.output;
    const std::optional<capture_test::Gif> gif = capture_test::ReadGif(Path("out.gif"));
    ASSERT_TRUE(gif);
    // Recorded without any of those variables, so an equal frame count and last picture mean that
    // none of them had an effect.
    const std::vector<Picture> presented = Record(kTestSaver, "32x24", 1000, 1000);
    ASSERT_EQ(gif->frames.size(), presented.size());
    ExpectSamePicture(gif->frames.back(), presented.back(), "the last frame");
    // Compared byte for byte, CRLF line ends included, so even a rewrite with the same settings
    // would be noticed.
    EXPECT_EQ(capture_test::ReadBytes(userFolder + "/control.ini"), userIni);
    EXPECT_TRUE(fs::is_empty(Path("tmp")));
}

TEST_F(CaptureTest, IniIsCopiedAndSetsWriteIntoTheCopy) {
    // The exit code tells which settings the saver saw: 4 comes from this file, and 7 only from
    // the --set options further down.
    const std::string ini = "; mine\r\n[Capture Test]\r\nExitAt=2\r\nExitCode=4\r\n";
    std::ofstream(Path("mine.ini"), std::ios::binary) << ini;
    const Finished copied = Capture({kTestSaver, "--ini", Path("mine.ini"), "-o", Path("out.gif")});
    EXPECT_EQ(copied.code, 1);
    EXPECT_NE(copied.output.find("exited with code 4"), std::string::npos) << copied.output;

    // Both options replace values of the file. The second writes its section in lower case, and
    // must still find the existing [Capture Test].
    const Finished set = Capture({kTestSaver, "--ini", Path("mine.ini"), "--set", "Capture Test:ExitCode=7", "--set",
                                  "capture test:ExitAt=3", "-o", Path("out.gif")});
    EXPECT_EQ(set.code, 1);
    EXPECT_NE(set.output.find("exited with code 7"), std::string::npos) << set.output;
    // The user's file keeps its 4 although the saver saw 7, so the settings went into a copy.
    EXPECT_EQ(capture_test::ReadBytes(Path("mine.ini")), ini);
    EXPECT_EQ(Left(), std::vector<std::string>{"mine.ini"});
}

// Each setting is KEY=VALUE without its section; the test adds "Capture Test:" in front.
struct SaverFailure {
    const char* name;
    std::vector<std::string> settings;
    const char* message;
};

void PrintTo(const SaverFailure& c, std::ostream* out) { *out << c.name; }

class SaverFailures : public CaptureTest, public testing::WithParamInterface<SaverFailure> {};

TEST_P(SaverFailures, AreReportedWithExitCode1AndLeaveNoFile) {
    std::vector<std::string> arguments = {kTestSaver, "--seconds", "5"};
    for (const std::string& setting : GetParam().settings) {
        arguments.push_back("--set");
        arguments.push_back("Capture Test:" + setting);
    }
    // Tried with both formats, as a GIF is made from all kept frames and a PNG from the last one
    // only; neither may leave a partial file.
    for (const char* output : {"out.gif", "out.png"}) {
        std::vector<std::string> withOutput = arguments;
        withOutput.insert(withOutput.end(), {"-o", Path(output)});
        const Finished finished = Capture(withOutput);
        // The tool reports code 1 whatever the saver's own end was; a saver that exits with 3
        // shows up in the message alone.
        EXPECT_TRUE(finished.exited && finished.code == 1) << finished.output;
        EXPECT_NE(finished.output.find(GetParam().message), std::string::npos) << finished.output;
        EXPECT_TRUE(Left().empty());
    }
}

// Signal 6 is SIGABRT on Linux. The three cases are a saver that ends too early with a code, one
// that a signal ends, and one that ends before it has shown anything.
INSTANTIATE_TEST_SUITE_P(Capture, SaverFailures,
                         testing::Values(SaverFailure{"ExitsEarly", {"ExitAt=3", "ExitCode=3"}, "exited with code 3"},
                                         SaverFailure{"Dies", {"ExitAt=3", "Signal=6"}, "was killed by signal 6"},
                                         SaverFailure{"PresentsNothing", {"QuitAtStart=1"}, "presented no frame"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadArgument {
    const char* name;
    std::vector<std::string> arguments;  // "@" stands for the test's folder
    const char* message;
};

void PrintTo(const BadArgument& c, std::ostream* out) { *out << c.name; }

// Covers what the tool must refuse as a usage error, with exit code 2 instead of the 1 of a failed
// capture.
class BadArguments : public CaptureTest, public testing::WithParamInterface<BadArgument> {};

TEST_P(BadArguments, GiveTheirErrorAndExitCode2AndLeaveNoFile) {
    // Both exist before each case: the folder serves as an impossible output and an impossible
    // ini, and the file as an ini that is not a program. The final check therefore expects exactly
    // these two names.
    fs::create_directories(Path("folder.gif"));
    std::ofstream(Path("mine.ini")) << "[Capture Test]\n";
    std::vector<std::string> arguments;
    for (std::string argument : GetParam().arguments) {
        // Filled in here because the test's folder is not known when the cases are listed. Only
        // the first '@' of an argument is replaced, so "@/x.gif" becomes x.gif in that folder.
        if (argument == "SAVER") argument = kTestSaver;
        if (const size_t at = argument.find('@'); at != std::string::npos) argument.replace(at, 1, dir_.string());
        arguments.push_back(argument);
    }
    const Finished finished = Capture(arguments);
    EXPECT_TRUE(finished.exited && finished.code == 2) << finished.output;
    EXPECT_NE(finished.output.find(GetParam().message), std::string::npos) << finished.output;
    EXPECT_EQ(Left(), (std::vector<std::string>{"folder.gif", "mine.ini"}));
}

// Several cases sit right at a limit. On a 60x40 screen rows run from 0 to 39, so pointer 10,40 is
// one row too low. From start tick 4294967000 only 295 ms remain up to 4294967295, the largest
// 32-bit tick. And 0.0001 seconds is a tenth of a millisecond, less than one tick.
INSTANTIATE_TEST_SUITE_P(
    Capture, BadArguments,
    testing::Values(
        BadArgument{"UnknownSaver", {"nosuch", "-o", "@/x.gif"}, "unknown saver 'nosuch'"},
        BadArgument{"MissingProgram", {"@/nosuch", "-o", "@/x.gif"}, "is not an executable program"},
        BadArgument{"NotAProgram", {"@/mine.ini", "-o", "@/x.gif"}, "is not an executable program"},
        BadArgument{"NoSaver", {"-o", "@/x.gif"}, "which saver?"},
        BadArgument{"TwoSavers", {"SAVER", "SAVER", "-o", "@/x.gif"}, "one saver at a time"},
        BadArgument{"ZeroWidth", {"SAVER", "--size", "0x480", "-o", "@/x.gif"}, "--size"},
        BadArgument{"ZeroHeight", {"SAVER", "--size", "640x0", "-o", "@/x.gif"}, "--size"},
        BadArgument{"TooWide", {"SAVER", "--size", "8193x480", "-o", "@/x.gif"}, "--size"},
        BadArgument{"NoHeight", {"SAVER", "--size=640", "-o", "@/x.gif"}, "--size"},
        BadArgument{"NegativeSeconds", {"SAVER", "--seconds", "-1", "-o", "@/x.gif"}, "cannot be negative"},
        BadArgument{"ZeroSeconds", {"SAVER", "--seconds", "0.0001", "-o", "@/x.gif"}, "more than 0 seconds"},
        BadArgument{"NotSeconds", {"SAVER", "--seconds", "1e3", "-o", "@/x.gif"}, "--seconds"},
        BadArgument{"NegativeStartTick", {"SAVER", "--start-tick", "-5", "-o", "@/x.gif"}, "--start-tick"},
        BadArgument{"PastTheLastTick", {"SAVER", "--start-tick", "4294967000", "-o", "@/x.gif"}, "largest tick count"},
        BadArgument{"EveryZero", {"SAVER", "--every", "0", "-o", "@/x.gif"}, "--every"},
        BadArgument{"Depth24", {"SAVER", "--depth", "24", "-o", "@/x.gif"}, "--depth"},
        BadArgument{"NoOutput", {"SAVER"}, "where to?"}, BadArgument{"NoValue", {"SAVER", "-o"}, "-o needs a value"},
        BadArgument{"OtherFormat", {"SAVER", "-o", "@/x.bmp"}, "must end in .gif, .png, .mp4 or .webm"},
        BadArgument{
            "OtherQuality", {"SAVER", "--quality", "high", "-o", "@/x.mp4"}, "--quality: expected fast or best"},
        BadArgument{"OutputInMissingFolder", {"SAVER", "-o", "@/missing/x.gif"}, "cannot write"},
        BadArgument{"OutputIsAFolder", {"SAVER", "-o", "@/folder.gif"}, "it is a folder"},
        BadArgument{"MissingIni", {"SAVER", "--ini", "@/none.ini", "-o", "@/x.gif"}, "cannot read --ini"},
        BadArgument{"IniIsAFolder", {"SAVER", "--ini", "@/folder.gif", "-o", "@/x.gif"}, "not a regular file"},
        BadArgument{"SetWithoutSection", {"SAVER", "--set", "Key=1", "-o", "@/x.gif"}, "SECTION:KEY=VALUE"},
        BadArgument{"SetWithoutValue", {"SAVER", "--set", "Capture Test:Key", "-o", "@/x.gif"}, "SECTION:KEY=VALUE"},
        BadArgument{"SetEmptyKey", {"SAVER", "--set", "Capture Test:=1", "-o", "@/x.gif"}, "the key is empty"},
        BadArgument{"SetEmptySection", {"SAVER", "--set", ":Key=1", "-o", "@/x.gif"}, "the section is empty"},
        BadArgument{"SetBracketInSection", {"SAVER", "--set", "A]B:Key=1", "-o", "@/x.gif"}, "']'"},
        BadArgument{"SetLineBreakInValue", {"SAVER", "--set", "S:Key=1\n[Other]", "-o", "@/x.gif"}, "line break"},
        BadArgument{"SetLineBreakInSection", {"SAVER", "--set", "S\r:Key=1", "-o", "@/x.gif"}, "line break"},
        BadArgument{"SetCommentKey", {"SAVER", "--set", "S:;Key=1", "-o", "@/x.gif"}, "cannot start with"},
        BadArgument{"PointerOutside",
                    {"SAVER", "--size", "60x40", "--pointer", "10,40", "-o", "@/x.gif"},
                    "outside the 60x40 screen"},
        BadArgument{"PointerWithoutY", {"SAVER", "--pointer", "10", "-o", "@/x.gif"}, "--pointer: expected X,Y"},
        BadArgument{"PointerNegative", {"SAVER", "--pointer", "-1,5", "-o", "@/x.gif"}, "--pointer: expected X,Y"},
        BadArgument{"UnknownOption", {"SAVER", "--frames-per-second", "5", "-o", "@/x.gif"}, "unknown option"}),
    [](const auto& info) { return std::string(info.param.name); });

// A capture stopped by a signal removes its temporary file and dies of that signal.
TEST_F(CaptureTest, AnInterruptedCaptureLeavesNoFile) {
    // Built before the fork, so the child only has to exec. The length of 100000 seconds keeps the
    // capture busy until the signal arrives.
    const std::string args[] = {kCapture, kTestSaver, "--seconds", "100000", "-o", Path("long.gif")};
    const pid_t pid = fork();
    if (pid == 0) {
        // The list has to end with a null of pointer type, since a variadic call converts nothing.
        execl(args[0].c_str(), args[0].c_str(), args[1].c_str(), args[2].c_str(), args[3].c_str(), args[4].c_str(),
              args[5].c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    // Wait for the frames to be flowing: the temporary file is there and growing.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool writing = false;
    while (!writing && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Once true, writing stays true; more than 100 kB means that frames have reached the file,
        // so there is something to remove.
        for (const auto& entry : fs::directory_iterator(dir_)) writing = writing || entry.file_size() > 100000;
    }
    // Sent even when the wait above ran out, and writing is checked only after the child has been
    // reaped, so a failing test leaves no capture running.
    kill(pid, SIGTERM);
    const std::optional<int> status = test_support::WaitStatus(pid);
    ASSERT_TRUE(status);
    EXPECT_TRUE(writing);
    // Dying of the signal itself, and not exiting with some code, lets a calling shell see that
    // the command was interrupted.
    EXPECT_TRUE(test_support::KilledBy(status, SIGTERM)) << test_support::DescribeStatus(status);
    EXPECT_TRUE(Left().empty());
}

// A capture killed outright takes its saver along, and the next capture removes what it left
// (its private folder, its temporary output), but never what a running capture holds.
TEST_F(CaptureTest, AKilledCaptureTakesItsSaverAlongAndTheNextOneCleansUp) {
    // Separate folders, so that the private folder left in one and the temporary output left in
    // the other can be counted apart.
    const std::string tmp = Path("tmp");
    const std::string out = Path("out");
    fs::create_directories(tmp);
    fs::create_directories(out);
    // Left alone after its capture, the saver would run on for minutes.
    const pid_t capture = StartCapture({kTestSaver, "--seconds", "4000000", "-o", out + "/long.gif"}, tmp);
    ASSERT_GT(capture, 0);
    ASSERT_TRUE(Writing(out));
    // Looked up while the capture is alive, because a child of a dead process gets another parent
    // and could no longer be found this way.
    const std::vector<pid_t> savers = ChildrenOf(capture);
    ASSERT_EQ(savers.size(), 1u);
    // SIGKILL cannot be caught, so the tool has no chance to tidy up or to stop its saver.
    kill(capture, SIGKILL);
    ASSERT_TRUE(test_support::WaitStatus(capture));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The saver is not a child of this process and cannot be waited for, so /proc is polled for up
    // to 10 seconds. A zombie counts as ended, since reaping it is up to its new parent.
    while (!Ended(savers[0]) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(Ended(savers[0])) << "the saver outlived its capture";
    // Exactly one leftover in each folder proves that there is something for the next capture to
    // remove; otherwise the checks at the end would show nothing.
    ASSERT_EQ(Names(tmp).size(), 1u);
    ASSERT_EQ(Names(out).size(), 1u);

    // Leftovers that look the same, but whose captures still run: this test holds their locks.
    fs::create_directories(tmp + "/zarvo-capture-HELD00");
    // The names follow the tool's own pattern, and the folder's lock is a file called lock inside
    // it. O_CLOEXEC keeps both descriptors out of the capture started next, so the locks stay with
    // this test alone.
    const int heldFolder = open((tmp + "/zarvo-capture-HELD00/lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    const int heldFile = open((out + "/.long.gif.HELD00").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // An flock lasts as long as its descriptor stays open, so both leftovers count as in use until
    // the close calls at the end.
    ASSERT_EQ(flock(heldFolder, LOCK_EX), 0);
    ASSERT_EQ(flock(heldFile, LOCK_EX), 0);
    // Uses the same TMPDIR and the same output name as the killed capture, so that its leftovers
    // are the ones this run comes across.
    const pid_t next = StartCapture({kTestSaver, "--seconds", "1", "-o", out + "/long.gif"}, tmp);
    const std::optional<int> status = test_support::WaitStatus(next);
    ASSERT_TRUE(status);
    EXPECT_TRUE(test_support::ExitedWith(status, 0)) << test_support::DescribeStatus(status);
    EXPECT_EQ(Names(tmp), std::vector<std::string>{"zarvo-capture-HELD00"});
    // The killed capture's temporary file is gone, the locked one remains, and the new GIF stands
    // under its final name.
    EXPECT_EQ(Names(out), (std::vector<std::string>{".long.gif.HELD00", "long.gif"}));
    close(heldFolder);
    close(heldFile);
}

}  // namespace
