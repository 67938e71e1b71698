// The Host interface: the narrow waist between the layer and the world.
//
// The layer reads time, input, the screen and the cursor only through the current host, and
// hands it every presented frame through the framebuffer seam below. A host gives what a
// display gives and keeps nothing of the layer's: a host that shows each top-level window as a
// desktop window of its own also hands out its DesktopWindows (desktop_windows.h), and which
// calls fail on purpose is the kernel's fault plan (kernel/fault_plan.h), which only the
// headless host sets up. The hosts: headless (in memory, virtual clock, scripted input, a frame
// callback), sdl (a real display), x11 (the run modes on X11 without SDL) and wayland (the
// layer-shell background), one of them chosen when the program starts (CreateFromEnvironment
// below).
//
// A new host implements Now, Wait, PollEvent, ScreenSize, Device, CursorPos, SetCursorPos and
// ShowCursor, and CreateFramebuffer and UpdateFramebuffer to show anything at all; every other
// method has a default that suits a host showing the whole screen.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace zarvo::host {

class DesktopWindows;

enum class DeviceKind : uint8_t {
    Palette8,      // 8 bits per pixel, system palette, RC_PALETTE (ZARVO_DEPTH=8, the default)
    TrueColour24,  // 24 bits per pixel, 32-bit RGB framebuffer (ZARVO_DEPTH=24)
    Vga4,          // 4 bits per pixel, the 16 VGA colours (ZARVO_DEPTH=4)
};

struct Size {
    int32_t width;
    int32_t height;
};

struct Point {
    int32_t x;
    int32_t y;
};

enum class EventKind : uint8_t {
    KeyDown,      // vk, ch (0 when the key has no character), alt
    KeyUp,        // vk, alt
    MouseMove,    // x, y: the new pointer position in screen coordinates
    ButtonDown,   // button 0 left, 1 right, 2 middle; x, y
    ButtonUp,     // button; x, y
    FocusLost,    // the program's windows lost the keyboard focus to another program
    FocusGained,  // window: the top-level window the display gave the keyboard to (0: not saying which)
    Quit,         // the host asks the program to end (a signal, the script's end)
    Close,        // window: the user asked to close that top-level window (its desktop window's close)
    Wheel,        // y: notches the mouse wheel turned, positive away from the user; at the pointer
};

enum class PointerShape : uint8_t { Arrow, IBeam };

struct Event {
    EventKind kind;
    uint16_t vk = 0;
    char ch = 0;
    bool alt = false;
    uint8_t button = 0;
    int32_t x = 0;
    int32_t y = 0;
    uint16_t window = 0;  // Close, FocusGained: the layer's handle of the top-level window
};

// The framebuffer seam: how the presenter hands pictures to the host.
//
// The host shows one or more surfaces. Each has a framebuffer that the host allocates in a
// format of its choosing; the presenter writes the changed rectangles of the surface into it,
// then tells the host which rectangles it wrote. In outline, per frame and surface:
//
//     if (!buffer) host.CreateFramebuffer(id, size, buffer);   // first frame, or a new size
//     ...write rectangles into buffer.pixels in buffer.format...
//     host.UpdateFramebuffer(id, {rects, palette, paletteChanged});
//     ...
//     host.DestroyFramebuffer(id);                              // surface gone or resized
//
// Which surfaces there are depends on the host's SurfaceLayout: one composed picture of the
// whole screen, or one surface per visible top-level window.

// Names a surface: kScreenSurface for the composed screen, else the layer's handle of the
// top-level window that the surface shows.
using SurfaceId = uint16_t;
inline constexpr SurfaceId kScreenSurface = 0;

enum class SurfaceLayout : uint8_t {
    // One surface, kScreenSurface, of the screen's size: the visible top-level windows composed
    // in z-order over the desktop (run mode, hosted, an own window, the headless host).
    Screen,
    // One surface per visible top-level window, of that window's size, keyed by its handle; no
    // desktop (setup mode, where each becomes a desktop window of its own).
    PerTopLevel,
};

// The pixels of a framebuffer.
struct PixelFormat {
    enum class Kind : uint8_t {
        Indexed8,  // one byte per pixel, a system-palette index; the palette comes with each update
        Rgb32,     // 32 bits per pixel, the colour itself, channels where the shifts below say
    };
    Kind kind = Kind::Indexed8;
    // Rgb32: the lowest bit of each 8-bit channel within the pixel, and the bits every pixel has
    // set besides (an opaque alpha channel, for example 0xFF000000).
    uint8_t redShift = 16;
    uint8_t greenShift = 8;
    uint8_t blueShift = 0;
    uint32_t setBits = 0;

    bool operator==(const PixelFormat&) const = default;
};
inline constexpr PixelFormat kIndexed8 = {};
inline constexpr PixelFormat kXrgb8888 = {PixelFormat::Kind::Rgb32, 16, 8, 0, 0};

// A framebuffer as the host hands it out: width x height pixels (the size it was created for)
// in format, rows pitch bytes apart, in memory the host owns.
//
// Or lent: the layer's own picture of the surface, which the presenter offers to CreateFramebuffer
// where one surface of the layer is all the surface shows, so that the picture is not held twice.
// Lent pixels are Indexed8; they change only between updates, and stay where they are until
// DestroyFramebuffer(id), which the presenter calls before they move or go. A host that shows
// them as they are keeps buffer as it came and never writes into it; any other fills buffer in
// with one of its own, as always, and the presenter writes into that.
struct Framebuffer {
    PixelFormat format;
    void* pixels = nullptr;
    int32_t pitch = 0;
    bool lent = false;
};

// A rectangle of a surface in the surface's own pixel coordinates; right and bottom excluded.
struct Rect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// What changed in a surface since its previous update.
struct FramebufferUpdate {
    // The rectangles the presenter wrote, not overlapping; empty when no pixel changed (only the
    // palette, or something the surface does not show).
    std::span<const Rect> rects;
    // The 256 system-palette entries as R, G, B bytes, what an Indexed8 buffer's pixels mean.
    std::span<const uint8_t, 768> palette;
    // The palette differs from the one of the previous update (always true for the first one).
    // An Rgb32 buffer has its changed pixels rewritten and listed in rects instead.
    bool paletteChanged;
};

class Host {
public:
    virtual ~Host() = default;

    // The tick count in milliseconds.
    virtual uint32_t Now() = 0;
    // Blocks until an event is available or the tick count reaches deadline (when hasDeadline);
    // never spins. The headless host moves its virtual clock here and only here.
    virtual void Wait(bool hasDeadline, uint32_t deadline) = 0;
    // Takes the next pending event; false when there is none. Never blocks.
    virtual bool PollEvent(Event& event) = 0;

    virtual Size ScreenSize() = 0;
    virtual DeviceKind Device() = 0;

    // True when the presenter may hand over a frame now (at most one per display frame). Asked
    // once per frame before any UpdateFramebuffer.
    virtual bool FrameDue() { return true; }

    // How the presenter cuts the picture into surfaces. Asked on every frame; when the answer
    // changes, every surface of the old layout is destroyed first.
    virtual SurfaceLayout Layout() { return SurfaceLayout::Screen; }
    // Called before the presenter first writes surface id, and again when the surface's size
    // changes (after DestroyFramebuffer of the old one). The host allocates size.width x
    // size.height pixels in the format it prefers and fills buffer in, unless it takes the
    // pixels lent in buffer (see Framebuffer); on the true-colour device the format must be
    // Rgb32. The buffer stays valid and untouched by the host until DestroyFramebuffer(id).
    // False when the host cannot show the surface: the presenter asks again at the next frame.
    // The default shows nothing.
    virtual bool CreateFramebuffer(SurfaceId id, Size size, Framebuffer& buffer) {
        (void)id, (void)size, (void)buffer;
        return false;
    }
    // Whether the host would take pixels lent for surface id (see Framebuffer) in place of the
    // buffer of its own it holds now: the presenter then gives that buffer up when it can lend.
    virtual bool TakesLentPixels(SurfaceId id) {
        (void)id;
        return false;
    }
    // Called after the presenter wrote update.rects of surface id's buffer (on the Screen layout
    // once every presented frame, rects empty when only the palette changed): the host shows the
    // surface as its buffer now holds it. At most once per surface and frame, and only on a frame
    // for which FrameDue was true.
    virtual void UpdateFramebuffer(SurfaceId id, const FramebufferUpdate& update) { (void)id, (void)update; }
    // Asked before the presenter writes surface id's buffer again: false when the host had to
    // let that buffer go (it was a window's own surface, and the window changed size). The
    // buffer is still writable; the presenter destroys the surface, creates it again and writes
    // every pixel. The default keeps every buffer.
    virtual bool FramebufferValid(SurfaceId id) {
        (void)id;
        return true;
    }
    // Called when surface id is no longer shown (its window hidden or destroyed), before it is
    // created again at another size, when the layout changes and when the layer is reset; it
    // undoes CreateFramebuffer, and the host may free the buffer.
    virtual void DestroyFramebuffer(SurfaceId id) { (void)id; }

    virtual Point CursorPos() = 0;
    // Moves the pointer where the host can; where it cannot, the pointer stays.
    virtual void SetCursorPos(Point point) = 0;
    virtual void ShowCursor(bool visible) = 0;
    // The pointer's shape over the program's windows: the arrow, or the I-beam over text that
    // can be edited. A host that cannot change it keeps the arrow.
    virtual void SetCursorShape(PointerShape shape) { (void)shape; }

    // The host's desktop windows, when it shows each top-level window of the program as a
    // desktop window of its own (desktop_windows.h); nullptr, the default, when it shows the
    // whole screen.
    virtual DesktopWindows* Desktop() { return nullptr; }
};

// The hosting options a screen-saver runner gave on the command line (-root, -window-id ID,
// -window). RunProgram takes them out of the arguments before it creates the host, so that
// the display host can read them when it starts.
struct HostingOptions {
    bool root = false;         // -root, --root: $XSCREENSAVER_WINDOW, else the root window
    bool hasWindowId = false;  // -window-id ID, --window-id ID: that window (wins over the others)
    uint64_t windowId = 0;
    bool ownWindow = false;  // -window, --window: an ordinary window of our own
    // The command line that remains is a run-mode switch ("/s", "-s", "s"): with
    // $XSCREENSAVER_WINDOW set, the program is hosted in that window.
    bool runSwitch = false;
    // -fps: XScreenSaver asks for the frame rate: the presenter lays the frame counter over the
    // picture, and the display host says which presenter runs.
    bool fps = false;
    // -layer-background, --layer-background: the background of every Wayland output (or of
    // the one $SWAYLOCK_PLUGIN_OUTPUT_NAME names), drawn through the layer shell.
    bool layerBackground = false;
    bool Any() const { return root || hasWindowId || ownWindow || layerBackground; }
};
const HostingOptions& Hosting();
void SetHosting(const HostingOptions& options);
// Reads a window id as the hosting options and $XSCREENSAVER_WINDOW give it: "0x..." hexadecimal
// or decimal, the whole text, and not 0. False (value untouched) for anything else.
bool ParseWindowNumber(const char* text, uint64_t& value);

// The installed host. RunProgram installs one from the environment; tests install their own.
Host& Current();
void Install(std::unique_ptr<Host> host);
bool Installed();
// Counts the Install calls: what the layer holds of one host (its framebuffers) is never used
// with the next, even when the next lives at the same address.
uint32_t InstallCount();
// The host that ZARVO_HOST names (when unset: x11 for a run mode that X11HostFits, else sdl);
// exits with a clear message on an unknown name or a host that cannot start.
std::unique_ptr<Host> CreateFromEnvironment();
// Implemented by platform/host/sdl/ when the programs are built with SDL (in the display module
// that host/module/ loads on first use), else by a stub that returns nullptr. Either says on
// standard error, in one line, why it returns nullptr.
std::unique_ptr<Host> CreateSdlHost();
// Implemented by platform/host/x11/ for the programs, else by a stub (the tests): the host of
// the run modes on X11 straight on Xlib, and whether a run mode takes it unasked (an X11
// display, and no presenter asked for or to be tried that needs SDL). CreateX11Host says on
// standard error, in one line, why it returns nullptr.
std::unique_ptr<Host> CreateX11Host();
bool X11HostFits();
// Implemented by platform/host/wayland/ when the programs are built with the Wayland client
// libraries, else by a stub that returns nullptr; says why on standard error when it returns
// nullptr.
std::unique_ptr<Host> CreateLayerShellHost();

}  // namespace zarvo::host
