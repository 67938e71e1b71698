// The program entry: hosting options, the joined command line, the instance lock.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "child_status.h"
#include "user_fixture.h"

#include "core/layer.h"
#include "user/program/instance_lock.h"
#include "user/program/program_args.h"

namespace user_test {
namespace {

// Checks how an argv turns into hosting options, a request and a joined command line, and how the
// program entry behaves on top of that. The parser tests go through Parse, which builds an argv
// from strings and hands back the result, the success flag and the message. The fixture tests run
// the whole entry with a WinMain that records its arguments in a global, which the test then
// compares. Environment variables, the hosting options and the recording globals outlive a single
// test, so tests set or clear the ones they depend on. The last test covers the choice of a host
// from the environment.
struct ArgsCase {
    std::vector<std::string> args;
    std::string commandLine;
    zarvo::host::HostingOptions hosting;
};

// Takes the strings by value because argv needs writable characters. The parsed result comes back
// even when parsing fails, so a test that expects success or failure has to pass ok and look at
// it.
zarvo::user::ProgramArguments Parse(std::vector<std::string> args, bool* ok = nullptr,
                                    const zarvo::ProgramOptions* options = nullptr, std::string* error = nullptr) {
    std::vector<char*> argv;
    // The pointers lead into args, which must not change or go away before the parser returns.
    // Whatever the result keeps beyond that has to be its own copy, since args is gone when the
    // caller reads it.
    for (std::string& a : args) argv.push_back(a.data());
    zarvo::user::ProgramArguments parsed;
    std::string message;
    bool result = zarvo::user::ParseProgramArguments(static_cast<int>(argv.size()), argv.data(), parsed, message,
                                                     options);
    if (ok != nullptr) *ok = result;
    if (error != nullptr) *error = message;
    return parsed;
}

TEST(ProgramArguments, HostingOptionsComeOutAndTheRestIsJoined) {
    // A hosting option with no mode beside it yields "/s", while a bare program name yields an
    // empty line. A mode that was typed stays, so "--window-id 42 /c" gives "/c". One or two
    // dashes work alike, but "---root" is no option and stays in the line. The id 0x1a is 16 + 10
    // = 26.
    const std::vector<ArgsCase> cases = {
        {{"trails", "/s"}, "/s", {}},
        {{"trails"}, "", {}},
        {{"trails", "/c", "1234"}, "/c 1234", {}},
        {{"trails", "-root"}, "/s", {.root = true}},
        {{"trails", "--root"}, "/s", {.root = true}},
        {{"trails", "-window"}, "/s", {.ownWindow = true}},
        {{"trails", "-window-id", "0x1a"}, "/s", {.hasWindowId = true, .windowId = 26}},
        {{"trails", "--window-id", "42", "/c"}, "/c", {.hasWindowId = true, .windowId = 42}},
        {{"trails", "/s", "--root"}, "/s", {.root = true}},
        {{"trails", "---root"}, "---root", {}},
        {{"trails", "--layer-background"}, "/s", {.layerBackground = true}},
        {{"trails", "-layer-background", "/s"}, "/s", {.layerBackground = true}},
    };
    for (const ArgsCase& c : cases) {
        zarvo::user::ProgramArguments parsed = Parse(c.args);
        // The row with the program name alone has no args[1], so its label is a fixed text.
        std::string name = c.args.size() > 1 ? c.args[1] : "(none)";
        EXPECT_EQ(parsed.commandLine, c.commandLine) << name;
        EXPECT_EQ(parsed.hosting.root, c.hosting.root) << name;
        EXPECT_EQ(parsed.hosting.ownWindow, c.hosting.ownWindow) << name;
        EXPECT_EQ(parsed.hosting.hasWindowId, c.hosting.hasWindowId) << name;
        EXPECT_EQ(parsed.hosting.windowId, c.hosting.windowId) << name;
        EXPECT_EQ(parsed.hosting.layerBackground, c.hosting.layerBackground) << name;
    }
}

// --help, -h and --version are requests of their own; XScreenSaver's common options are taken
// out with their values and kept to be named in a note; anything else, "/?" included, stays in
// the command line the program compares.
TEST(ProgramArguments, UsageVersionAndXScreenSaverOptionsComeOut) {
    using zarvo::user::ProgramRequest;
    struct Case {
        std::vector<std::string> args;
        ProgramRequest request;
        std::string commandLine;
        std::vector<std::string> ignored;
    };
    // A request does not swallow the rest: "-help /s" still yields "/s". "-H" is not "-h", so it
    // stays in the line and the program runs. An ignored option that takes a value is kept with it
    // as one string, "-ncolors 64", while "-no-mono" stands alone and leaves the next argument to
    // be read by itself.
    const std::vector<Case> cases = {
        {{"trails", "--help"}, ProgramRequest::Usage, "", {}},
        {{"trails", "-h"}, ProgramRequest::Usage, "", {}},
        {{"trails", "-help", "/s"}, ProgramRequest::Usage, "/s", {}},
        {{"trails", "--version", "--help"}, ProgramRequest::Usage, "", {}},
        {{"trails", "--version"}, ProgramRequest::Version, "", {}},
        {{"trails", "/?"}, ProgramRequest::Run, "/?", {}},
        {{"trails", "-H"}, ProgramRequest::Run, "-H", {}},
        {{"trails", "--root", "--fps"}, ProgramRequest::Run, "/s", {}},
        {{"trails", "-ncolors", "64", "-no-mono", "--visual", "default", "/s"},
         ProgramRequest::Run,
         "/s",
         {"-ncolors 64", "-no-mono", "--visual default"}},
    };
    for (const Case& c : cases) {
        bool ok = false;
        zarvo::user::ProgramArguments parsed = Parse(c.args, &ok);
        std::string name = c.args[1];
        EXPECT_TRUE(ok) << name;
        EXPECT_EQ(parsed.request, c.request) << name;
        EXPECT_EQ(parsed.commandLine, c.commandLine) << name;
        EXPECT_EQ(parsed.ignored, c.ignored) << name;
    }
    EXPECT_EQ(Parse({"trails", "--display", ":7", "/s"}).display, ":7");
    // -fps asks for the frame counter; the last of -fps and -no-fps wins.
    EXPECT_TRUE(Parse({"trails", "--root", "--fps"}).hosting.fps);
    EXPECT_FALSE(Parse({"trails", "-fps", "-no-fps"}).hosting.fps);
    // Without either option the counter is off.
    EXPECT_FALSE(Parse({"trails", "/s"}).hosting.fps);
}

TEST(ProgramArguments, AWindowIdNeedsAWindowNumber) {
    // The first five rows fail on the window id: no value, no number, zero, a prefix without
    // digits, and a negative. The last two show that other options with a value fail as well when
    // nothing follows them.
    for (std::vector<std::string> args : {std::vector<std::string>{"trails", "-window-id"},
                                          {"trails", "-window-id", "zz"},
                                          {"trails", "-window-id", "0"},
                                          {"trails", "-window-id", "0x"},
                                          {"trails", "-window-id", "-5"},
                                          {"trails", "--ncolors"},
                                          {"trails", "/s", "--display"}}) {
        // Starts as true so that a false can come only from the parse.
        bool ok = true;
        Parse(args, &ok);
        EXPECT_FALSE(ok) << args.back();
    }
}

// A program of its own options "speed" and "shade" (digits only): they come out with their values
// in every mode, before the command line is formed, and are handed over in order.
std::vector<std::string> taken;
// Names arrive without their dashes, so one spelling here serves both "-speed" and "--speed".
bool KnownOption(const void*, const char* name) { return std::string(name) == "speed" || std::string(name) == "shade"; }
// Gives only the reason in error; the option and its value are put in front of it by the caller.
// An accepted pair is appended to taken as "name=value", which keeps the order of the calls
// visible.
bool TakeOption(const void*, const char* name, const char* value, std::string& error) {
    // An empty value has no character outside the digits, so the search alone would accept it; the
    // second test turns it down.
    if (std::string(value).find_first_not_of("0123456789") != std::string::npos || *value == '\0') {
        error = "not a number";
        return false;
    }
    taken.push_back(std::string(name) + "=" + value);
    return true;
}
void NoUsage(const void*, std::FILE*) {}
// The null first member is the pointer the callbacks get as their first argument, which these ones
// leave unused.
constexpr zarvo::ProgramOptions kOptions = {nullptr, KnownOption, TakeOption, NoUsage};

TEST(ProgramArguments, TheProgramsOwnOptionsComeOutWithTheirValues) {
    struct Case {
        std::vector<std::string> args;
        std::string commandLine;
        std::vector<std::string> taken;
    };
    // An option of the program's own does not bring in "/s" as a hosting option does: "-speed 2
    // -speed 3" leaves the line empty, and "--root -speed 9" gets "/s" from --root. The value may
    // follow as its own argument or after "=", and "07" keeps its zero because values travel as
    // text. Unknown names stay in the line whole, with their values.
    const std::vector<Case> cases = {
        {{"trails", "-speed", "4", "/s"}, "/s", {"speed=4"}},
        {{"trails", "/c", "--speed", "4", "--shade", "0"}, "/c", {"speed=4", "shade=0"}},
        {{"trails", "--root", "-speed", "9"}, "/s", {"speed=9"}},
        {{"trails", "-speed", "2", "-speed", "3"}, "", {"speed=2", "speed=3"}},  // the last wins
        {{"trails", "--speed=5", "/s", "-shade=07"}, "/s", {"speed=5", "shade=07"}},
        {{"trails", "--colour=5", "/s"}, "--colour=5 /s", {}},
        {{"trails", "---speed", "4"}, "---speed 4", {}},
        {{"trails", "-colour", "4"}, "-colour 4", {}},
    };
    for (const Case& c : cases) {
        bool ok = false;
        const zarvo::user::ProgramArguments parsed = Parse(c.args, &ok, &kOptions);
        SCOPED_TRACE(c.args[1]);
        EXPECT_TRUE(ok);
        EXPECT_EQ(parsed.commandLine, c.commandLine);
        // Cleared after the parse and right before the handover, so the list compared below holds
        // just what TakeProgramOptions delivered.
        taken.clear();
        std::string error;
        EXPECT_TRUE(zarvo::user::TakeProgramOptions(parsed, &kOptions, error)) << error;
        EXPECT_EQ(taken, c.taken);
    }
}

// The two errors arise at different stages. A missing value fails the parse itself, while a value
// the program refuses passes the parse and fails only when TakeProgramOptions hands it over.
TEST(ProgramArguments, AnOptionErrorRepeatsTheOptionAsTyped) {
    bool ok = true;
    std::string error;
    Parse({"trails", "/s", "--speed"}, &ok, &kOptions, &error);
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, "--speed needs a value");

    // ok is false from the first half, so the assertion below shows that this parse set it to
    // true.
    const zarvo::user::ProgramArguments parsed = Parse({"trails", "-shade", "1", "--speed", "fast"}, &ok, &kOptions);
    ASSERT_TRUE(ok);
    EXPECT_FALSE(zarvo::user::TakeProgramOptions(parsed, &kOptions, error));
    // Built from the option with its dashes, the value, and the reason that TakeOption wrote.
    EXPECT_EQ(error, "--speed fast: not a number");
}

TEST(ProgramArguments, EachHostingWindowHasItsOwnInstance) {
    // A value inherited from the surroundings of the test run would change the names below.
    unsetenv("XSCREENSAVER_WINDOW");
    EXPECT_EQ(zarvo::user::HostingWindowName(Parse({"trails", "/s"})), "");
    EXPECT_EQ(zarvo::user::HostingWindowName(Parse({"trails", "-root"})), "root");
    // The decimal 26 comes back as "0x1a", so an id has one name whichever way it was typed.
    EXPECT_EQ(zarvo::user::HostingWindowName(Parse({"trails", "-window-id", "26"})), "0x1a");
    setenv("XSCREENSAVER_WINDOW", "0x40", 1);
    // The capital "/S" counts as the saver mode here and takes the window from the environment.
    EXPECT_EQ(zarvo::user::HostingWindowName(Parse({"trails", "/S"})), "0x40");
    // The window in the environment goes before "root", which was the name without the variable.
    EXPECT_EQ(zarvo::user::HostingWindowName(Parse({"trails", "--root"})), "0x40");
    // The "/c" mode takes no window from the environment, so its name stays empty.
    EXPECT_EQ(zarvo::user::HostingWindowName(Parse({"trails", "/c"})), "");
    EXPECT_EQ(zarvo::user::HostingWindowName(Parse({"trails", "-window"})), "0x40");  // "/s" again
    unsetenv("XSCREENSAVER_WINDOW");
    // A lock screen starts one background per output.
    EXPECT_EQ(zarvo::user::HostingWindowName(Parse({"trails", "--layer-background"})), "layer-background-all");
    setenv("SWAYLOCK_PLUGIN_OUTPUT_NAME", "DP-2", 1);
    EXPECT_EQ(zarvo::user::HostingWindowName(Parse({"trails", "--layer-background"})), "layer-background-DP-2");
    unsetenv("SWAYLOCK_PLUGIN_OUTPUT_NAME");
}

// What WinMain received in the last run. The command line is copied into a string, so it can be
// compared after the run has ended and its buffer may be gone.
struct Entry {
    HINSTANCE instance;
    HINSTANCE previous;
    std::string commandLine;
    int16_t show;
};
Entry entry;

// Returns 7, which differs from the 0 of help and version and the 2 of an option error, so a 7
// from Run proves that WinMain's result was passed on.
int16_t RecordingWinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int16_t show) {
    entry = {instance, previous, commandLine, show};
    return 7;
}

class Program : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        // The process id in the name keeps test processes that run at the same time out of each
        // other's lock files.
        runtime = std::filesystem::temp_directory_path() / ("zarvo-user-test-" + std::to_string(getpid()));
        std::filesystem::create_directories(runtime);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        unsetenv("XSCREENSAVER_WINDOW");
    }
    void TearDown() override {
        unsetenv("XDG_RUNTIME_DIR");
        std::filesystem::remove_all(runtime);
        UserTest::TearDown();
    }

    // Runs the entry under the given name, which becomes both the resource name and argv[0], and
    // returns the exit code. The strings behind argv live until the run is over.
    int Run(const char* program, std::vector<std::string> args) {
        zarvo::ProgramResources resources = kProgram;
        resources.programName = program;
        resources.winMain = RecordingWinMain;
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        return zarvo::RunProgram(static_cast<int>(argv.size()), argv.data(), resources);
    }

    std::filesystem::path runtime;
};

TEST_F(Program, ABadHostingWindowInTheEnvironmentIsIgnoredWithOneWarning) {
    struct Case {
        const char* value;
        std::vector<std::string> args;
        bool warned;
    };
    // A warning needs both a value that is no window id and a mode that looks for one: "abc" warns
    // with "/s" but not with "/c" or "--window". The trailing letter spoils "0xdeadbeefz", zero is
    // no window, and an empty value counts as none.
    const Case cases[] = {
        {"abc", {"/s"}, true},     {"0", {"--root"}, true}, {"0xdeadbeefz", {"/s"}, true}, {"0x2a", {"/s"}, false},
        {"42", {"--root"}, false}, {"abc", {"/c"}, false},  {"abc", {"--window"}, false},  {"", {"/s"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " with " + c.args.front());
        setenv("XSCREENSAVER_WINDOW", c.value, 1);
        testing::internal::CaptureStderr();
        Run("warntest", c.args);
        const std::string said = testing::internal::GetCapturedStderr();
        unsetenv("XSCREENSAVER_WINDOW");
        // Several runs share this process, so the platform is reset before the next row starts
        // one.
        zarvo::ResetPlatform();
        // The whole of stderr is compared, so a second warning would fail the row just as a
        // missing one does.
        EXPECT_EQ(said, c.warned ? std::string("warntest: ignoring XSCREENSAVER_WINDOW=") + c.value +
                                       " (not a window id, \"0x...\" or decimal)\n"
                                 : "");
    }
}

TEST_F(Program, WinMainGetsTheInstanceTheJoinedCommandLineAndShowNormal) {
    entry = {};
    EXPECT_EQ(Run("entrytest", {"/c", "", "x"}), 7);
    EXPECT_NE(zarvo::kernel::InstanceResources(entry.instance), nullptr);
    EXPECT_EQ(entry.previous, 0);
    // The empty argument still gets its separators, which leaves two spaces between "/c" and "x".
    EXPECT_EQ(entry.commandLine, "/c  x");
    EXPECT_EQ(entry.show, SW_SHOWNORMAL);
    // The file is looked for after the run, so it has to outlast WinMain's return.
    EXPECT_TRUE(std::filesystem::exists(runtime / zarvo::user::InstanceLockName("entrytest", "")));

    EXPECT_EQ(Run("entrytest", {"--window-id", "0x2b"}), 7);
    EXPECT_EQ(entry.commandLine, "/s");
    // The hosting options belong to the process and are still readable after the run.
    EXPECT_EQ(zarvo::host::Hosting().windowId, 0x2bu);
    EXPECT_EQ(entry.previous, 0);  // a hosted instance has a lock of its own

    EXPECT_EQ(Run("entrytest", {"-window-id"}), 2);
    // Puts the default options back, or a later test in this process would start with this window
    // id.
    zarvo::host::SetHosting({});
}

// An option error opens with the program's name and repeats the option as it was typed.
TEST_F(Program, AnOptionErrorNamesTheProgramAndTheOptionAsTyped) {
    const struct {
        std::vector<std::string> args;
        const char* said;
    } cases[] = {
        {{"--window-id", "zzz"}, "entrytest: --window-id needs a window number (0x... or decimal)"},
        {{"-window-id"}, "entrytest: -window-id needs a window number (0x... or decimal)"},
        {{"--display"}, "entrytest: --display needs the name of a display (such as :0)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(Run("entrytest", c.args), 2);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), std::string(c.said) + " (--help lists the options)\n");
    }
    zarvo::host::SetHosting({});
}

// The usage and the version are printed before anything else happens, and end the program with 0.
TEST_F(Program, HelpAndVersionPrintAndEndWithoutRunning) {
    // Zeroes the record, so a zero instance at the end means that WinMain was not called.
    entry = {};
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(Run("entrytest", {"--help"}), 0);
    const std::string usage = ::testing::internal::GetCapturedStdout();
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with the line.
    EXPECT_EQ(usage.rfind("Usage: entrytest [/s | /c]", 0), 0u) << usage;
    for (const char* mentioned : {"--root", "--window-id", "XSCREENSAVER_WINDOW", "ZARVO_WINDIR", "control.ini"}) {
        EXPECT_NE(usage.find(mentioned), std::string::npos) << mentioned;
    }
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(Run("entrytest", {"--version"}), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout().rfind("entrytest (zarvo) ", 0), 0u);
    EXPECT_EQ(entry.instance, 0);  // WinMain never ran
}

TEST_F(Program, AnotherLiveProcessHoldingTheLockMakesAPreviousInstance) {
    // The child reports on ready once it has tried for the lock; release carries no data, and its
    // closing tells the child to exit.
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        // With its own copy of the write end open, the child would never see the end of the pipe
        // and its read would wait forever.
        close(release[1]);
        // A zero result means no earlier instance was found, so 'y' says that the child is the
        // first holder.
        char held = zarvo::user::TakeInstanceLock("locktest", "") == 0 ? 'y' : 'n';
        (void)!write(ready[1], &held, 1);
        char ignored;
        (void)!read(release[0], &ignored, 1);  // until the parent closes its end
        // Leaves at once, without running the exit handlers or flushing the buffers copied from
        // the test process.
        _exit(0);
    }
    // With this end closed, a child that dies before writing ends the read below instead of
    // leaving it blocked.
    close(ready[1]);
    close(release[0]);
    char held = 0;
    // Waits for the child's byte, so the run below cannot get ahead of the lock.
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');

    entry = {};
    Run("locktest", {"/s"});
    EXPECT_NE(entry.previous, 0);
    // Another program name has another lock, so the child's lock does not matter to it.
    Run("othertest", {"/s"});
    EXPECT_EQ(entry.previous, 0);

    close(release[1]);
    // The child must be gone before the next run, or that run could still find the lock held.
    test_support::WaitStatus(child);
    close(ready[0]);
    // The lock went with the process.
    Run("locktest", {"/s"});
    EXPECT_EQ(entry.previous, 0);
}

}  // namespace
}  // namespace user_test

namespace user_test {
namespace {

// EXPECT_EXIT runs the call in a child process and checks its exit code and its stderr there, so
// the endings leave this process running.
TEST(HostChoice, AnUnknownHostOrNoDisplayEndsWithAClearMessage) {
    setenv("ZARVO_HOST", "curses", 1);
    EXPECT_EXIT(zarvo::host::CreateFromEnvironment(), ::testing::ExitedWithCode(2), "unknown host \"curses\"");
    setenv("ZARVO_HOST", "sdl", 1);  // the tests' build has no display host
    EXPECT_EXIT(zarvo::host::CreateFromEnvironment(), ::testing::ExitedWithCode(1), "set ZARVO_HOST=headless");
    setenv("ZARVO_HOST", "headless", 1);
    setenv("ZARVO_SCRIPT", "100 jump", 1);
    EXPECT_EXIT(zarvo::host::CreateFromEnvironment(), ::testing::ExitedWithCode(2), "ZARVO_SCRIPT");
    // The script must go before the call below, which runs in this process and would end it over
    // the bad script.
    unsetenv("ZARVO_SCRIPT");
    EXPECT_NE(zarvo::host::CreateFromEnvironment(), nullptr);
}

}  // namespace
}  // namespace user_test
