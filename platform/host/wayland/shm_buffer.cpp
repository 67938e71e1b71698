// A wl_shm buffer over an anonymous memory file.
#include "host/wayland/shm_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

namespace zarvo::host::wayland {

// Backs a wl_buffer with an anonymous memory file mapped into this process, so pixels written
// through Row land in the memory the compositor reads. MarkBusy flags the buffer once it is
// attached, and the compositor's release event arrives here and clears the flag. The listener
// keeps the object's address, so the object must stay in place while its buffer exists.
void ShmBuffer::OnRelease(void* data, wl_buffer*) { static_cast<ShmBuffer*>(data)->busy_ = false; }

const wl_buffer_listener ShmBuffer::kListener = {.release = ShmBuffer::OnRelease};

bool ShmBuffer::Create(wl_shm* shm, Size size) {
    Release();
    if (size.width <= 0 || size.height <= 0) return false;
    // Four bytes a pixel: 1920 by 1080 gives a stride of 7680 and 8294400 bytes.
    const int32_t stride = size.width * 4;
    bytes_ = static_cast<size_t>(stride) * static_cast<size_t>(size.height);
    int fd = memfd_create("zarvo-frame", MFD_CLOEXEC);
    if (fd < 0) return false;
    // A new memory file reads as zeros: the buffer starts black.
    if (ftruncate(fd, static_cast<off_t>(bytes_)) != 0) {
        close(fd);
        return false;
    }
    void* memory = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
        close(fd);
        return false;
    }
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<int32_t>(bytes_));
    buffer_ = wl_shm_pool_create_buffer(pool, 0, size.width, size.height, stride, WL_SHM_FORMAT_XRGB8888);
    // The buffer keeps the pool's memory alive, and the mapping outlasts the closed descriptor.
    wl_shm_pool_destroy(pool);
    close(fd);
    pixels_ = static_cast<uint32_t*>(memory);
    size_ = size;
    wl_buffer_add_listener(buffer_, &kListener, this);
    return true;
}

void ShmBuffer::Release() {
    if (buffer_ != nullptr) wl_buffer_destroy(buffer_);
    if (pixels_ != nullptr) munmap(pixels_, bytes_);
    buffer_ = nullptr;
    pixels_ = nullptr;
    bytes_ = 0;
    size_ = {0, 0};
    busy_ = false;
}

}  // namespace zarvo::host::wayland
