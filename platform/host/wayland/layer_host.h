// The layer-shell host: the saver as the background of every output (or of the one that
// $SWAYLOCK_PLUGIN_OUTPUT_NAME names), for lock screens that run a program behind them and for
// wallpapers. It speaks to the compositor on the connection that $WAYLAND_SOCKET passes (else
// $WAYLAND_DISPLAY's), takes no input and asks no password, as a hosted saver, and ends on SIGTERM
// or SIGINT (dying of the signal) or when the connection or every surface closes.
//
// The layer draws one screen, of the largest output's size; each output shows it scaled to its
// own (output_surface.h). The presenter converts into a 32-bit buffer of ours, and each output
// copies only the rectangles that changed, once per frame callback.
//
//     auto host = std::make_unique<LayerHost>(DeviceKind::Palette8);
//     if (!host->Start()) ...;  // connected, every surface configured
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/wayland/output_surface.h"

struct zwlr_layer_shell_v1;

namespace zarvo::host::wayland {

class LayerHost : public Host {
public:
    explicit LayerHost(DeviceKind device) : device_(device) {}
    ~LayerHost() override;
    LayerHost(const LayerHost&) = delete;
    LayerHost& operator=(const LayerHost&) = delete;

    // Connects, makes the outputs' surfaces and waits for their sizes; false, with a message on
    // standard error, when the compositor, its layer shell or an output cannot be had.
    bool Start();

    uint32_t Now() override;
    void Wait(bool hasDeadline, uint32_t deadline) override;
    bool PollEvent(Event& event) override;
    Size ScreenSize() override { return screen_; }
    DeviceKind Device() override { return device_; }
    bool FrameDue() override;

    bool CreateFramebuffer(SurfaceId id, Size size, Framebuffer& buffer) override;
    void UpdateFramebuffer(SurfaceId id, const FramebufferUpdate& update) override;
    void DestroyFramebuffer(SurfaceId id) override;

    // A background takes no input: the pointer is nowhere of ours.
    Point CursorPos() override { return {0, 0}; }
    void SetCursorPos(Point) override {}
    void ShowCursor(bool) override {}

    // The registry's announcements, from its listener.
    void HandleGlobal(wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
    void HandleGlobalRemove(uint32_t name);

private:
    // Reads and dispatches what the compositor sent, waiting up to timeoutMs (-1: no limit) for
    // it; false once the connection is gone.
    bool Dispatch(int32_t timeoutMs);
    // The outputs this run shows: all, or the one named.
    bool Wanted(const OutputSurface& output) const;
    // Shows every surface that is due and may be shown now.
    void PresentDue();
    // The connection or every surface is gone: the program is to end.
    bool Ended();

    DeviceKind device_;
    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_compositor* compositor_ = nullptr;
    wl_shm* shm_ = nullptr;
    zwlr_layer_shell_v1* layerShell_ = nullptr;
    std::vector<std::unique_ptr<OutputSurface>> outputs_;
    std::string wantedName_;  // $SWAYLOCK_PLUGIN_OUTPUT_NAME, empty for every output
    bool started_ = false;    // outputs announced from now on get a surface at once
    bool disconnected_ = false;
    int signalFd_ = -1;
    int quitSignal_ = 0;
    bool quitDelivered_ = false;
    Size screen_ = {640, 480};
    std::vector<uint32_t> pixels_;  // the screen's framebuffer
};

}  // namespace zarvo::host::wayland
