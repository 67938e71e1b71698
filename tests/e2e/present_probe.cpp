// A saver on a display host with a virtual clock, so that two runs show the same picture and
// the presenters can be compared on it. Built once per saver.
//
//     PROBE MILLISECONDS [WIDTHxHEIGHT] -- SAVER ARGUMENTS...
//
// The clock starts at tick 1000 and runs as fast as the saver computes until MILLISECONDS later;
// with a size, the saver's window (or the one it is hosted in) is resized to it halfway. Then the clock stands still, every
// frame has been shown, and the probe prints "still" on standard output. It ends as the saver
// does (SIGTERM).
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/layer.h"
#include "host/desktop_windows.h"
#include "host/host.h"
#include "resources.h"
#include "zarvo/platform.h"

namespace {

using namespace zarvo::host;

// Resizes the program's one top-level window on the X server, and waits until the server has
// done so, so that the display host hears of it before the clock moves on.
void ResizeOurWindow(int width, int height) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return;
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, root, &root, &parent, &children, &count) != 0) {
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, children[i], &attributes) == 0 || attributes.map_state != IsViewable)
                continue;
            XResizeWindow(display, children[i], static_cast<unsigned>(width), static_cast<unsigned>(height));
            XSync(display, False);
        }
        XFree(children);
    }
    XCloseDisplay(display);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

class VirtualClock : public Host {
public:
    VirtualClock(std::unique_ptr<Host> display, uint32_t runMs, int width, int height)
        : display_(std::move(display)), end_(kStart + runMs), resizeAt_(kStart + runMs / 2), width_(width),
          height_(height) {}

    uint32_t Now() override { return now_; }
    void Wait(bool hasDeadline, uint32_t deadline) override {
        if (now_ < end_) {
            display_->Wait(true, display_->Now());  // a quit signal still ends the run
            now_ = hasDeadline ? std::clamp(deadline, now_, end_) : end_;
            if (width_ > 0 && now_ >= resizeAt_) {
                ResizeOurWindow(width_, height_);
                width_ = 0;
            }
            return;
        }
        if (!still_) {
            std::printf("still\n");
            std::fflush(stdout);
            still_ = true;
        }
        display_->Wait(true, display_->Now() + 20);
    }
    // Every frame is shown, whatever the real time.
    bool FrameDue() override { return true; }

    bool PollEvent(Event& event) override { return display_->PollEvent(event); }
    Size ScreenSize() override { return display_->ScreenSize(); }
    DeviceKind Device() override { return display_->Device(); }
    SurfaceLayout Layout() override { return display_->Layout(); }
    bool CreateFramebuffer(SurfaceId id, Size size, Framebuffer& buffer) override {
        return display_->CreateFramebuffer(id, size, buffer);
    }
    void UpdateFramebuffer(SurfaceId id, const FramebufferUpdate& update) override {
        display_->UpdateFramebuffer(id, update);
    }
    bool FramebufferValid(SurfaceId id) override { return display_->FramebufferValid(id); }
    void DestroyFramebuffer(SurfaceId id) override { display_->DestroyFramebuffer(id); }
    Point CursorPos() override { return display_->CursorPos(); }
    void SetCursorPos(Point point) override { display_->SetCursorPos(point); }
    void ShowCursor(bool visible) override { display_->ShowCursor(visible); }
    zarvo::host::DesktopWindows* Desktop() override { return display_->Desktop(); }

private:
    static constexpr uint32_t kStart = 1000;
    std::unique_ptr<Host> display_;
    uint32_t now_ = kStart;
    uint32_t end_;
    uint32_t resizeAt_;
    int width_;
    int height_;
    bool still_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s MILLISECONDS [WIDTHxHEIGHT] -- SAVER ARGUMENTS...\n", argv[0]);
        return 2;
    }
    const auto runMs = static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10));
    int width = 0, height = 0;
    int first = 2;
    if (std::string(argv[first]) != "--") {
        std::sscanf(argv[first], "%dx%d", &width, &height);
        ++first;
    }
    if (first >= argc || std::string(argv[first]) != "--") return 2;
    // The saver's own arguments, behind its name; the hosting options are taken first, as the
    // display host reads them when it starts.
    std::vector<char*> saver = {argv[0]};
    for (int i = first + 1; i < argc; ++i) saver.push_back(argv[i]);
    saver.push_back(nullptr);
    HostingOptions hosting;
    for (size_t i = 1; saver[i] != nullptr; ++i) {
        const std::string argument = saver[i];
        hosting.ownWindow = hosting.ownWindow || argument == "--window";
        hosting.runSwitch = hosting.runSwitch || argument == "/s" || argument == "--window";
        if (argument == "--window-id" && saver[i + 1] != nullptr) {
            hosting.hasWindowId = ParseWindowNumber(saver[i + 1], hosting.windowId);
            hosting.runSwitch = true;
        }
    }
    SetHosting(hosting);
    // The display host the environment names (the X11 host or the SDL one), as the saver takes it.
    std::unique_ptr<Host> display = CreateFromEnvironment();
    Install(std::make_unique<VirtualClock>(std::move(display), runMs, width, height));
    zarvo::gdi::SyncScreen();
    return zarvo::RunProgram(static_cast<int>(saver.size()) - 1, saver.data(), ZARVO_PROBE_PROGRAM);
}
