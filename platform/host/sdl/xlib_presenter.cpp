// Showing a window's picture through Xlib: converted band by band into one small shared-memory
// segment (or a buffer of ours), scaled as the window surface is.
#include "host/sdl/xlib_presenter.h"

#include <SDL_syswm.h>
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

namespace zarvo::host::sdl {

namespace {

// The bands' memory: about the processor's L2 cache, so that a band is still in the cache when
// the X server copies it out, and never less than a few rows of a wide window.
size_t BandBytes() {
    long l2 = sysconf(_SC_LEVEL2_CACHE_SIZE);
    size_t bytes = l2 > 0 ? static_cast<size_t>(l2) : size_t{1} << 20;
    return std::clamp(bytes, size_t{256} << 10, size_t{4} << 20);
}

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
    if (image.bits_per_pixel != 32 || image.byte_order != (std::endian::native == std::endian::little ? LSBFirst : MSBFirst)) {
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
    XImage* image = nullptr;  // the header each put describes its band with
    size_t half = 0;          // the bytes of each half of the band memory
    uint8_t* bands = nullptr;  // two halves: the segment, or plain_
    bool shm = false;
    XShmSegmentInfo segment{};
    int completion = 0;  // the event type of ShmCompletion
    std::vector<uint8_t> plain;
    int current = 0;       // the half being written
    size_t cursor = 0;     // where in it the next band goes
    int pending[2] = {0, 0};  // puts from each half the server has not finished yet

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
    bool AttachSegment(size_t bytes) {
        if (!XShmQueryExtension(display)) return false;
        segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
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

    // Waits until the server finished the puts from half h.
    void Settle(int h) {
        if (!shm || pending[h] == 0) return;
        XFlush(display);
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kCompletionWaitMs);
        bool synced = false;
        while (pending[h] > 0) {
            XEvent event;
            if (XCheckTypedEvent(display, completion, &event)) {
                const auto& done = reinterpret_cast<const XShmCompletionEvent&>(event);
                int& count = pending[done.offset < half ? 0 : 1];
                count = std::max(count - 1, 0);
                continue;
            }
            if (synced) {
                // After a round trip every completion there is to come has come: the rest were refused.
                pending[h] = 0;
                break;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            pollfd fd = {ConnectionNumber(display), POLLIN, 0};
            if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) == 0) {
                XSync(display, False);
                synced = true;
            } else {
                XEventsQueued(display, QueuedAfterReading);
            }
        }
    }

    // Room for rows of width pixels in the current half, switching halves when it is full; the
    // number of rows that fit, at least one.
    int32_t Room(int32_t rows, int32_t width) {
        const size_t row = static_cast<size_t>(width) * 4;
        size_t fit = (half - cursor) / row;
        if (fit == 0) {
            current ^= 1;
            Settle(current);
            cursor = 0;
            fit = half / row;
        }
        return static_cast<int32_t>(std::clamp<size_t>(fit, 1, static_cast<size_t>(rows)));
    }

    uint32_t* Band() { return reinterpret_cast<uint32_t*>(bands + current * half + cursor); }

    // Puts the band just written at Band(), rows of width pixels, at (x, y) of the window.
    void Put(int32_t x, int32_t y, int32_t width, int32_t rows) {
        image->width = width;
        image->height = rows;
        image->bytes_per_line = width * 4;
        image->data = reinterpret_cast<char*>(Band());
        if (shm) {
            XShmPutImage(display, window, gc, image, 0, 0, x, y, static_cast<unsigned>(width), static_cast<unsigned>(rows), True);
            ++pending[current];
        } else {
            XPutImage(display, window, gc, image, 0, 0, x, y, static_cast<unsigned>(width), static_cast<unsigned>(rows));
        }
        // The next band starts on a cache line of its own.
        cursor += (static_cast<size_t>(width) * 4 * static_cast<size_t>(rows) + 63) & ~size_t{63};
        cursor = std::min(cursor, half);
    }
};

std::unique_ptr<XlibPresenter> XlibPresenter::Create(SDL_Window* window, Size size, DeviceKind device,
                                                     std::string& reason) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        reason = "not an X11 window";
        return nullptr;
    }
    auto x = std::make_unique<X>();
    x->display = info.info.x11.display;
    x->window = info.info.x11.window;
    std::unique_ptr<XlibPresenter> presenter(new XlibPresenter(window, size, device, std::move(x)));
    if (!presenter->Setup(reason)) return nullptr;
    return presenter;
}

XlibPresenter::XlibPresenter(SDL_Window* window, Size size, DeviceKind device, std::unique_ptr<X> x)
    : window_(window), x_(std::move(x)), size_(size), indexed_(device != DeviceKind::TrueColour24) {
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

bool XlibPresenter::Setup(std::string& reason) {
    X& x = *x_;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(x.display, x.window, &attributes) == 0) {
        reason = "the window's attributes cannot be had";
        return false;
    }
    x.visual = attributes.visual;
    x.depth = attributes.depth;
    const size_t bytes = BandBytes();
    x.shm = x.AttachSegment(bytes);
    if (x.shm) {
        x.bands = reinterpret_cast<uint8_t*>(x.segment.shmaddr);
        x.image = XShmCreateImage(x.display, x.visual, static_cast<unsigned>(x.depth), ZPixmap, nullptr, &x.segment, 1, 1);
    } else {
        x.plain.resize(bytes);
        x.bands = x.plain.data();
        x.image = XCreateImage(x.display, x.visual, static_cast<unsigned>(x.depth), ZPixmap, 0, nullptr, 1, 1, 32, 4);
    }
    x.half = bytes / 2;
    if (x.image == nullptr || !Describe(*x.image, *x.visual, x.depth, x.format)) {
        reason = "the window's visual has no 32-bit pixels of 8-bit channels";
        return false;
    }
    x.gc = XCreateGC(x.display, x.window, 0, nullptr);
    if (x.gc == nullptr) {
        reason = "no graphics context";
        return false;
    }
    const int32_t bytesPerPixel = indexed_ ? 1 : 4;
    pixels_.assign(static_cast<size_t>(size_.width) * static_cast<size_t>(size_.height) * bytesPerPixel, 0);
    buffer_ = {indexed_ ? kIndexed8 : x.format, pixels_.data(), size_.width * bytesPerPixel};
    return true;
}

std::string XlibPresenter::Detail() const {
    return std::string(x_->shm ? "MIT-SHM" : "XPutImage") + ", bands of " + std::to_string(x_->half >> 10) + " KiB";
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
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    const Size now = {std::max(w, 1), std::max(h, 1)};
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
    for (const Rect& r : update.rects) ShowRect(r);
    x_->Settle(0);
    x_->Settle(1);
}

void XlibPresenter::ShowAll() {
    if (indexed_ && !tableValid_) return;  // nothing was presented yet
    FollowWindowSize();
    ShowRect({0, 0, size_.width, size_.height});
    x_->Settle(0);
    x_->Settle(1);
}

void XlibPresenter::ShowRect(const Rect& r) {
    const Rect rect = {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, size_.width), std::min(r.bottom, size_.height)};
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
            gdi::ConvertIndexed(pixels_.data() + static_cast<ptrdiff_t>(top) * size_.width + left, size_.width, out, width,
                                width, bottom - top, table_, kernel_);
        } else {
            const auto* source = reinterpret_cast<const uint32_t*>(pixels_.data());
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
            const uint8_t* source = pixels_.data() + start;
            for (int32_t c = left; c < right; ++c) line[c - left] = table_[source[columns_[static_cast<size_t>(c)]]];
        } else {
            const uint32_t* source = reinterpret_cast<const uint32_t*>(pixels_.data()) + start;
            for (int32_t c = left; c < right; ++c) line[c - left] = source[columns_[static_cast<size_t>(c)]];
        }
    }
}

}  // namespace zarvo::host::sdl
