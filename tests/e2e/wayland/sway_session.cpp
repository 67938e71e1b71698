// sway on its headless backend, as an unprivileged user, and what the tests ask of it.
#include "sway_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "pictures.h"

namespace e2e {

namespace fs = std::filesystem;

namespace {

// An unset variable gives an empty string, while one set to nothing gives "NAME=", so empty()
// tells the caller which it was.
std::string Passed(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(name) + "=" + value : std::string();
}

// The first entry of folder whose name starts with prefix and is a socket; empty when none.
std::string SocketIn(const std::string& folder, const std::string& prefix) {
    // The error_code form ends the loop at once when the folder cannot be opened, where the plain
    // form would throw.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // The prefix alone is not enough: beside its socket "wayland-1" the compositor keeps an
        // ordinary file "wayland-1.lock", which starts the same way.
        if (name.rfind(prefix, 0) == 0 && entry.is_socket(error)) return name;
    }
    return {};
}

const char kConfig[] =
    "xwayland disable\n"
    "output HEADLESS-1 resolution 1024x768 position 0 0\n"
    "focus_follows_mouse no\n";

}  // namespace

// The processes end before their folder goes, since sway's sockets and log are in it. An empty
// folder_ means that there is nothing to remove.
SwaySession::~SwaySession() {
    Stop();
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

// On failure error says why, and whatever was already started or created stays until Stop or the
// destructor clears it up.
bool SwaySession::Start(std::string& error) {
    for (const char* tool : {"sway", "swaymsg", "grim", "jq"}) {
        if (!InPath(tool)) {
            error = std::string(tool) + " is not installed: run scripts/install-deps test";
            return false;
        }
    }
    // Root runs sway, the tools and the programs as nobody, by way of AsUser; any other user runs
    // them as itself.
    switchUser_ = geteuid() == 0;
    if (switchUser_) {
        const passwd* nobody = getpwnam("nobody");
        if (nobody == nullptr || !InPath("setpriv")) {
            error = "running as root, but there is no user nobody or no setpriv to run sway as";
            return false;
        }
        // The ids are copied at once because getpwnam's record is static storage that a later
        // lookup may overwrite.
        uid_ = nobody->pw_uid;
        gid_ = nobody->pw_gid;
    } else {
        uid_ = geteuid();
        gid_ = getegid();
    }
    folder_ = (fs::temp_directory_path() / "zarvo-sway-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place. After a failure folder_ is cleared, so
    // that the destructor does not take the bare pattern for a folder of ours.
    if (mkdtemp(folder_.data()) == nullptr) {
        folder_.clear();
        error = "no temporary folder";
        return false;
    }
    runtime_ = folder_ + "/run";
    settings_ = folder_ + "/settings";
    fs::create_directory(runtime_);
    fs::create_directory(settings_);
    std::ofstream(folder_ + "/config") << kConfig;
    for (const std::string& path : {folder_, runtime_, settings_, folder_ + "/config"}) {
        if (chown(path.c_str(), uid_, gid_) != 0) {
            error = "cannot give " + path + " to the user that runs sway";
            return false;
        }
    }
    // mkdtemp makes the folder 0700; 0755 lets other users in too. The runtime folder stays its
    // owner's alone, as XDG_RUNTIME_DIR has to be.
    chmod(folder_.c_str(), 0755);
    chmod(runtime_.c_str(), 0700);
    suppressions_ = Install(ZARVO_E2E_LSAN_SUPPRESSIONS);
    const int log = open((folder_ + "/sway.log").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    // The headless backend needs no screen, the pixman renderer no graphics card, and wlroots is
    // told to accept that there are no input devices.
    sway_ = Spawn(AsUser({"sway", "-c", folder_ + "/config"}),
                  {.environment = {Passed("PATH"), "HOME=" + folder_, "XDG_RUNTIME_DIR=" + runtime_,
                                   "WLR_BACKENDS=headless", "WLR_LIBINPUT_NO_DEVICES=1", "WLR_RENDERER=pixman"},
                   .outputTo = log,
                   .errorTo = log});
    close(log);
    // The wait also ends when sway has exited, so that a failed start is reported at once and not
    // after ten seconds. That is why the socket names are checked again below.
    const bool answered = Eventually(std::chrono::milliseconds(10000), [&] {
        if (WaitFor(sway_, std::chrono::milliseconds(0))) return true;
        waylandDisplay_ = SocketIn(runtime_, "wayland-");
        swaySocket_ = SocketIn(runtime_, "sway-ipc.");
        // The order matters: swaymsg finds sway through SWAYSOCK, which Environment builds from
        // swaySocket_, so it runs only once both names are known.
        return !waylandDisplay_.empty() && !swaySocket_.empty() && RunTool({"swaymsg", "-t", "get_version"}) == 0;
    });
    if (!answered || waylandDisplay_.empty() || swaySocket_.empty()) {
        std::stringstream log;
        log << std::ifstream(folder_ + "/sway.log").rdbuf();
        error = "sway did not start on its headless backend: " + log.str();
        return false;
    }
    return StartInput(error);
}

// Runs once sway answers, since the helper gets waylandDisplay_ in its environment. Commands go to
// its standard input and answers come from its standard output, a line each.
bool SwaySession::StartInput(std::string& error) {
    const std::string helper = Install(ZARVO_E2E_WL_INPUT);
    int in[2];
    int out[2];
    // Close-on-exec keeps the pipes' original descriptors out of the helper, while the copies dup2
    // makes as 0 and 1 stay open. Were the helper to inherit in[1], closing toInput_ in Stop would
    // not end its input.
    if (helper.empty() || pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
        error = "cannot start the input helper";
        return false;
    }
    std::vector<std::string> argv = AsUser({helper});
    std::vector<std::string> environment = Environment({});
    input_ = fork();
    if (input_ == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        std::vector<char*> args;
        for (std::string& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        std::vector<char*> env;
        for (std::string& e : environment) env.push_back(e.data());
        env.push_back(nullptr);
        execvpe(args[0], args.data(), env.data());
        // Reached only when execvpe failed. _exit skips the exit handlers and stream buffers that
        // the child copied from the test.
        _exit(127);
    }
    // With the parent's copy of out[1] closed, a helper that dies gives end of file on fromInput_,
    // and Tell fails at once instead of waiting out its bound.
    close(in[0]);
    close(out[1]);
    toInput_ = in[1];
    fromInput_ = out[0];
    if (!Tell("")) {
        error = "the input helper's virtual keyboard and pointer did not join sway's seat";
        return false;
    }
    return true;
}

bool SwaySession::Tell(const std::string& command) const {
    if (toInput_ < 0) return false;
    // An empty command only waits for the first answer, "ready".
    if (!command.empty()) {
        const std::string line = command + "\n";
        if (write(toInput_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return false;
    }
    std::string answer;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(10000);
    while (std::chrono::steady_clock::now() < end) {
        // Short polls let the loop look at its deadline; a poll cut short by a signal is simply
        // tried again.
        pollfd ready = {fromInput_, POLLIN, 0};
        if (poll(&ready, 1, 50) <= 0) continue;
        char c;
        // One byte at a time, so nothing after the newline is taken: no buffer is kept between
        // calls that could hold it.
        if (read(fromInput_, &c, 1) != 1) return false;
        if (c == '\n') return answer == "ok" || (command.empty() && answer == "ready");
        answer += c;
    }
    return false;
}

// Closing the pipes comes first, as the end of its input is the only notice the helper gets before
// Kill. The members go back to -1, so a second call, such as the destructor's, does nothing.
void SwaySession::Stop() {
    if (toInput_ >= 0) close(toInput_);
    if (fromInput_ >= 0) close(fromInput_);
    toInput_ = fromInput_ = -1;
    if (input_ > 0 && !WaitFor(input_, std::chrono::milliseconds(2000))) Kill(input_);
    input_ = -1;
    if (sway_ <= 0) return;
    kill(sway_, SIGTERM);
    if (!WaitFor(sway_, std::chrono::milliseconds(3000))) Kill(sway_);
    sway_ = -1;
}

// Copies a file into the session's folder, where the user that runs sway can read and execute it
// even if the build folder is closed to that user. Empty when the copy fails.
std::string SwaySession::Install(const std::string& program) {
    const std::string copy = folder_ + "/" + fs::path(program).filename().string();
    std::error_code error;
    fs::copy_file(program, copy, fs::copy_options::overwrite_existing, error);
    if (error) return {};
    chmod(copy.c_str(), 0755);
    return copy;
}

// setpriv replaces itself with the program, so the pid from Spawn is the program's own. The "--"
// keeps options such as sway's "-c" from being read as setpriv's.
std::vector<std::string> SwaySession::AsUser(const std::vector<std::string>& argv) const {
    if (!switchUser_) return argv;
    std::vector<std::string> all = {"setpriv", "--reuid=" + std::to_string(uid_), "--regid=" + std::to_string(gid_),
                                    "--clear-groups", "--"};
    all.insert(all.end(), argv.begin(), argv.end());
    return all;
}

std::vector<std::string> SwaySession::Environment(const std::vector<std::string>& extra) const {
    std::vector<std::string> environment = {Passed("PATH"),
                                            "HOME=" + folder_,
                                            "XDG_RUNTIME_DIR=" + runtime_,
                                            "WAYLAND_DISPLAY=" + waylandDisplay_,
                                            "SWAYSOCK=" + runtime_ + "/" + swaySocket_,
                                            "ZARVO_WINDIR=" + settings_,
                                            "SDL_VIDEODRIVER=wayland"};
    // The test's own settings pass on, unless extra sets them.
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
        const std::string prefix = std::string(name) + "=";
        // With "ASAN_OPTIONS=detect_leaks=0" in extra, the test's own ASAN_OPTIONS is left out, so
        // the list does not hold the name twice.
        const bool replaced = std::any_of(extra.begin(), extra.end(),
                                          [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
        std::string entry = Passed(name);
        if (!entry.empty() && !replaced) environment.push_back(entry);
    }
    // Sanitized programs: leaks inside the system's libraries are not ours to report.
    const char* leaks = std::getenv("LSAN_OPTIONS");
    // A test run with "LSAN_OPTIONS=verbosity=1" passes on
    // "verbosity=1:suppressions=...:print_suppressions=0", keeping its own options in front.
    environment.push_back(std::string("LSAN_OPTIONS=") + (leaks != nullptr ? std::string(leaks) + ":" : "") +
                          "suppressions=" + suppressions_ + ":print_suppressions=0");
    environment.insert(environment.end(), extra.begin(), extra.end());
    return environment;
}

pid_t SwaySession::Run(const std::vector<std::string>& argv, const std::vector<std::string>& extra) const {
    return Spawn(AsUser(argv), {.environment = Environment(extra)});
}

int SwaySession::RunTool(const std::vector<std::string>& argv, std::string* output) const {
    // A file, unlike a pipe, cannot fill up and block the tool while the test waits for it. Each
    // call truncates the same file, so calls must not overlap.
    const std::string file = folder_ + "/tool-output";
    int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    pid_t pid = Spawn(AsUser(argv), {.environment = Environment({}), .outputTo = fd});
    close(fd);
    if (pid < 0) return -1;
    const std::optional<int> status = WaitFor(pid, std::chrono::milliseconds(10000));
    if (!status) Kill(pid);
    if (output != nullptr) {
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        *output = text.str();
    }
    return test_support::ExitCode(status);
}

std::vector<SwayView> SwaySession::Views() const {
    std::string text;
    // jq walks the tree to any depth and prints a line for each node that has a pid. The name
    // comes last because it may hold spaces.
    const std::string query =
        "swaymsg -r -t get_tree | jq -r '.. | objects | select(.pid? != null) | \"\\(.pid) \\(.type) "
        "\\(.fullscreen_mode) "
        "\\(.rect.x) \\(.rect.y) \\(.rect.width) \\(.rect.height) \\(.window_rect.x) \\(.window_rect.y) "
        "\\(.window_rect.width) \\(.window_rect.height) \\(.name)\"'";
    if (RunTool({"sh", "-c", query}, &text) != 0) return {};
    std::vector<SwayView> views;
    std::stringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::stringstream fields(line);
        SwayView v;
        int fullscreen = 0;
        // The line "412 con 1 0 0 1024 768 0 0 1024 768 Cyclic Setup" gives pid 412, a fullscreen
        // view of 1024x768 at (0, 0) and the rest as its name.
        fields >> v.pid >> v.type >> fullscreen >> v.x >> v.y >> v.width >> v.height >> v.contentX >> v.contentY >>
            v.contentWidth >> v.contentHeight;
        v.fullscreen = fullscreen != 0;
        std::getline(fields >> std::ws, v.name);
        // An empty name leaves the stream failed although the other fields were read; the type
        // then shows that the line was a view.
        if (fields || !v.type.empty()) views.push_back(v);
    }
    return views;
}

std::vector<SwayOutput> SwaySession::Outputs() const {
    std::string text;
    const std::string query =
        "swaymsg -r -t get_outputs | jq -r '.[] | \"\\(.name) \\(.rect.x) \\(.rect.y) \\(.rect.width) "
        "\\(.rect.height)\"'";
    if (RunTool({"sh", "-c", query}, &text) != 0) return {};
    std::vector<SwayOutput> outputs;
    std::stringstream lines(text);
    for (SwayOutput o; lines >> o.name >> o.x >> o.y >> o.width >> o.height;) outputs.push_back(o);
    return outputs;
}

std::string SwaySession::AddOutput(int width, int height) {
    const std::vector<SwayOutput> before = Outputs();
    int right = 0;
    // The new output goes to the right of all others: beside the configured one alone, 1024 wide,
    // it is placed at (1024, 0).
    for (const SwayOutput& o : before) right = std::max(right, o.x + o.width);
    if (RunTool({"swaymsg", "create_output"}) != 0) return {};
    std::string name;
    // The new output's name is found by comparison: it is the one missing from the list taken
    // before create_output.
    Eventually(std::chrono::milliseconds(5000), [&] {
        for (const SwayOutput& o : Outputs()) {
            bool known = false;
            for (const SwayOutput& b : before) known = known || b.name == o.name;
            if (!known) name = o.name;
        }
        return !name.empty();
    });
    if (name.empty()) return {};
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (RunTool({"swaymsg", "output", name, "resolution", size, "position", std::to_string(right), "0"}) != 0)
        return {};
    return name;
}

std::vector<uint32_t> SwaySession::Shot(const std::string& output, const std::string& keep) const {
    // The counter gives each picture its own name. grim writes it as sway's user, which owns
    // folder_; the copy to keep is made by the test itself.
    const std::string file = folder_ + "/shot-" + std::to_string(shots_++) + ".png";
    if (RunTool({"grim", "-o", output, file}) != 0) return {};
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
    if (!test_pictures::ReadPng(file, width, height, pixels)) return {};
    std::error_code ignored;
    if (!keep.empty()) fs::copy_file(file, keep, fs::copy_options::overwrite_existing, ignored);
    fs::remove(file, ignored);
    return pixels;
}

bool SwaySession::Keys(const std::vector<std::string>& names) const {
    std::string command = "key";
    for (const std::string& name : names) command += " " + name;
    return Tell(command);
}

bool SwaySession::MovePointerBy(int dx, int dy) const {
    return Tell("move " + std::to_string(dx) + " " + std::to_string(dy));
}

bool SwaySession::ClickAt(int x, int y) const {
    int width = 0;
    int height = 0;
    // The click carries the extent of the whole layout. Outputs of 1024x768 at (0, 0) and 800x600
    // at (1024, 0) make it 1824x768, so ClickAt(1100, 50) sends "click 1100 50 1824 768".
    for (const SwayOutput& o : Outputs()) {
        width = std::max(width, o.x + o.width);
        height = std::max(height, o.y + o.height);
    }
    return Tell("click " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " +
                std::to_string(height));
}

}  // namespace e2e
