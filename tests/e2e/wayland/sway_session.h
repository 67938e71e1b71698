// A Wayland compositor of the test's own: sway on its headless backend (pixman, no input
// devices, no XWayland) at 1024x768, run as an unprivileged user when the tests run as root
// (sway refuses root), in a fresh folder of that user's that holds its 0700 runtime folder,
// the programs' settings and copies of the programs under test, so that it can read them
// wherever the build is. The programs under test run as that user too, on its socket.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "processes.h"

namespace e2e {

// A window of a program as sway's tree has it.
struct SwayView {
    pid_t pid = 0;
    std::string type;  // "con" (tiled) or "floating_con"
    bool fullscreen = false;
    int x = 0, y = 0, width = 0, height = 0;                              // where it is in the layout, with its border
    int contentX = 0, contentY = 0, contentWidth = 0, contentHeight = 0;  // its surface, within that
    std::string name;
};

struct SwayOutput {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
};

class SwaySession {
public:
    SwaySession() = default;
    ~SwaySession();
    SwaySession(const SwaySession&) = delete;
    SwaySession& operator=(const SwaySession&) = delete;

    // Starts sway and waits until it answers; false with a message in error when it cannot.
    bool Start(std::string& error);
    // Ends sway (SIGTERM, then SIGKILL); its clients lose their connection.
    void Stop();

    // Copies a program into the session's folder; the copy's path, empty when it cannot.
    std::string Install(const std::string& program);
    // argv as the session's user, in its environment with extra NAME=VALUE entries.
    pid_t Run(const std::vector<std::string>& argv, const std::vector<std::string>& extra = {}) const;
    // Runs argv to its end as the session's user; its exit status and standard output.
    int RunTool(const std::vector<std::string>& argv, std::string* output = nullptr) const;

    std::vector<SwayView> Views() const;
    std::vector<SwayOutput> Outputs() const;
    // Adds a headless output of that size to the right of the others; its name, empty on failure.
    std::string AddOutput(int width, int height);
    // The output's picture now (grim), 0x00RRGGBB; empty when it cannot be had.
    std::vector<uint32_t> Shot(const std::string& output, const std::string& keep = {}) const;
    // Input through the virtual keyboard and pointer of zarvo_e2e_wl_input, which join the seat
    // as the session starts.
    bool Keys(const std::vector<std::string>& names) const;
    bool MovePointerBy(int dx, int dy) const;
    bool ClickAt(int x, int y) const;

    // The folder where the programs' control.ini goes.
    const std::string& SettingsFolder() const { return settings_; }

private:
    std::vector<std::string> Environment(const std::vector<std::string>& extra) const;
    std::vector<std::string> AsUser(const std::vector<std::string>& argv) const;
    // Starts the input helper and waits for its devices; false with a message in error.
    bool StartInput(std::string& error);
    // Hands the input helper one command and waits for its answer; true on "ok".
    bool Tell(const std::string& command) const;

    pid_t sway_ = -1;
    std::string folder_;
    std::string runtime_;
    std::string settings_;
    std::string waylandDisplay_;
    std::string swaySocket_;
    std::string suppressions_;  // the copy of the leak suppressions, readable by the user
    pid_t input_ = -1;          // zarvo_e2e_wl_input
    int toInput_ = -1;          // its standard input
    int fromInput_ = -1;        // its standard output
    uid_t uid_ = 0;
    gid_t gid_ = 0;
    bool switchUser_ = false;
    mutable int shots_ = 0;
};

// Polls condition every 20 ms until it holds, at most bound.
template <typename Condition>
bool Eventually(std::chrono::milliseconds bound, Condition condition) {
    auto end = std::chrono::steady_clock::now() + bound;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace e2e
