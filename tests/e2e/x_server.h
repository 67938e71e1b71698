// An X server of the test's own (Xvfb at 1280x720 on a free display number), the programs'
// environment on it, input through xdotool and pictures through XGetImage.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

class XServer {
public:
    XServer() = default;
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Starts Xvfb, with extra options (for example {"-extension", "MIT-SHM"}), and connects to
    // it; false with a message in error when it cannot.
    bool Start(std::string& error, const std::vector<std::string>& options = {});
    // Kills the X server at once (SIGKILL), as a crash would, and drops this side's connection
    // without a word to it: display() is then null.
    void KillServer();
    Display* display() const { return display_; }
    Window root() const { return DefaultRootWindow(display_); }

    // The environment of a program under test: this display, private folders for control.ini
    // and the instance locks, the sanitizers' settings, and extra NAME=VALUE entries (which
    // replace those of the same name).
    std::vector<std::string> Environment(const std::vector<std::string>& extra = {}) const;
    // The folder of this server's programs: their control.ini and their instance locks.
    const std::string& Folder() const { return folder_; }
    const std::string& Name() const { return name_; }

    // The window's pixels (0x00RRGGBB) as the server has them now.
    std::vector<uint32_t> Picture(Window window) const;
    std::vector<uint32_t> Screen() const { return Picture(root()); }

    // Sets the desktop's resources (the root window's RESOURCE_MANAGER, as xrdb does), which the
    // programs started afterwards read, for example "Xft.dpi:\t192\n".
    void SetResources(const std::string& resources) const;

    // The viewable top-level window of that title, 0 when there is none (a window that goes
    // while it is looked at counts as none). Under a window manager, the program's own window
    // inside the manager's frame.
    Window ViewableWindowNamed(const std::string& title) const;
    // A window manager runs: the root names a supporting window that names itself.
    bool WindowManagerRuns() const;

    // Input, as a user would give it (xdotool); false when xdotool failed.
    bool Key(const std::string& key) const;
    bool MovePointerBy(int dx, int dy) const;
    bool MovePointerTo(int x, int y) const;

private:
    pid_t server_ = -1;
    Display* display_ = nullptr;
    std::string name_;
    std::string folder_;
};

bool AllBlack(const std::vector<uint32_t>& picture);

}  // namespace e2e
