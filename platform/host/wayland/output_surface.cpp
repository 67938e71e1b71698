// One output's background layer surface and the frames shown in it.
#include "host/wayland/output_surface.h"

#include <algorithm>
#include <cstring>

#include "host/wayland/layer_shell_protocol.h"

namespace zarvo::host::wayland {

namespace {

// Keeps one output's background in step with the shared screen picture. NoteChanged lists the
// changed screen rectangles against each existing buffer, and Present picks a free buffer, copies
// what that buffer still lacks, scaled through lookup tables, and commits it. due_ marks a picture
// waiting to be shown, while an outstanding frameCallback_ holds Present back until
// HandleFrameDone clears it. Open must come first, since the configure event it leads to supplies
// the size that buffers and tables are built from. The listeners carry the object's address, so it
// must not move.
const zwlr_layer_surface_v1_listener kLayerListener = {
    .configure =
        [](void* data, zwlr_layer_surface_v1* surface, uint32_t serial, uint32_t width, uint32_t height) {
            static_cast<OutputSurface*>(data)->HandleConfigure(surface, serial, width, height);
        },
    .closed = [](void* data, zwlr_layer_surface_v1*) { static_cast<OutputSurface*>(data)->HandleClosed(); },
};

const wl_callback_listener kFrameListener = {
    .done = [](void* data, wl_callback*, uint32_t) { static_cast<OutputSurface*>(data)->HandleFrameDone(); },
};

// The first destination coordinate whose source coordinate, floor(d * from / to), is at least s.
int32_t FirstAtOrAfter(int32_t s, int32_t from, int32_t to) {
    // Rounds s * to / from up. From 640 to 1920, s = 10 gives 19839 / 640 = 30: output column 30
    // reads source column 10, while 29 still reads 9.
    return static_cast<int32_t>((static_cast<int64_t>(s) * to + from - 1) / from);
}

// Whether inner lies within outer.
bool Inside(const Rect& inner, const Rect& outer) {
    // Equal rectangles count as inside, so a repeated one is dropped by NoteChanged.
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The smallest rectangle around them all; rects must not be empty, as the first one is the
// starting value.
Rect Bounds(std::span<const Rect> rects) {
    Rect all = rects.front();
    for (const Rect& r : rects) {
        all = {std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
               std::max(all.bottom, r.bottom)};
    }
    return all;
}

}  // namespace

OutputSurface::~OutputSurface() {
    // The callback goes first, as its listener points to this object, and the layer surface goes
    // before the wl_surface it was made from.
    if (frameCallback_ != nullptr) wl_callback_destroy(frameCallback_);
    for (Slot& slot : slots_) slot.buffer.Release();
    if (layerSurface_ != nullptr) zwlr_layer_surface_v1_destroy(layerSurface_);
    if (surface_ != nullptr) wl_surface_destroy(surface_);
    if (output_ != nullptr) {
        if (wl_output_get_version(output_) >= WL_OUTPUT_RELEASE_SINCE_VERSION) wl_output_release(output_);
        else wl_output_destroy(output_);
    }
}

void OutputSurface::Open(wl_compositor* compositor, zwlr_layer_shell_v1* layerShell) {
    surface_ = wl_compositor_create_surface(compositor);
    // An empty input region: pointer and touch pass to what is below, as nothing is taken.
    wl_region* none = wl_compositor_create_region(compositor);
    wl_surface_set_input_region(surface_, none);
    wl_region_destroy(none);
    layerSurface_ = zwlr_layer_shell_v1_get_layer_surface(layerShell, surface_, output_,
                                                          ZWLR_LAYER_SHELL_V1_LAYER_BACKGROUND, "zarvo");
    zwlr_layer_surface_v1_add_listener(layerSurface_, &kLayerListener, this);
    // Zero by zero leaves the size to the compositor, which the protocol allows here because
    // opposite edges are both anchored.
    zwlr_layer_surface_v1_set_size(layerSurface_, 0, 0);
    zwlr_layer_surface_v1_set_anchor(layerSurface_,
                                     ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                                         ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    zwlr_layer_surface_v1_set_exclusive_zone(layerSurface_, -1);
    zwlr_layer_surface_v1_set_keyboard_interactivity(layerSurface_, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
    // This commit carries no buffer: the layer shell wants the first configure acknowledged before
    // one is attached.
    wl_surface_commit(surface_);
}

void OutputSurface::HandleConfigure(zwlr_layer_surface_v1* surface, uint32_t serial, uint32_t width, uint32_t height) {
    // Acknowledged before the size check, so a configure that repeats the old size is answered
    // too.
    zwlr_layer_surface_v1_ack_configure(surface, serial);
    // The limit keeps the conversion to signed positive and the row stride, at most 32767 * 4
    // bytes, within 32 bits.
    Size size = {static_cast<int32_t>(std::min<uint32_t>(width, INT16_MAX)),
                 static_cast<int32_t>(std::min<uint32_t>(height, INT16_MAX))};
    if (size.width == size_.width && size.height == size_.height) return;
    // A new size: buffers of the old one are let go and the whole picture is shown again.
    for (Slot& slot : slots_) {
        slot.buffer.Release();
        slot.stale.clear();
    }
    size_ = size;
    // MapScale compares the screen's size alone, so a changed output size has to reset this to
    // have the tables rebuilt.
    mappedScreen_ = {0, 0};
    due_ = Configured();
}

void OutputSurface::HandleClosed() { closed_ = true; }

void OutputSurface::HandleFrameDone() {
    // A frame callback fires once; clearing the pointer is what lets Present commit again.
    wl_callback_destroy(frameCallback_);
    frameCallback_ = nullptr;
    frameDone_ = true;
}

bool OutputSurface::TakeFrameDone() {
    bool done = frameDone_;
    frameDone_ = false;
    return done;
}

void OutputSurface::NoteChanged(std::span<const Rect> rects) {
    if (rects.empty()) return;
    due_ = true;
    for (Slot& slot : slots_) {
        if (slot.buffer.Handle() == nullptr) continue;  // a new buffer gets the whole picture
        for (const Rect& rect : rects) {
            // What a rectangle already listed covers is not copied twice (the whole picture, each
            // time the palette moves).
            if (std::any_of(slot.stale.begin(), slot.stale.end(), [&](const Rect& r) { return Inside(rect, r); }))
                continue;
            // The reverse case: listed rectangles that the new one covers are dropped, so their
            // pixels are not copied twice.
            std::erase_if(slot.stale, [&](const Rect& r) { return Inside(r, rect); });
            slot.stale.push_back(rect);
        }
        // A seventeenth rectangle folds the list into one bounding box, which may copy unchanged
        // pixels but keeps the list and its searches short.
        if (slot.stale.size() > kMostStaleRects) slot.stale = {Bounds(slot.stale)};
    }
}

OutputSurface::Slot* OutputSurface::FreeSlot(wl_shm* shm, Size screen) {
    // Idle buffers are reused before another is made, so a third comes into being only while two
    // are held.
    for (Slot& slot : slots_) {
        if (slot.buffer.Handle() != nullptr && !slot.buffer.Busy()) return &slot;
    }
    for (Slot& slot : slots_) {
        if (slot.buffer.Handle() != nullptr) continue;
        if (!slot.buffer.Create(shm, size_)) return nullptr;
        // The new buffer shows nothing of the screen yet, so all of it is listed as missing.
        slot.stale = {{0, 0, screen.width, screen.height}};
        return &slot;
    }
    return nullptr;
}

// Fills the tables that CopyRect reads, with the same rounding down that FirstAtOrAfter inverts.
// Present calls it only once configured, so neither divisor is zero.
void OutputSurface::MapScale(Size screen) {
    if (mappedScreen_.width == screen.width && mappedScreen_.height == screen.height) return;
    columns_.resize(static_cast<size_t>(size_.width));
    for (int32_t x = 0; x < size_.width; ++x) {
        columns_[static_cast<size_t>(x)] = static_cast<int32_t>(static_cast<int64_t>(x) * screen.width / size_.width);
    }
    rows_.resize(static_cast<size_t>(size_.height));
    for (int32_t y = 0; y < size_.height; ++y) {
        rows_[static_cast<size_t>(y)] = static_cast<int32_t>(static_cast<int64_t>(y) * screen.height / size_.height);
    }
    mappedScreen_ = screen;
}

bool OutputSurface::CopyRect(const uint32_t* screenPixels, Size screen, const Rect& r, ShmBuffer& buffer, Rect& out) {
    Rect rect = {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, screen.width),
                 std::min(r.bottom, screen.height)};
    if (rect.left >= rect.right || rect.top >= rect.bottom) return false;
    out = {FirstAtOrAfter(rect.left, screen.width, size_.width), FirstAtOrAfter(rect.top, screen.height, size_.height),
           FirstAtOrAfter(rect.right, screen.width, size_.width),
           FirstAtOrAfter(rect.bottom, screen.height, size_.height)};
    // Shrinking can skip a narrow rectangle altogether: from 1920 to 640, columns 10 to 12 map to
    // 4 to 4, as no output column samples them.
    if (out.left >= out.right || out.top >= out.bottom) return false;
    const bool sameSize = screen.width == size_.width && screen.height == size_.height;
    for (int32_t y = out.top; y < out.bottom; ++y) {
        const uint32_t* source = screenPixels + static_cast<ptrdiff_t>(rows_[static_cast<size_t>(y)]) * screen.width;
        uint32_t* row = buffer.Row(y);
        if (sameSize) {
            // At equal sizes both tables map each index to itself, so a row can be copied whole.
            std::memcpy(row + out.left, source + out.left, static_cast<size_t>(out.right - out.left) * 4);
        } else {
            for (int32_t x = out.left; x < out.right; ++x) row[x] = source[columns_[static_cast<size_t>(x)]];
        }
    }
    return true;
}

void OutputSurface::Present(wl_shm* shm, const uint32_t* screenPixels, Size screen) {
    // Returning here leaves due_ as it was, so a change that cannot be shown yet is kept for a
    // later call.
    if (!due_ || closed_ || !Configured() || frameCallback_ != nullptr || screenPixels == nullptr) return;
    Slot* slot = FreeSlot(shm, screen);
    if (slot == nullptr) return;  // all held by the compositor: shown when one comes back
    MapScale(screen);
    for (const Rect& rect : slot->stale) {
        Rect out;
        if (!CopyRect(screenPixels, screen, rect, slot->buffer, out)) continue;
        copied_ += 4 * static_cast<uint64_t>(out.right - out.left) * static_cast<uint64_t>(out.bottom - out.top);
        wl_surface_damage_buffer(surface_, out.left, out.top, out.right - out.left, out.bottom - out.top);
    }
    // Only this slot is up to date now; the others keep their lists until their own turn.
    slot->stale.clear();
    wl_surface_attach(surface_, slot->buffer.Handle(), 0, 0);
    slot->buffer.MarkBusy();
    // Requested before the commit, because the callback belongs to the surface state which that
    // commit applies.
    frameCallback_ = wl_surface_frame(surface_);
    wl_callback_add_listener(frameCallback_, &kFrameListener, this);
    wl_surface_commit(surface_);
    ++frames_;
    due_ = false;
}

}  // namespace zarvo::host::wayland
