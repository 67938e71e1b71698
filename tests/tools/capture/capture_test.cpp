// zarvo-capture run as a user runs it: on a small test program of its own (test_saver.cpp) and
// on a real saver, checked against the frame stream that the headless host writes for the same
// run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "capture_support.h"
#include "user/program/instance_lock.h"

namespace fs = std::filesystem;
using capture_test::Finished;
using capture_test::Picture;

namespace {

// Both paths are set by the build as macros.
const std::string kCapture = ZARVO_CAPTURE_EXE;
const std::string kTestSaver = ZARVO_TEST_SAVER_EXE;

// Gives each test an empty folder of its own, which is removed afterwards even when an assertion
// ended the test early. Record obtains the expected frames from the host directly and Capture runs
// the tool, so a test usually calls both with matching arguments and compares the results.
class CaptureTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, hence the writable string.
        std::string folder = (fs::temp_directory_path() / "zarvo-capture-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        dir_ = folder;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    // The frames that program presents in a run like the capture's, straight from the host.
    std::vector<Picture> Record(const std::string& program, const std::string& size, uint32_t start, uint32_t ms,
                                int depth = 8) {
        // Everything for the recording lives under this one folder, which is removed before
        // returning so that it does not show up in Left(). The fresh profile and runtime folders
        // keep other settings and instance locks out of the recorded run.
        const std::string run = Path("record");
        fs::create_directories(run + "/profile");
        fs::create_directories(run + "/runtime");
        Finished finished = capture_test::Run(
            {program, "/s"}, {{"ZARVO_HOST", "headless"},
                              {"ZARVO_SIZE", size},
                              {"ZARVO_DEPTH", std::to_string(depth)},
                              {"ZARVO_START_TICK", std::to_string(start)},
                              {"ZARVO_END_TICK", std::to_string(start + ms)},
                              {"ZARVO_FRAMES", run + "/frames"},
                              {"ZARVO_WINDIR", run + "/profile"},
                              {"XDG_RUNTIME_DIR", run + "/runtime"}});
        // A function that returns a value cannot use ASSERT, so a failed run is recorded here and
        // whatever frames were written are still returned.
        EXPECT_TRUE(finished.exited && finished.code == 0) << finished.output;
        std::vector<Picture> frames = capture_test::ReadFrameStream(run + "/frames");
        fs::remove_all(run);
        return frames;
    }

    // Puts the tool's path in front of the arguments as argv[0]. The other variables of this
    // process reach the tool unless changes names them.
    Finished Capture(std::vector<std::string> arguments,
                     const std::map<std::string, std::optional<std::string>>& changes = {}) {
        arguments.insert(arguments.begin(), kCapture);
        return capture_test::Run(arguments, changes);
    }

    // The names in the test's folder: a failed capture leaves nothing, not even a temporary file.
    std::vector<std::string> Left() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order; sorting lets tests compare the names with a
        // literal list.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

// An ASSERT in here returns only from this helper, so the calling test goes on after a size
// mismatch. Sizes are checked first because the pixel position reported below depends on the
// width.
void ExpectSamePicture(const Picture& actual, const Picture& expected, const std::string& what) {
    ASSERT_EQ(actual.width, expected.width) << what;
    ASSERT_EQ(actual.height, expected.height) << what;
    EXPECT_TRUE(actual.palette == expected.palette) << what << ": colour table differs from the system palette";
    // The form with four iterators stops at the shorter range, so differing pixel counts are
    // caught as well: one side then ends before the other.
    const auto diff = std::mismatch(actual.pixels.begin(), actual.pixels.end(), expected.pixels.begin(), expected.pixels.end());
    if (diff.first != actual.pixels.end() || diff.second != expected.pixels.end()) {
        // The flat index is split by the width: in a picture 48 wide, index 100 is x 4, y 2.
        const size_t at = static_cast<size_t>(diff.first - actual.pixels.begin());
        ADD_FAILURE() << what << ": first differing pixel at x " << at % static_cast<size_t>(expected.width) << ", y "
                      << at / static_cast<size_t>(expected.width);
    }
}

// One run of the frame test: every Nth presented frame is kept, at the given colour depth. The
// depth goes to both the recording and the tool, while every goes only to the tool.
struct GifCase {
    uint32_t every;
    int depth;
};

// googletest finds this by argument-dependent lookup and uses it to name the parameter in failure
// messages instead of dumping its bytes.
void PrintTo(const GifCase& c, std::ostream* out) { *out << "every " << c.every << ", depth " << c.depth; }

class GifFrames : public CaptureTest, public testing::WithParamInterface<GifCase> {};

// Records the saver directly, picks the frames the tool should have kept, then compares pictures,
// delays and total length with the GIF.
TEST_P(GifFrames, AreTheKeptPresentedFramesWithTheirPalettesAndVirtualTimes) {
    const GifCase c = GetParam();
    // These must agree with the literal "--start-tick 1000" and "--seconds 3" below, or the two
    // runs would show different frames.
    const uint32_t start = 1000, ms = 3000;
    const std::vector<Picture> presented = Record(kTestSaver, "48x32", start, ms, c.depth);
    // Guards against an almost empty comparison. The saver asks for a 55 ms timer, so 3000 ms have
    // room for 54 ticks.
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
    // The first frame is always kept: with 10 presented frames and every 3, the kept ones are 0,
    // 3, 6 and 9.
    for (size_t i = 0; i < presented.size(); i += c.every) kept.push_back(&presented[i]);
    ASSERT_EQ(gif->frames.size(), kept.size());
    uint32_t totalCs = 0;
    for (size_t i = 0; i < kept.size(); ++i) {
        ExpectSamePicture(gif->frames[i], *kept[i], "frame " + std::to_string(i));
        // Each delay is its frame's virtual time to one hundredth of a second, and the rounding
        // never adds up: the delays together last from the first frame to the end.
        const uint32_t until = i + 1 < kept.size() ? kept[i + 1]->tick : start + ms;
        // Ticks are milliseconds and GIF delays are hundredths of a second. Frames 165 ticks apart
        // last exactly 16.5, so a delay of 16 or 17 passes.
        const double exact = (until - kept[i]->tick) / 10.0;
        EXPECT_LE(std::abs(gif->frames[i].delayCs - exact), 1.0) << "frame " << i;
        totalCs += gif->frames[i].delayCs;
    }
    // Adding 5 before the division rounds to the nearest hundredth. If the first frame came at
    // tick 1055, the rest would last 4000 - 1055 = 2945 ms, and the delays would have to add up to
    // 295.
    EXPECT_EQ(totalCs, (start + ms - kept.front()->tick + 5) / 10);
}

INSTANTIATE_TEST_SUITE_P(Capture, GifFrames,
                         testing::Values(GifCase{1, 8}, GifCase{3, 8}, GifCase{1, 4}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // case becomes a name such as Every3Depth8.
                             return "Every" + std::to_string(info.param.every) + "Depth" + std::to_string(info.param.depth);
                         });

// The saver draws on top of its earlier picture and rotates its palette on each tick, so a
// neighbouring frame is not a substitute for the expected one.
TEST_F(CaptureTest, PngIsTheLastKeptFrame) {
    const std::vector<Picture> presented = Record(kTestSaver, "40x30", 1000, 2000);
    // More than 8 frames means that at least frames 0, 4 and 8 are kept, so the last kept frame is
    // not simply the first.
    ASSERT_GT(presented.size(), 8u);
    // No start tick or depth is given, so the match with the recording also depends on the tool's
    // defaults being tick 1000 and depth 8.
    const Finished finished = Capture({kTestSaver, "--size", "40x30", "--seconds", "2", "--every", "4", "-o", Path("last.png")});
    ASSERT_TRUE(finished.exited && finished.code == 0) << finished.output;
    const std::optional<Picture> png = capture_test::ReadPalettePng(Path("last.png"));
    ASSERT_TRUE(png);
    // Integer division finds the last multiple of 4 among the indices: 37 frames give 36 / 4 * 4 =
    // 36, and 36 frames give 35 / 4 * 4 = 32.
    ExpectSamePicture(*png, presented[(presented.size() - 1) / 4 * 4], "the PNG");
}

// The saver found by name in the build tree, run twice with the same arguments and once from
// another start tick.
TEST_F(CaptureTest, SameArgumentsGiveTheSameBytesAndAnotherStartTickAnotherPicture) {
    // Returns the raw bytes of the finished GIF, so the comparisons below cover the whole file and
    // not only its pictures.
    auto capture = [this](const std::string& start, const std::string& name) {
        const Finished finished = Capture({ZARVO_REAL_SAVER, "--size", "160x120", "--seconds", "3", "--start-tick", start,
                                           "-o", Path(name)});
        EXPECT_TRUE(finished.exited && finished.code == 0) << finished.output;
        return capture_test::ReadBytes(Path(name));
    };
    const std::string first = capture("1000", "a.gif");
    // ReadBytes returns an empty string for a file that is not there, so without this check two
    // failed captures would count as equal.
    ASSERT_FALSE(first.empty());
    // Comparing inside EXPECT_TRUE keeps a failure from printing two binary files, as EXPECT_EQ
    // would.
    EXPECT_TRUE(first == capture("1000", "b.gif"));
    EXPECT_FALSE(first == capture("5000", "c.gif"));

    // The tool was given the saver's name to look up, but Record needs the path of the executable
    // because Run does not search PATH.
    const std::vector<Picture> presented = Record(ZARVO_REAL_SAVER_EXE, "160x120", 1000, 3000);
    const std::optional<capture_test::Gif> gif = capture_test::ReadGif(Path("a.gif"));
    ASSERT_TRUE(gif);
    ASSERT_EQ(gif->frames.size(), presented.size());
    ExpectSamePicture(gif->frames.back(), presented.back(), "the last frame");
}

// An installed zarvo-capture runs the saver beside it, else the one on PATH, and never one of
// the build tree it came from. The test program stands in for trails, so which one ran shows in
// the frames.
TEST_F(CaptureTest, AnInstalledCopyFindsTheSaverBesideItThenOnPath) {
    // The bin folder holds only the tool at first, so the first capture has to fall back to PATH.
    // A saver is put beside the tool later in the test.
    fs::create_directories(Path("bin"));
    fs::create_directories(Path("path"));
    fs::copy_file(kCapture, Path("bin/zarvo-capture"));
    fs::create_symlink(kTestSaver, Path("path/trails"));
    // The test's folder comes first in PATH, so its trails is found before any other program of
    // that name.
    const std::string path = Path("path") + ":" + std::getenv("PATH");
    const std::vector<Picture> presented = Record(kTestSaver, "32x24", 1000, 1000);

    // Calls Run directly because Capture would start the build tree's tool instead of the copy.
    auto captureTrails = [&](const std::string& output) {
        const Finished finished = capture_test::Run(
            {Path("bin/zarvo-capture"), "trails", "--size", "32x24", "--seconds", "1", "-o", Path(output)},
            {{"PATH", path}});
        EXPECT_TRUE(finished.exited && finished.code == 0) << finished.output;
        return capture_test::ReadGif(Path(output));
    };
    const std::optional<capture_test::Gif> fromPath = captureTrails("path.gif");
    ASSERT_TRUE(fromPath);
    // The recording comes from the test program, so matching frames show that the link on PATH ran
    // and not a real trails.
    ASSERT_EQ(fromPath->frames.size(), presented.size());
    ExpectSamePicture(fromPath->frames.back(), presented.back(), "the saver on PATH");

    // A saver beside the tool comes first: this one presents no frame, so the capture fails.
    std::ofstream(Path("bin/trails")) << "#!/bin/sh\nexit 0\n";
    // A file made by ofstream is not executable, so the permission has to be added. The stream was
    // a temporary, closed at the end of its statement, so the script is complete by now.
    fs::permissions(Path("bin/trails"), fs::perms::owner_all);
    const Finished beside = capture_test::Run(
        {Path("bin/zarvo-capture"), "trails", "--seconds", "1", "-o", Path("beside.gif")}, {{"PATH", path}});
    // The working trails is still on PATH here, so this failure can only come from the script
    // beside the tool being chosen.
    EXPECT_EQ(beside.code, 1);
    EXPECT_NE(beside.output.find("presented no frame"), std::string::npos) << beside.output;
}

// The user's own control.ini, instance locks and ZARVO_* variables never reach the saver, and
// the private folder is gone afterwards.
TEST_F(CaptureTest, TheSaverRunsApartFromTheUsersSettingsLocksAndVariables) {
    // Each thing set up here would spoil the capture if it reached the saver: QuitAtStart ends it
    // before it has a window, and a held instance lock makes it a second instance, which ends with
    // code 9.
    const std::string userFolder = Path("user");
    fs::create_directories(userFolder);
    const std::string userIni = "[Capture Test]\r\nQuitAtStart=1\r\n";
    std::ofstream(userFolder + "/control.ini", std::ios::binary) << userIni;
    // A saver of the user's is running: this process holds its instance lock.
    ASSERT_EQ(zarvo::user::TakeInstanceLock("capture_test_saver", ""), 0);
    // The tool gets this folder as TMPDIR, so anything temporary it leaves there can be seen at
    // the end.
    fs::create_directories(Path("tmp"));

    // The saver does not read a key named Other, so this --set makes the tool write a setting
    // without changing the picture. A ZARVO_END_TICK of 1100 reaching the saver would end the run
    // after 100 ms instead of the 1000 ms asked for.
    const Finished finished = Capture({kTestSaver, "--size", "32x24", "--seconds", "1", "--set",
                                       "Capture Test:Other=1", "-o", Path("out.gif")},
                                      {{"ZARVO_WINDIR", userFolder},
                                       {"ZARVO_TIMER_MS", "5"},
                                       {"ZARVO_FAIL", "CreatePalette"},
                                       {"ZARVO_END_TICK", "1100"},
                                       {"TMPDIR", Path("tmp")}});
    ASSERT_TRUE(finished.exited && finished.code == 0) << finished.output;
    const std::optional<capture_test::Gif> gif = capture_test::ReadGif(Path("out.gif"));
    ASSERT_TRUE(gif);
    // The recording uses its own profile and runtime folders, so the user's ini and the lock still
    // held by this process do not affect it.
    const std::vector<Picture> presented = Record(kTestSaver, "32x24", 1000, 1000);
    ASSERT_EQ(gif->frames.size(), presented.size());
    ExpectSamePicture(gif->frames.back(), presented.back(), "the last frame");
    // The same bytes as before show that the --set did not go into the user's file.
    EXPECT_EQ(capture_test::ReadBytes(userFolder + "/control.ini"), userIni);
    EXPECT_TRUE(fs::is_empty(Path("tmp")));
}

// The saver's exit code serves as a probe: the tool repeats it in its message, which shows the
// value that the saver read from its control.ini.
TEST_F(CaptureTest, IniIsCopiedAndSetsWriteIntoTheCopy) {
    // The saver ends with code 4 at its second timer tick. The tool reports that code in its
    // output but itself exits with 1.
    const std::string ini = "; mine\r\n[Capture Test]\r\nExitAt=2\r\nExitCode=4\r\n";
    std::ofstream(Path("mine.ini"), std::ios::binary) << ini;
    const Finished copied = Capture({kTestSaver, "--ini", Path("mine.ini"), "-o", Path("out.gif")});
    EXPECT_EQ(copied.code, 1);
    EXPECT_NE(copied.output.find("exited with code 4"), std::string::npos) << copied.output;

    // The file still says ExitCode=4, so a reported 7 shows that --set replaced the value for the
    // saver.
    const Finished set = Capture({kTestSaver, "--ini", Path("mine.ini"), "--set", "Capture Test:ExitCode=7",
                                  "--set", "capture test:ExitAt=3", "-o", Path("out.gif")});
    EXPECT_EQ(set.code, 1);
    EXPECT_NE(set.output.find("exited with code 7"), std::string::npos) << set.output;
    EXPECT_EQ(capture_test::ReadBytes(Path("mine.ini")), ini);
    // Both captures failed, so the only file left is the input, with no out.gif beside it.
    EXPECT_EQ(Left(), std::vector<std::string>{"mine.ini"});
}

// A way to make the saver fail. The settings are KEY=VALUE without the section, which the test
// adds, and message is a part of what the tool must print.
struct SaverFailure {
    const char* name;
    std::vector<std::string> settings;
    const char* message;
};

void PrintTo(const SaverFailure& c, std::ostream* out) { *out << c.name; }

class SaverFailures : public CaptureTest, public testing::WithParamInterface<SaverFailure> {};

TEST_P(SaverFailures, AreReportedWithExitCode1AndLeaveNoFile) {
    // Five seconds are far more than the three timer ticks that the cases need, so the saver ends
    // before the capture would.
    std::vector<std::string> arguments = {kTestSaver, "--seconds", "5"};
    for (const std::string& setting : GetParam().settings) {
        arguments.push_back("--set");
        arguments.push_back("Capture Test:" + setting);
    }
    // Both output formats have to clean up after a failure. The arguments are copied for each, so
    // the second run does not also carry the first one's -o.
    for (const char* output : {"out.gif", "out.png"}) {
        std::vector<std::string> withOutput = arguments;
        withOutput.insert(withOutput.end(), {"-o", Path(output)});
        const Finished finished = Capture(withOutput);
        // Code 1 stands for a capture that failed while running; bad arguments give 2, which
        // BadArguments checks.
        EXPECT_TRUE(finished.exited && finished.code == 1) << finished.output;
        EXPECT_NE(finished.output.find(GetParam().message), std::string::npos) << finished.output;
        EXPECT_TRUE(Left().empty());
    }
}

// QuitAtStart makes the saver exit with code 0, so that case fails only for want of a frame. In
// Dies the saver raises the signal before it reads ExitCode, so the tool sees a death by signal
// and no exit code.
INSTANTIATE_TEST_SUITE_P(
    Capture, SaverFailures,
    testing::Values(SaverFailure{"ExitsEarly", {"ExitAt=3", "ExitCode=3"}, "exited with code 3"},
                    SaverFailure{"Dies", {"ExitAt=3", "Signal=6"}, "was killed by signal 6"},
                    SaverFailure{"PresentsNothing", {"QuitAtStart=1"}, "presented no frame"}),
    [](const auto& info) { return std::string(info.param.name); });

// A command line that the tool must refuse. An argument that is exactly "SAVER" becomes the test
// program's path, and message is a part of the expected error.
struct BadArgument {
    const char* name;
    std::vector<std::string> arguments;  // "@" stands for the test's folder
    const char* message;
};

void PrintTo(const BadArgument& c, std::ostream* out) { *out << c.name; }

class BadArguments : public CaptureTest, public testing::WithParamInterface<BadArgument> {};

TEST_P(BadArguments, GiveTheirErrorAndExitCode2AndLeaveNoFile) {
    // These two exist for every case, so the final check expects exactly them. The folder's name
    // ends in .gif so that it passes the format check and is refused for being a folder; mine.ini
    // also serves as a file that is not executable.
    fs::create_directories(Path("folder.gif"));
    std::ofstream(Path("mine.ini")) << "[Capture Test]\n";
    std::vector<std::string> arguments;
    for (std::string argument : GetParam().arguments) {
        if (argument == "SAVER") argument = kTestSaver;
        // Only the first "@" of an argument is replaced, so "@/x.gif" becomes x.gif inside the
        // test's folder.
        if (const size_t at = argument.find('@'); at != std::string::npos) argument.replace(at, 1, dir_.string());
        arguments.push_back(argument);
    }
    const Finished finished = Capture(arguments);
    // Code 2 sets a refused command line apart from a capture that failed while running, which
    // gives 1.
    EXPECT_TRUE(finished.exited && finished.code == 2) << finished.output;
    EXPECT_NE(finished.output.find(GetParam().message), std::string::npos) << finished.output;
    EXPECT_EQ(Left(), (std::vector<std::string>{"folder.gif", "mine.ini"}));
}

// Some values sit at the edge of what is refused. 0.0001 seconds is a tenth of a millisecond,
// which is less than one tick, and start tick 4294967000 leaves only 295 ticks before the largest
// 32-bit value.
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
        BadArgument{"NoOutput", {"SAVER"}, "where to?"},
        BadArgument{"NoValue", {"SAVER", "-o"}, "-o needs a value"},
        BadArgument{"OtherFormat", {"SAVER", "-o", "@/x.bmp"}, "must end in .gif or .png"},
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
        BadArgument{"UnknownOption", {"SAVER", "--frames-per-second", "5", "-o", "@/x.gif"}, "unknown option"}),
    [](const auto& info) { return std::string(info.param.name); });

// A capture stopped by a signal removes its temporary file and dies of that signal.
TEST_F(CaptureTest, AnInterruptedCaptureLeavesNoFile) {
    // The length of 100000 seconds is there so that the capture is still running when the signal
    // arrives. The strings are made before the fork, so the child only has to call execl.
    const std::string args[] = {kCapture, kTestSaver, "--seconds", "100000", "-o", Path("long.gif")};
    const pid_t pid = fork();
    if (pid == 0) {
        execl(args[0].c_str(), args[0].c_str(), args[1].c_str(), args[2].c_str(), args[3].c_str(), args[4].c_str(),
              args[5].c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails; _exit keeps the child from running on as a second copy of
        // the test program.
        _exit(127);
    }
    // A failed fork gives -1, and kill with -1 would signal every process this user may signal, so
    // the test must stop here.
    ASSERT_GT(pid, 0);
    // Wait for the frames to be flowing: the temporary file is there and growing.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The loop ends once a file is large enough or 30 seconds have passed, so a tool that never
    // writes fails the test instead of hanging it.
    bool writing = false;
    while (!writing && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The temporary file's name is not assumed: any file above 100000 bytes counts. The size
        // matters because a file that has only just been created would not show that frames are
        // arriving.
        for (const auto& entry : fs::directory_iterator(dir_)) writing = writing || entry.file_size() > 100000;
    }
    // The signal is sent even if nothing was written, so that the child is ended and reaped before
    // writing is checked.
    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(writing);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    // waitpid has returned by now, so the tool is gone and whatever is in the folder is final.
    EXPECT_TRUE(Left().empty());
}

}  // namespace
