// The Xlib presenter: one X11 window's side of the framebuffer seam (host.h) without a
// window-sized 32-bit image on our side.
//
// The presenter writes indexed pixels into a buffer of ours (32-bit ones on the true-colour
// device); Show converts the rectangles it wrote, band by band, into a ring of four bands in one
// small shared-memory segment (about the size of the processor's L2 cache) and has the X server
// copy each band into the window with XShmPutImage as soon as it is written. A band is written
// into its slot again only once the server has said (its ShmCompletion) that it finished reading
// what the slot held before, so the server reads the bands behind while the next one is
// converted; every frame ends with all its bands read. Where MIT-SHM cannot be had (the
// extension is missing, the display is remote) the bands go through plain XPutImage from a buffer
// of the same size. The picture is scaled to the window's size as WindowFramebuffer scales it
// (nearest neighbour: window pixel d shows picture pixel floor(d * picture / window)), so the
// presenters show the same pixels.
//
// The presenter only draws into the window, on the connection of whoever made it (the X11 host,
// or SDL's), which reads the window's events and says when its size changes.
//
//     auto xlib = XlibPresenter::Create(display, window, size, device, reason);
//     buffer = xlib->Buffer();           // CreateFramebuffer
//     xlib->Show(update);                // UpdateFramebuffer
//     xlib->SetWindowSize(pixels);       // the window's new size...
//     xlib->ShowAll();                   // ...and an exposure
//     xlib.reset();                      // DestroyFramebuffer
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "gdi/convert.h"
#include "host/host.h"

struct _XDisplay;

namespace zarvo::host::x11 {

class XlibPresenter {
public:
    // The presenter of a picture of size on device in window (an X window id) of display; nullptr,
    // with the reason, when the window cannot be asked about or its visual has no 32-bit pixels
    // with 8-bit channels. The window's size is asked of the server here, once. Indexed pixels
    // lent by the layer (host.h) are shown as they are, without a buffer of the presenter's own.
    static std::unique_ptr<XlibPresenter> Create(_XDisplay* display, uint64_t window, Size size, DeviceKind device,
                                                 std::string& reason, const Framebuffer& offered = {});
    ~XlibPresenter();
    XlibPresenter(const XlibPresenter&) = delete;
    XlibPresenter& operator=(const XlibPresenter&) = delete;

    // The buffer the presenter writes into: indexed pixels, or 32-bit ones in the window's own
    // format on the true-colour device; or the pixels it was lent.
    const Framebuffer& Buffer() const { return buffer_; }
    // How the bands reach the server, for the line that says which presenter runs.
    std::string Detail() const;

    // Shows update's rectangles (every pixel when the palette of an indexed buffer changed).
    void Show(const FramebufferUpdate& update);
    // Shows the whole picture again, at the window's size now.
    void ShowAll();
    // The window's size in pixels from now on (the picture is scaled to it at the next Show).
    void SetWindowSize(Size window) { windowNow_ = {std::max(window.width, 1), std::max(window.height, 1)}; }

    // The bytes of the window's pixels handed to the X server since the presenter was made.
    uint64_t ShownBytes() const { return shown_; }

private:
    struct X;  // the Xlib side: display, window, GC, the segment and its images
    XlibPresenter(Size size, DeviceKind device, std::unique_ptr<X> x);
    bool Setup(std::string& reason, const Framebuffer& offered);
    // The tables of source columns and rows for the window's size now.
    void FollowWindowSize();
    // Converts and puts the window pixels whose source lies in rect.
    void ShowRect(const Rect& rect);
    // Converts rows [top, bottom) x columns [left, right) of the window into out.
    void Convert(int32_t left, int32_t right, int32_t top, int32_t bottom, uint32_t* out) const;
    void BuildTable(std::span<const uint8_t, 768> palette);
    const uint8_t* Picture() const { return static_cast<const uint8_t*>(buffer_.pixels); }

    std::unique_ptr<X> x_;
    Size size_;
    bool indexed_;
    Framebuffer buffer_;
    std::vector<uint8_t> pixels_;  // the picture, unless it was lent: indices, or 32-bit pixels
    uint32_t table_[256] = {};     // the palette as window pixels
    bool tableValid_ = false;
    Size windowNow_ = {1, 1};       // the window's size in pixels
    Size windowSize_ = {0, 0};      // the window's size in pixels that the tables below are for
    std::vector<int32_t> columns_;  // the source column of each window column
    std::vector<int32_t> rows_;     // the source row of each window row
    uint64_t shown_ = 0;
    gdi::ConvertKernel kernel_ = gdi::ConvertKernel::Chosen;
};

}  // namespace zarvo::host::x11
