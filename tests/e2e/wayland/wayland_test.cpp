// The programs on a Wayland compositor (sway's headless backend): run mode full screen on every
// output, setup mode's dialog floating at its size, the idle runner, and the layer-shell
// background for lock screens.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "sway_session.h"

namespace e2e {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kBound = Scaled(milliseconds{5000});

// A picture of ours: no colour (sway's plain background) covers 99% of it, so that sway's pointer
// is not taken for one.
bool ManyColours(const std::vector<uint32_t>& picture) {
    if (picture.empty()) return false;
    std::map<uint32_t, size_t> counts;
    size_t most = 0;
    for (uint32_t pixel : picture) most = std::max(most, ++counts[pixel]);
    return most * 100 < picture.size() * 99;
}

class OnSway : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        if (!sway.Start(error)) {
            // On a machine without sway there is nothing to test on; CI must have it.
            const char* ci = std::getenv("CI");
            if (ci != nullptr && std::string(ci) == "true") FAIL() << error;
            GTEST_SKIP() << error;
        }
        saver = sway.Install(ZARVO_E2E_SAVER);
        ASSERT_FALSE(saver.empty()) << "cannot copy the saver for sway's user";
        // A program outside the build tree loads the display module found beside it.
        ASSERT_FALSE(sway.Install(ZARVO_E2E_DISPLAY_MODULE).empty()) << "cannot copy the display module";
    }
    void TearDown() override {
        for (pid_t pid : started) Kill(pid);
    }

    pid_t Start(const std::vector<std::string>& args, const std::vector<std::string>& extra = {}) {
        std::vector<std::string> argv = {saver};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<std::string> environment = extra;
        // SDL has no window surface of its own on Wayland: it draws the surface through GL, which
        // without a GPU is Mesa's software renderer, whose leaks at exit lie in a driver unloaded
        // by then, where no suppression can name them. Sanitized SDL programs on sway keep the
        // address checks and leave out the leak check.
        if (ZARVO_E2E_SANITIZED && std::find(args.begin(), args.end(), "--layer-background") == args.end()) {
            const char* options = std::getenv("ASAN_OPTIONS");
            environment.push_back(std::string("ASAN_OPTIONS=") +
                                  (options != nullptr ? std::string(options) + ":" : "") + "detect_leaks=0");
        }
        pid_t pid = sway.Run(argv, environment);
        started.push_back(pid);
        return pid;
    }

    // The views of pid, waiting until there are count of them that satisfy the condition.
    template <typename Condition>
    std::vector<SwayView> WaitForViews(pid_t pid, size_t count, Condition condition) {
        std::vector<SwayView> found;
        Eventually(kBound, [&] {
            found.clear();
            for (const SwayView& v : sway.Views()) {
                if (v.pid == pid && condition(v)) found.push_back(v);
            }
            return found.size() >= count;
        });
        return found;
    }

    // Two shots of the output, some time apart, that differ and hold more than one colour.
    bool Moving(const std::string& output) {
        std::vector<uint32_t> first;
        return Eventually(kBound, [&] {
            std::vector<uint32_t> shot = sway.Shot(output);
            if (!ManyColours(shot)) return false;
            if (first.empty()) {
                first = shot;
                return false;
            }
            return shot != first;
        });
    }

    bool Covers(const SwayView& v, const SwayOutput& o) {
        return v.fullscreen && v.x == o.x && v.y == o.y && v.width == o.width && v.height == o.height &&
               v.contentWidth == o.width && v.contentHeight == o.height;
    }

    SwaySession sway;
    std::string saver;
    std::vector<pid_t> started;
};

TEST_F(OnSway, RunModeIsFullScreenAtTheOutputsSizeAndMoves) {
    pid_t program = Start({"/s"});
    const SwayOutput output = sway.Outputs().at(0);
    const auto views = WaitForViews(program, 1, [&](const SwayView& v) { return Covers(v, output); });
    ASSERT_EQ(views.size(), 1u) << "no full-screen window of " << output.width << "x" << output.height;
    EXPECT_TRUE(Moving(output.name)) << "the saver's picture does not move";
    EXPECT_FALSE(WaitFor(program, milliseconds(0))) << "the saver ended by itself";
}

struct Input {
    const char* name;
    bool (*give)(const SwaySession& sway);
};

void PrintTo(const Input& input, std::ostream* out) { *out << input.name; }

class RunModeEnds : public OnSway, public testing::WithParamInterface<Input> {};

TEST_P(RunModeEnds, OnInputWithExitCodeZero) {
    pid_t program = Start({"/s"});
    const SwayOutput output = sway.Outputs().at(0);
    ASSERT_EQ(WaitForViews(program, 1, [&](const SwayView& v) { return Covers(v, output); }).size(), 1u);
    ASSERT_TRUE(Moving(output.name));
    ASSERT_TRUE(GetParam().give(sway));
    const std::optional<int> status = WaitFor(program, kBound);
    EXPECT_TRUE(ExitedWith(status, 0)) << Describe(status);
}

INSTANTIATE_TEST_SUITE_P(Inputs, RunModeEnds,
                         testing::Values(Input{"Key", [](const SwaySession& s) { return s.Keys({"a"}); }},
                                         Input{"PointerMove",
                                               [](const SwaySession& s) {
                                                   return s.MovePointerBy(40, 30) && s.MovePointerBy(40, 30);
                                               }},
                                         Input{"Click", [](const SwaySession& s) { return s.ClickAt(500, 400); }}),
                         [](const testing::TestParamInfo<Input>& info) { return std::string(info.param.name); });

TEST_F(OnSway, RunModeCoversEveryOutputWithAWindowOfItsOwn) {
    const std::string second = sway.AddOutput(800, 600);
    ASSERT_FALSE(second.empty()) << "sway made no second output";
    pid_t program = Start({"/s"});
    const std::vector<SwayOutput> outputs = sway.Outputs();
    ASSERT_EQ(outputs.size(), 2u);
    const auto views = WaitForViews(program, 2, [&](const SwayView& v) {
        return std::any_of(outputs.begin(), outputs.end(), [&](const SwayOutput& o) { return Covers(v, o); });
    });
    ASSERT_EQ(views.size(), 2u) << "not every output has a full-screen window";
    for (const SwayOutput& o : outputs) {
        EXPECT_TRUE(std::any_of(views.begin(), views.end(), [&](const SwayView& v) { return Covers(v, o); })) << o.name;
        EXPECT_TRUE(Moving(o.name)) << o.name << " shows no moving picture";
    }
}

// Setup mode: where OK is on the dialog, in its dialog units (the template's "Helv" at 8 points:
// 6 pixels per 4 units across, 13 per 8 down), at the middle of the button.
constexpr int kOkX = (239 + 46 / 2) * 6 / 4;
constexpr int kOkY = (6 + 21 / 2) * 13 / 8;

struct SetupCase {
    const char* name;
    bool (*give)(const SwaySession& sway, const SwayView& dialog);
    bool writes;
};

void PrintTo(const SetupCase& c, std::ostream* out) { *out << c.name; }

class SetupDialog : public OnSway, public testing::WithParamInterface<SetupCase> {};

TEST_P(SetupDialog, FloatsAtItsSizeAndTakesKeysAndClicksAsDrawn) {
    pid_t program = Start({"/c"});
    const SwayOutput output = sway.Outputs().at(0);
    const auto views = WaitForViews(program, 1, [](const SwayView& v) { return v.name == "Cyclic Setup"; });
    ASSERT_EQ(views.size(), 1u) << "no window titled Cyclic Setup";
    // Drawn before it is touched, and where it is then (sway places a floating window after it
    // first shows it).
    ASSERT_TRUE(Eventually(kBound, [&] { return ManyColours(sway.Shot(output.name)); }));
    const SwayView dialog = WaitForViews(program, 1, [](const SwayView& v) { return v.name == "Cyclic Setup"; }).at(0);
    EXPECT_EQ(dialog.type, "floating_con") << "the dialog was tiled";
    EXPECT_LT(dialog.contentWidth, output.width);
    EXPECT_LT(dialog.contentHeight, output.height);
    ASSERT_TRUE(GetParam().give(sway, dialog));
    const std::optional<int> status = WaitFor(program, kBound);
    ASSERT_TRUE(status) << "the dialog is still open; it was at " << dialog.x << "," << dialog.y << " + "
                        << dialog.contentX << "," << dialog.contentY;
    EXPECT_TRUE(ExitedWith(status, 1)) << Describe(status);  // as after every setup dialog
    EXPECT_EQ(std::filesystem::exists(sway.SettingsFolder() + "/control.ini"), GetParam().writes);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, SetupDialog,
    testing::Values(
        SetupCase{"EnterWrites", [](const SwaySession& s, const SwayView&) { return s.Keys({"Return"}); }, true},
        SetupCase{"EscWritesNothing", [](const SwaySession& s, const SwayView&) { return s.Keys({"Escape"}); }, false},
        SetupCase{"ClickOnOkWrites",
                  [](const SwaySession& s, const SwayView& d) {
                      return s.ClickAt(d.x + d.contentX + kOkX, d.y + d.contentY + kOkY);
                  },
                  true}),
    [](const testing::TestParamInfo<SetupCase>& info) { return std::string(info.param.name); });

TEST_F(OnSway, SwayidleStartsTheSaverAndAKeyEndsIt) {
    ASSERT_TRUE(InPath("swayidle")) << "swayidle is not installed: run scripts/install-deps test";
    pid_t idle = sway.Run({"swayidle", "-w", "timeout", "1", saver + " /s"});
    started.push_back(idle);
    pid_t saverPid = 0;
    ASSERT_TRUE(Eventually(kBound, [&] {
        for (const SwayView& v : sway.Views()) {
            if (v.fullscreen) saverPid = v.pid;
        }
        return saverPid != 0;
    })) << "swayidle did not start the saver";
    ASSERT_TRUE(Moving(sway.Outputs().at(0).name));
    ASSERT_TRUE(sway.Keys({"a"}));
    // The idle runner starts it again a second later: this one is gone.
    EXPECT_TRUE(Eventually(kBound, [&] { return kill(saverPid, 0) != 0; })) << "the saver did not end on a key";
}

TEST_F(OnSway, TheLayerBackgroundCoversEveryOutputAndEndsWithItsConnection) {
    ASSERT_FALSE(sway.AddOutput(800, 600).empty()) << "sway made no second output";
    pid_t program = Start({"--layer-background"});
    for (const SwayOutput& o : sway.Outputs()) EXPECT_TRUE(Moving(o.name)) << o.name << " shows no moving picture";
    EXPECT_TRUE(sway.Views().empty()) << "a background is no window";
    sway.Stop();
    const std::optional<int> status = WaitFor(program, kBound);
    EXPECT_TRUE(ExitedWith(status, 0)) << Describe(status);
}

TEST_F(OnSway, TheLayerBackgroundOfANamedOutputLeavesTheOthersAndDiesOfSigterm) {
    const std::string second = sway.AddOutput(800, 600);
    ASSERT_FALSE(second.empty()) << "sway made no second output";
    pid_t program = Start({"--layer-background"}, {"SWAYLOCK_PLUGIN_OUTPUT_NAME=" + second});
    EXPECT_TRUE(Moving(second));
    for (const SwayOutput& o : sway.Outputs()) {
        if (o.name == second) continue;
        EXPECT_FALSE(ManyColours(sway.Shot(o.name))) << o.name << " has a background too";
    }
    ASSERT_EQ(kill(program, SIGTERM), 0);
    const std::optional<int> status = WaitFor(program, kBound);
    EXPECT_TRUE(KilledBy(status, SIGTERM)) << Describe(status);
}

TEST_F(OnSway, TheLayerBackgroundOfAnOutputThatIsNotThereIsAnError) {
    pid_t program = Start({"--layer-background"}, {"SWAYLOCK_PLUGIN_OUTPUT_NAME=NOWHERE-9"});
    const std::optional<int> status = WaitFor(program, kBound);
    EXPECT_TRUE(ExitedWith(status, 1)) << Describe(status);
}

// With only an X display named and no runtime folder, no Wayland compositor can be reached: the
// program does not probe one, so the one line on standard error is its own.
TEST(WithoutWayland, AnUnreachableCompositorIsNotProbed) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("zarvo-no-wayland-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string errors = (folder / "errors").string();
    const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::vector<std::string> environment = {"HOME=" + folder.string(), "ZARVO_WINDIR=" + folder.string(),
                                            "DISPLAY=:199"};
    if (const char* path = std::getenv("PATH")) environment.push_back(std::string("PATH=") + path);
    const pid_t pid = Spawn({ZARVO_E2E_SAVER, "/s"}, {.environment = environment, .errorTo = fd});
    close(fd);
    const std::optional<int> status = WaitFor(pid, kBound);
    if (!status) Kill(pid);
    std::stringstream text;
    text << std::ifstream(errors).rdbuf();
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(ExitedWith(status, 1)) << Describe(status);
    EXPECT_EQ(text.str(), std::filesystem::path(ZARVO_E2E_SAVER).filename().string() +
                              ": cannot open the display :199 to draw on\n");
}

}  // namespace
}  // namespace e2e
