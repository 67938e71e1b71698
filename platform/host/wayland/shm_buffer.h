// One 32-bit XRGB8888 picture in shared memory, handed to the compositor as a wl_buffer.
//
//     ShmBuffer buffer;
//     if (!buffer.Create(shm, {width, height})) ...;  // memfd, mmap, wl_shm_pool, wl_buffer
//     ...write buffer.Row(y)...;
//     wl_surface_attach(surface, buffer.Handle(), 0, 0);  // busy until the compositor releases it
#pragma once

#include <wayland-client.h>

#include <cstddef>
#include <cstdint>

#include "host/host.h"

namespace zarvo::host::wayland {

class ShmBuffer {
public:
    ShmBuffer() = default;
    ~ShmBuffer() { Release(); }
    ShmBuffer(const ShmBuffer&) = delete;
    ShmBuffer& operator=(const ShmBuffer&) = delete;

    // Makes a buffer of size pixels, black; false when the memory cannot be had.
    bool Create(wl_shm* shm, Size size);
    void Release();

    wl_buffer* Handle() const { return buffer_; }
    Size Dimensions() const { return size_; }
    uint32_t* Row(int32_t y) const { return pixels_ + static_cast<ptrdiff_t>(y) * size_.width; }
    // The compositor holds the buffer from its attachment until it releases it.
    bool Busy() const { return busy_; }
    void MarkBusy() { busy_ = true; }

private:
    static void OnRelease(void* data, wl_buffer* buffer);
    static const wl_buffer_listener kListener;

    wl_buffer* buffer_ = nullptr;
    uint32_t* pixels_ = nullptr;
    size_t bytes_ = 0;
    Size size_ = {0, 0};
    bool busy_ = false;
};

}  // namespace zarvo::host::wayland
