// Xvfb started with -displayfd, so that it picks a free display number itself and tells it.
#include "x_server.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "processes.h"

namespace e2e {

namespace {

// Reads the display number Xvfb writes when it is ready, waiting at most bound.
std::string ReadDisplayNumber(int fd, std::chrono::milliseconds bound) {
    // Bytes are taken one at a time up to the line end, so '1', '2', '\n' gives "12". Digits that
    // no line end follows are dropped: a closed pipe or the passing of the bound gives an empty
    // string, which Start treats as a failed start.
    std::string number;
    auto end = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < end) {
        // select overwrites the set, and on Linux the timeout too, so both are made afresh in each
        // round. The 50 ms slices bring the loop back to check its deadline while the server is
        // silent.
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fd, &set);
        timeval wait = {0, 50000};
        if (select(fd + 1, &set, nullptr, nullptr, &wait) <= 0) continue;
        char c;
        if (read(fd, &c, 1) != 1) break;
        if (c == '\n') return number;
        number += c;
    }
    return {};
}

// A ready NAME=value entry, or an empty string when the variable is unset; one set to nothing
// still gives "NAME=".
std::string Passed(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(name) + "=" + value : std::string();
}

}  // namespace

// The connection is closed while the server still lives, since Xlib ends the process on a broken
// one. SIGTERM gets two seconds to work before Kill. After KillServer both steps are skipped and
// only the folder is left to remove.
XServer::~XServer() {
    if (display_ != nullptr) XCloseDisplay(display_);
    if (server_ > 0) {
        kill(server_, SIGTERM);
        if (!WaitFor(server_, std::chrono::milliseconds(2000))) Kill(server_);
    }
    // With an error code remove_all reports failure instead of throwing, which in a destructor
    // would end the process.
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

void XServer::KillServer() {
    if (server_ > 0) {
        kill(server_, SIGKILL);
        WaitFor(server_, std::chrono::milliseconds(2000));
        // Keeps the destructor from signalling a process number that the system may have given to
        // another process by then.
        server_ = -1;
    }
    // Any Xlib call on the dead connection, closing it too, would end this process: it is kept,
    // unclosed, where the leak checker sees it still held.
    static auto* const abandoned = new std::vector<Display*>;
    if (display_ != nullptr) abandoned->push_back(display_);
    display_ = nullptr;
}

bool XServer::Start(std::string& error, const std::vector<std::string>& options) {
    if (!InPath("Xvfb")) {
        error = "Xvfb is not installed, so the programs cannot be tested on an X server: run scripts/install-deps test";
        return false;
    }
    if (!InPath("xdotool")) {
        error = "xdotool is not installed, so no input can be given: run scripts/install-deps test";
        return false;
    }
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        error = "no pipe for Xvfb";
        return false;
    }
    std::vector<std::string> argv = {"Xvfb",        "-displayfd", "3",   "-screen", "0",
                                     "1280x720x24", "-nolisten",  "tcp", "-noreset"};
    argv.insert(argv.end(), options.begin(), options.end());
    server_ = Spawn(argv, {.environment = {Passed("PATH")}, .displayFd = pipeFds[1]});
    // Only the server's side may hold the write end now: if Xvfb exits early, the read sees the
    // end of the pipe at once instead of waiting the full ten seconds.
    close(pipeFds[1]);
    std::string number = ReadDisplayNumber(pipeFds[0], std::chrono::milliseconds(10000));
    close(pipeFds[0]);
    // From here on a failure returns with the server still running; server_ is set, so the
    // destructor stops it.
    if (number.empty()) {
        error = "Xvfb did not start";
        return false;
    }
    name_ = ":" + number;
    display_ = XOpenDisplay(name_.c_str());
    if (display_ == nullptr) {
        error = "cannot connect to Xvfb at " + name_;
        return false;
    }
    folder_ = (std::filesystem::temp_directory_path() / "zarvo-e2e-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so folder_ then holds the real name.
    if (mkdtemp(folder_.data()) == nullptr) {
        // Nothing was created, so the destructor must find no folder to remove.
        folder_.clear();
        error = "no temporary folder";
        return false;
    }
    return true;
}

std::vector<std::string> XServer::Environment(const std::vector<std::string>& extra) const {
    std::vector<std::string> environment = {"DISPLAY=" + name_, "ZARVO_WINDIR=" + folder_, "XDG_RUNTIME_DIR=" + folder_,
                                            "HOME=" + folder_};
    for (const char* name : {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
        std::string entry = Passed(name);
        if (!entry.empty()) environment.push_back(entry);
    }
    // Sanitized programs: leaks inside the system's libraries are not ours to report.
    const char* leaks = std::getenv("LSAN_OPTIONS");
    // The caller's own options come first, joined by a colon: "a=1" becomes
    // "LSAN_OPTIONS=a=1:suppressions=...", so they are extended, not replaced.
    environment.push_back(std::string("LSAN_OPTIONS=") + (leaks != nullptr ? std::string(leaks) + ":" : "") +
                          "suppressions=" ZARVO_E2E_LSAN_SUPPRESSIONS ":print_suppressions=0");
    // Mesa's software renderer leaks a little at exit inside a driver it has unloaded by then,
    // where no suppression can name it: sanitized programs that end by themselves keep to Xlib,
    // which never loads GL (the run modes on the X11 host), unless a test chooses the presenter.
    const bool chosen = std::any_of(extra.begin(), extra.end(),
                                    [](const std::string& entry) { return entry.rfind("ZARVO_PRESENT=", 0) == 0; });
    if (ZARVO_E2E_SANITIZED && !chosen) environment.push_back("ZARVO_PRESENT=xlib");
    for (const std::string& entry : extra) {
        // The name keeps its '=', so that "PATH=/x" replaces "PATH=..." but not an entry such as
        // "PATH_INFO=...". Of two extra entries with one name the later wins.
        const std::string name = entry.substr(0, entry.find('=') + 1);
        std::erase_if(environment, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
        environment.push_back(entry);
    }
    return environment;
}

std::vector<uint32_t> XServer::Picture(Window window) const {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, window, &attributes) == 0) return {};
    XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return {};
    std::vector<uint32_t> pixels;
    pixels.reserve(static_cast<size_t>(attributes.width) * static_cast<size_t>(attributes.height));
    // Row by row from the top, so pixel (x, y) is at index y * width + x: (10, 2) in a picture
    // 1280 wide is at 2570. The mask keeps the low 24 bits, whatever the server puts above them.
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x)
            pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu);
    }
    XDestroyImage(image);
    return pixels;
}

void XServer::SetResources(const std::string& resources) const {
    XChangeProperty(display_, root(), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources.c_str()), static_cast<int>(resources.size()));
    // Waits until the server has handled the change, so that a program started next already finds
    // it.
    XSync(display_, False);
}

bool XServer::Key(const std::string& key) const { return RunTool({"xdotool", "key", key}, Environment()) == 0; }

bool XServer::MovePointerBy(int dx, int dy) const {
    // The "--" ends the options; without it a negative distance such as -5 would be taken for one.
    return RunTool({"xdotool", "mousemove_relative", "--", std::to_string(dx), std::to_string(dy)}, Environment()) == 0;
}

bool XServer::MovePointerTo(int x, int y) const {
    return RunTool({"xdotool", "mousemove", std::to_string(x), std::to_string(y)}, Environment()) == 0;
}

namespace {

// Xlib's default handler ends the process on an error such as BadWindow, which a window destroyed
// during a search causes.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

namespace {

// The viewable window of that title among window's children, looking one level further into
// the children that have no title (a window manager's frames).
Window NamedAmongChildren(Display* display, Window window, const std::string& title, int depth) {
    Window parent, unused;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, window, &unused, &parent, &children, &count) == 0) return 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        XWindowAttributes a;
        char* name = nullptr;
        if (XGetWindowAttributes(display, children[i], &a) == 0 || a.map_state != IsViewable) continue;
        if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
            if (title == name) found = children[i];
            XFree(name);
        } else if (depth > 0) {
            found = NamedAmongChildren(display, children[i], title, depth - 1);
        }
    }
    XFree(children);
    return found;
}

Window WindowProperty(Display* display, Window window, const char* property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window value = 0;
    if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 1, False, XA_WINDOW, &type,
                           &format, &count, &after, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1) {
        // Xlib returns 32-bit items as C longs, even where a long has 64 bits, so the item is read
        // as a Window, not as a uint32_t.
        value = *reinterpret_cast<Window*>(data);
    }
    if (data != nullptr) XFree(data);
    return value;
}

}  // namespace

Window XServer::ViewableWindowNamed(const std::string& title) const {
    // The error handler serves the whole process: this first sync delivers errors of earlier
    // requests to the previous handler, and the one after the search collects its own while they
    // are still ignored.
    XSync(display_, False);
    XErrorHandler previous = XSetErrorHandler(IgnoreXError);
    const Window found = NamedAmongChildren(display_, root(), title, 2);
    XSync(display_, False);
    XSetErrorHandler(previous);
    return found;
}

bool XServer::WindowManagerRuns() const {
    XErrorHandler previous = XSetErrorHandler(IgnoreXError);
    const Window named = WindowProperty(display_, root(), "_NET_SUPPORTING_WM_CHECK");
    // A property left on the root by a manager that has gone names a dead window; the second
    // lookup then gives 0, which differs from named.
    const bool runs = named != 0 && WindowProperty(display_, named, "_NET_SUPPORTING_WM_CHECK") == named;
    XSync(display_, False);
    XSetErrorHandler(previous);
    return runs;
}

bool AllBlack(const std::vector<uint32_t>& picture) {
    // An empty picture counts as black too, and Picture returns one when it fails.
    return std::all_of(picture.begin(), picture.end(), [](uint32_t p) { return p == 0; });
}

}  // namespace e2e
