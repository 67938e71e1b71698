// One output's background: a layer surface covering the whole output, showing the layer's
// screen scaled to the output's size (nearest neighbour), in shared-memory buffers that are
// written only where the picture changed since each was last shown, and committed no more often
// than the compositor's frame callbacks ask for.
//
//     OutputSurface out(output, registryName);
//     out.Open(compositor, layerShell);          // the initial commit; configure comes back
//     out.NoteChanged(rects);                    // after the presenter wrote the screen
//     out.Present(shm, screenPixels, screen);    // when configured, not waiting for a frame
#pragma once

#include <wayland-client.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/wayland/shm_buffer.h"

struct zwlr_layer_shell_v1;
struct zwlr_layer_surface_v1;

namespace zarvo::host::wayland {

class OutputSurface {
public:
    OutputSurface(wl_output* output, uint32_t registryName) : output_(output), registryName_(registryName) {}
    ~OutputSurface();
    OutputSurface(const OutputSurface&) = delete;
    OutputSurface& operator=(const OutputSurface&) = delete;

    // Makes the layer surface on this output: the background layer, anchored to every edge, over
    // panels, taking no input. The size comes with the configure event.
    void Open(wl_compositor* compositor, zwlr_layer_shell_v1* layerShell);

    wl_output* Output() const { return output_; }
    uint32_t RegistryName() const { return registryName_; }
    // The output's name (wl_output version 4), empty until it is known.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool Configured() const { return size_.width > 0 && size_.height > 0; }
    Size Dimensions() const { return size_; }
    // The compositor closed the surface (the output went away).
    bool Closed() const { return closed_; }
    // A frame callback is outstanding: the compositor has not yet asked for the next frame.
    bool WaitingForFrame() const { return frameCallback_ != nullptr; }
    // True once after the compositor asked for a frame, for the host's Wait.
    bool TakeFrameDone();

    // The presenter wrote rects of the screen: every buffer must show them before it is used.
    void NoteChanged(std::span<const Rect> rects);
    // Shows what changed of the screen (screenPixels, 0x00RRGGBB rows of screen.width) when the
    // surface is configured and the compositor is not showing the previous frame yet; otherwise
    // it stays due and is shown at the next call.
    void Present(wl_shm* shm, const uint32_t* screenPixels, Size screen);
    bool Due() const { return due_; }
    // What was shown so far: frames committed, and the bytes copied into their buffers.
    uint64_t Frames() const { return frames_; }
    uint64_t CopiedBytes() const { return copied_; }

    // The compositor's events, from the listeners.
    void HandleConfigure(zwlr_layer_surface_v1* surface, uint32_t serial, uint32_t width, uint32_t height);
    void HandleClosed();
    void HandleFrameDone();

private:
    struct Slot {
        ShmBuffer buffer;
        std::vector<Rect> stale;  // screen rectangles it does not show yet
    };
    static constexpr size_t kSlots = 3;
    static constexpr size_t kMostStaleRects = 16;

    // The slot to draw the next frame into: a free one, made when needed (showing nothing of the
    // screen yet); nullptr when all are busy.
    Slot* FreeSlot(wl_shm* shm, Size screen);
    // Copies rect of the screen into the buffer, scaled; the buffer rectangle it covered in out.
    bool CopyRect(const uint32_t* screenPixels, Size screen, const Rect& rect, ShmBuffer& buffer, Rect& out);
    void MapScale(Size screen);

    wl_output* output_;
    uint32_t registryName_;
    std::string name_;
    wl_surface* surface_ = nullptr;
    zwlr_layer_surface_v1* layerSurface_ = nullptr;
    wl_callback* frameCallback_ = nullptr;
    Size size_ = {0, 0};
    Size mappedScreen_ = {0, 0};
    bool closed_ = false;
    bool due_ = false;
    bool frameDone_ = false;
    uint64_t frames_ = 0;
    uint64_t copied_ = 0;
    std::array<Slot, kSlots> slots_;
    std::vector<int32_t> columns_;  // the screen column of each output column
    std::vector<int32_t> rows_;     // the screen row of each output row
};

}  // namespace zarvo::host::wayland
