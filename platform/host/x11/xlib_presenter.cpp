// Showing a window's picture through Xlib: converted band by band into a ring of bands in one
// small shared-memory segment (or a buffer of ours), scaled as the window surface is.
#include "host/x11/xlib_presenter.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstring>

#include "gdi/convert.h"

namespace zarvo::host::x11 {

namespace {

// The bands' memory: about the processor's L2 cache, so that a band is still in the cache when
// the X server copies it out, and never less than a few rows of a wide window.
size_t BandBytes() {
    long l2 = sysconf(_SC_LEVEL2_CACHE_SIZE);
    size_t bytes = l2 > 0 ? static_cast<size_t>(l2) : size_t{1} << 20;
    return std::clamp(bytes, size_t{256} << 10, size_t{4} << 20);
}

// The bands that fill the memory, a ring: the server copies the ones before while the next is
// converted.
constexpr size_t kBandsInMemory = 4;

// How long a band waits for the server's word that it read it, before a round trip settles it
// (a put the server refused, about a window that went away, is never completed).
constexpr int kCompletionWaitMs = 100;

// The first destination coordinate whose source coordinate, floor(d * from / to), is at least s.
int32_t FirstAtOrAfter(int32_t s, int32_t from, int32_t to) {
    return static_cast<int32_t>((static_cast<int64_t>(s) * to + from - 1) / from);
}

bool shmRefused = false;

int NoteShmRefused(Display*, XErrorEvent*) {
    shmRefused = true;
    return 0;
}

// The seam's description of the visual's pixels; false unless they are 32 bits with 8-bit
// channels in this processor's byte order.
bool Describe(const XImage& image, const Visual& visual, int depth, PixelFormat& out) {
    if (image.bits_per_pixel != 32 ||
        image.byte_order != (std::endian::native == std::endian::little ? LSBFirst : MSBFirst)) {
        return false;
    }
    auto channel = [](unsigned long mask, uint8_t& shift) {
        if (mask == 0 || mask > 0xFFFFFFFFu) return false;
        shift = static_cast<uint8_t>(std::countr_zero(mask));
        return shift % 8 == 0 && mask == 0xFFul << shift;
    };
    const auto colours = static_cast<uint32_t>(visual.red_mask | visual.green_mask | visual.blue_mask);
    out = {PixelFormat::Kind::Rgb32, 0, 0, 0, depth == 32 ? ~colours : 0u};
    return channel(visual.red_mask, out.redShift) && channel(visual.green_mask, out.greenShift) &&
           channel(visual.blue_mask, out.blueShift);
}

}  // namespace

struct XlibPresenter::X {
    Display* display = nullptr;
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    PixelFormat format;
    XImage* image = nullptr;   // the header each put describes its band with
    size_t bytes = 0;          // of the band memory
    size_t band = 0;           // the most a band takes of it
    uint8_t* bands = nullptr;  // the segment, or plain
    bool shm = false;
    XShmSegmentInfo segment{};
    int completion = 0;  // the event type of ShmCompletion
    std::vector<uint8_t> plain;
    size_t offset = 0;       // where in the memory the next band goes
    uint64_t issued = 0;     // bands put through MIT-SHM, each asking for its completion event
    uint64_t done = 0;       // completion events come (the server sends them in order)
    bool unsettled = false;  // bands went through plain XPutImage since the last round trip

    ~X() {
        if (image != nullptr) {
            image->data = nullptr;
            XDestroyImage(image);
        }
        if (shm) {
            XShmDetach(display, &segment);
            XSync(display, False);
        }
        if (segment.shmaddr != nullptr) shmdt(segment.shmaddr);
        if (gc != nullptr) XFreeGC(display, gc);
    }

    // Makes the shared segment and has the server attach it; false where it cannot (no
    // extension, a remote display, no segment to be had).
    bool AttachSegment(size_t size) {
        if (!XShmQueryExtension(display)) return false;
        segment.shmid = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
        if (segment.shmid < 0) return false;
        void* address = shmat(segment.shmid, nullptr, 0);
        if (address == reinterpret_cast<void*>(-1)) {
            shmctl(segment.shmid, IPC_RMID, nullptr);
            return false;
        }
        segment.shmaddr = static_cast<char*>(address);
        segment.readOnly = False;
        shmRefused = false;
        XSync(display, False);
        XErrorHandler previous = XSetErrorHandler(NoteShmRefused);
        const Status attached = XShmAttach(display, &segment);
        XSync(display, False);
        XSetErrorHandler(previous);
        // Both sides hold it now: the segment goes when both let go, however the program ends.
        shmctl(segment.shmid, IPC_RMID, nullptr);
        if (attached == 0 || shmRefused) {
            shmdt(segment.shmaddr);
            segment.shmaddr = nullptr;
            return false;
        }
        completion = XShmGetEventBase(display) + ShmCompletion;
        return true;
    }

    // Takes the completion events already here, without waiting.
    void Collect() {
        XEvent event;
        while (done < issued && XCheckTypedEvent(display, completion, &event)) ++done;
    }

    // Waits until at most outstanding bands may still be read by the server. Each band's
    // completion event says the server finished reading it (and, as it takes requests in order,
    // every band before it); when the events do not come in time (a put refused, about a window
    // gone), a round trip settles them all.
    void WaitUntil(uint64_t outstanding) {
        if (!shm) {
            if (outstanding == 0 && unsettled) XSync(display, False);
            unsettled = false;
            return;
        }
        Collect();
        if (issued - done <= outstanding) return;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kCompletionWaitMs);
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end -
                                                                                    std::chrono::steady_clock::now());
            pollfd fd = {ConnectionNumber(display), POLLIN, 0};
            if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) == 0) break;
            XEventsQueued(display, QueuedAfterReading);
            Collect();
            if (issued - done <= outstanding) return;
        }
        // After a round trip every completion there is to come has come.
        XSync(display, False);
        XEvent event;
        while (XCheckTypedEvent(display, completion, &event)) {}
        done = issued;
    }

    // Waits until the server has read every band put so far.
    void Settle() { WaitUntil(0); }

    // The rows of width pixels (at most rows) that the next band takes, at least one; waits
    // until the server has finished reading the slot it goes into.
    int32_t Room(int32_t rows, int32_t width) {
        const size_t row = static_cast<size_t>(width) * 4;
        if (row > band) {
            // Wider than a slot: the band takes the whole memory, once the server has read it all.
            Settle();
            offset = 0;
            return static_cast<int32_t>(std::clamp<size_t>(bytes / row, 1, static_cast<size_t>(rows)));
        }
        WaitUntil(kBandsInMemory - 1);
        offset = static_cast<size_t>(issued % kBandsInMemory) * band;
        return static_cast<int32_t>(std::min(band / row, static_cast<size_t>(rows)));
    }

    uint32_t* Band() { return reinterpret_cast<uint32_t*>(bands + offset); }

    // Puts the band just written at Band(), rows of width pixels, at (x, y) of the window.
    void Put(int32_t x, int32_t y, int32_t width, int32_t rows) {
        image->width = width;
        image->height = rows;
        image->bytes_per_line = width * 4;
        image->data = reinterpret_cast<char*>(Band());
        if (!shm) {
            XPutImage(display, window, gc, image, 0, 0, x, y, static_cast<unsigned>(width),
                      static_cast<unsigned>(rows));
            unsettled = true;
            return;
        }
        const bool whole = static_cast<size_t>(width) * 4 > band;
        XShmPutImage(display, window, gc, image, 0, 0, x, y, static_cast<unsigned>(width), static_cast<unsigned>(rows),
                     True);
        ++issued;
        // A band that took the whole memory is waited for before the next one.
        if (whole) Settle();
        // The server starts on the band now, while the next one is converted.
        XFlush(display);
    }
};

std::unique_ptr<XlibPresenter> XlibPresenter::Create(Display* display, uint64_t window, Size size, DeviceKind device,
                                                     std::string& reason, const Framebuffer& offered) {
    if (display == nullptr || window == 0) {
        reason = "not an X11 window";
        return nullptr;
    }
    auto x = std::make_unique<X>();
    x->display = display;
    x->window = static_cast<Window>(window);
    std::unique_ptr<XlibPresenter> presenter(new XlibPresenter(size, device, std::move(x)));
    if (!presenter->Setup(reason, offered)) return nullptr;
    return presenter;
}

XlibPresenter::XlibPresenter(Size size, DeviceKind device, std::unique_ptr<X> x)
    : x_(std::move(x)), size_(size), indexed_(device != DeviceKind::TrueColour24) {
    // The server reads each band from another core: streaming stores leave the lines in no cache
    // of ours, where the server's reading would have to take them from (as measured, the
    // conversion then costs what one straight into the window surface costs, against 1.5x with
    // cached stores).
    for (gdi::ConvertKernel k : {gdi::ConvertKernel::Avx512Streaming, gdi::ConvertKernel::Sse2Streaming}) {
        if (gdi::ConvertKernelAvailable(k)) {
            kernel_ = k;
            break;
        }
    }
}

XlibPresenter::~XlibPresenter() = default;

bool XlibPresenter::Setup(std::string& reason, const Framebuffer& offered) {
    X& x = *x_;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(x.display, x.window, &attributes) == 0) {
        reason = "the window's attributes cannot be had";
        return false;
    }
    x.visual = attributes.visual;
    x.depth = attributes.depth;
    SetWindowSize({attributes.width, attributes.height});
    x.bytes = BandBytes();
    x.band = x.bytes / kBandsInMemory;
    x.shm = x.AttachSegment(x.bytes);
    if (x.shm) {
        x.bands = reinterpret_cast<uint8_t*>(x.segment.shmaddr);
        x.image = XShmCreateImage(x.display, x.visual, static_cast<unsigned>(x.depth), ZPixmap, nullptr, &x.segment, 1,
                                  1);
    } else {
        x.plain.resize(x.bytes);
        x.bands = x.plain.data();
        x.image = XCreateImage(x.display, x.visual, static_cast<unsigned>(x.depth), ZPixmap, 0, nullptr, 1, 1, 32, 4);
    }
    if (x.image == nullptr || !Describe(*x.image, *x.visual, x.depth, x.format)) {
        reason = "the window's visual has no 32-bit pixels of 8-bit channels";
        return false;
    }
    x.gc = XCreateGC(x.display, x.window, 0, nullptr);
    if (x.gc == nullptr) {
        reason = "no graphics context";
        return false;
    }
    if (indexed_ && offered.lent && offered.format == kIndexed8) {
        buffer_ = offered;
        return true;
    }
    const int32_t bytesPerPixel = indexed_ ? 1 : 4;
    pixels_.assign(static_cast<size_t>(size_.width) * static_cast<size_t>(size_.height) * bytesPerPixel, 0);
    buffer_ = {indexed_ ? kIndexed8 : x.format, pixels_.data(), size_.width * bytesPerPixel};
    return true;
}

std::string XlibPresenter::Detail() const {
    return std::string(x_->shm ? "MIT-SHM" : "XPutImage") + ", " + std::to_string(x_->bytes >> 10) +
           " KiB in bands of " + std::to_string(x_->band >> 10) + " KiB";
}

void XlibPresenter::BuildTable(std::span<const uint8_t, 768> palette) {
    const PixelFormat& f = x_->format;
    for (size_t i = 0; i < 256; ++i) {
        table_[i] = uint32_t{palette[3 * i]} << f.redShift | uint32_t{palette[3 * i + 1]} << f.greenShift |
                    uint32_t{palette[3 * i + 2]} << f.blueShift | f.setBits;
    }
    tableValid_ = true;
}

void XlibPresenter::FollowWindowSize() {
    const Size now = windowNow_;
    if (now.width == windowSize_.width && now.height == windowSize_.height) return;
    windowSize_ = now;
    columns_.resize(static_cast<size_t>(now.width));
    for (int32_t c = 0; c < now.width; ++c) {
        columns_[static_cast<size_t>(c)] = static_cast<int32_t>(static_cast<int64_t>(c) * size_.width / now.width);
    }
    rows_.resize(static_cast<size_t>(now.height));
    for (int32_t r = 0; r < now.height; ++r) {
        rows_[static_cast<size_t>(r)] = static_cast<int32_t>(static_cast<int64_t>(r) * size_.height / now.height);
    }
}

void XlibPresenter::Show(const FramebufferUpdate& update) {
    const Size before = windowSize_;
    FollowWindowSize();
    const bool resized = before.width != windowSize_.width || before.height != windowSize_.height;
    const bool paletteNew = indexed_ && (update.paletteChanged || !tableValid_);
    if (paletteNew) BuildTable(update.palette);
    if (resized || paletteNew) {
        // Every window pixel changes with the palette (or was never drawn at this size).
        ShowAll();
        return;
    }
    for (const Rect& rect : update.rects) ShowRect(rect);
    // Before the window's owner reads the connection again, which would take the completion events.
    x_->Settle();
}

void XlibPresenter::ShowAll() {
    if (indexed_ && !tableValid_) return;  // nothing was presented yet
    FollowWindowSize();
    ShowRect({0, 0, size_.width, size_.height});
    x_->Settle();
}

void XlibPresenter::ShowRect(const Rect& r) {
    const Rect rect = {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, size_.width),
                       std::min(r.bottom, size_.height)};
    if (rect.left >= rect.right || rect.top >= rect.bottom) return;
    // The window pixels whose source lies in rect.
    const int32_t left = FirstAtOrAfter(rect.left, size_.width, windowSize_.width);
    const int32_t right = FirstAtOrAfter(rect.right, size_.width, windowSize_.width);
    const int32_t top = FirstAtOrAfter(rect.top, size_.height, windowSize_.height);
    const int32_t bottom = FirstAtOrAfter(rect.bottom, size_.height, windowSize_.height);
    const int32_t width = right - left;
    if (width <= 0 || top >= bottom) return;
    for (int32_t y = top; y < bottom;) {
        const int32_t rows = x_->Room(bottom - y, width);
        Convert(left, right, y, y + rows, x_->Band());
        x_->Put(left, y, width, rows);
        shown_ += static_cast<uint64_t>(width) * static_cast<uint64_t>(rows) * 4;
        y += rows;
    }
}

void XlibPresenter::Convert(int32_t left, int32_t right, int32_t top, int32_t bottom, uint32_t* out) const {
    const int32_t width = right - left;
    const bool sameSize = windowSize_.width == size_.width && windowSize_.height == size_.height;
    if (sameSize) {
        // The picture at its own size: one conversion (or copy) of the band.
        if (indexed_) {
            gdi::ConvertIndexed(Picture() + static_cast<ptrdiff_t>(top) * buffer_.pitch + left, buffer_.pitch, out,
                                width, width, bottom - top, table_, kernel_);
        } else {
            const auto* source = reinterpret_cast<const uint32_t*>(Picture());
            for (int32_t y = top; y < bottom; ++y) {
                std::memcpy(out + static_cast<ptrdiff_t>(y - top) * width,
                            source + static_cast<ptrdiff_t>(y) * size_.width + left, static_cast<size_t>(width) * 4);
            }
        }
        return;
    }
    int32_t previousRow = -1;
    for (int32_t y = top; y < bottom; ++y) {
        uint32_t* line = out + static_cast<ptrdiff_t>(y - top) * width;
        const int32_t row = rows_[static_cast<size_t>(y)];
        if (row == previousRow) {
            // The same source row again (scaling up): a copy of the row above.
            std::memcpy(line, line - width, static_cast<size_t>(width) * 4);
            continue;
        }
        previousRow = row;
        const ptrdiff_t start = static_cast<ptrdiff_t>(row) * size_.width;
        if (indexed_) {
            const uint8_t* source = Picture() + static_cast<ptrdiff_t>(row) * buffer_.pitch;
            for (int32_t c = left; c < right; ++c) line[c - left] = table_[source[columns_[static_cast<size_t>(c)]]];
        } else {
            const uint32_t* source = reinterpret_cast<const uint32_t*>(Picture()) + start;
            for (int32_t c = left; c < right; ++c) line[c - left] = source[columns_[static_cast<size_t>(c)]];
        }
    }
}

}  // namespace zarvo::host::x11
