// The Host interface: the narrow waist between the layer and the world.
//
// The layer reads time, input, the screen and the cursor only through the current host, and
// hands it every presented frame. Two hosts implement it: headless (in memory, virtual clock,
// scripted input, fault injection, a frame callback) and sdl (a real display). The host is
// chosen by ZARVO_HOST (sdl by default) when the program starts.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace zarvo::host {

enum class DeviceKind : uint8_t {
    Palette8,     // 8 bits per pixel, system palette, RC_PALETTE (ZARVO_DEPTH=8, the default)
    TrueColour24, // 24 bits per pixel, 32-bit RGB framebuffer (ZARVO_DEPTH=24)
    Vga4,         // 4 bits per pixel, the 16 VGA colours (ZARVO_DEPTH=4)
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
    FocusGained,
    Quit,         // the host asks the program to end (a signal, the script's end)
    Close,        // window: the user asked to close that top-level window (its desktop window's close)
};

enum class CursorShape : uint8_t { Arrow, IBeam };

struct Event {
    EventKind kind;
    uint16_t vk = 0;
    char ch = 0;
    bool alt = false;
    uint8_t button = 0;
    int32_t x = 0;
    int32_t y = 0;
    uint16_t window = 0;  // Close: the layer's handle of the top-level window
};

// A visible top-level window of the program as the layer reports it to the host: its handle,
// the rectangle of the layer's screen that shows it (its client area: the desktop's window
// manager draws the frame), its title, its owner (0 for none) and whether it takes
// input (a window disabled while a modal window it owns is open does not).
struct TopLevelWindow {
    uint16_t handle;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    std::string_view title;
    uint16_t owner;
    bool enabled;
};

// One presented picture. On the palette and 16-colour devices pixels8 holds one system-palette
// index per pixel and palette the 256 system entries as R, G, B bytes; rgb32 is the presenter's
// conversion (0x00RRGGBB per pixel). On the true-colour device pixels8 is empty and rgb32 is the
// framebuffer itself. Rows are stride elements apart.
struct Frame {
    uint32_t tick;
    int32_t width;
    int32_t height;
    int32_t stride;
    std::span<const uint8_t> pixels8;
    std::span<const uint8_t, 768> palette;
    std::span<const uint32_t> rgb32;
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

    // True when the presenter may hand over a frame now (at most one per display frame).
    virtual bool FrameDue() { return true; }
    // Receives a converted frame; the spans are valid only during the call.
    virtual void Present(const Frame& frame) = 0;
    // True when the host wants the presenter's 32-bit conversion (a real display does; the
    // headless host only does when a frame callback asks for it).
    virtual bool WantsRgb() { return true; }

    virtual Point CursorPos() = 0;
    // Moves the pointer where the host can; where it cannot, the pointer stays.
    virtual void SetCursorPos(Point point) = 0;
    virtual void ShowCursor(bool visible) = 0;
    // The pointer's shape over the program's windows: the arrow, or the I-beam over text that
    // can be edited. A host that cannot change it keeps the arrow.
    virtual void SetCursorShape(CursorShape shape) { (void)shape; }

    // The program's visible top-level windows, top of the z-order first, each time that list,
    // a rectangle, a title or an enabled state changes; the spans are valid only during the
    // call. A host that shows the whole screen has no use for it.
    virtual void TopLevelWindowsChanged(std::span<const TopLevelWindow> windows) { (void)windows; }

    // Fault injection: true when the call of that name (for example "GlobalAlloc") is to fail
    // this time. Hosts other than the headless one never fail a call.
    virtual bool ShouldFail(std::string_view call) {
        (void)call;
        return false;
    }
};

// The hosting options a screen-saver runner gave on the command line (-root, -window-id ID,
// -window). RunProgram takes them out of the arguments before it creates the host, so that
// the display host can read them when it starts.
struct HostingOptions {
    bool root = false;         // -root, --root: $XSCREENSAVER_WINDOW, else the root window
    bool hasWindowId = false;  // -window-id ID, --window-id ID: that window (wins over the others)
    uint64_t windowId = 0;
    bool ownWindow = false;    // -window, --window: an ordinary window of our own
    // The command line that remains is a run-mode switch ("/s", "-s", "s"): with
    // $XSCREENSAVER_WINDOW set, the program is hosted in that window.
    bool runSwitch = false;
    bool Any() const { return root || hasWindowId || ownWindow; }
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
// The host that ZARVO_HOST names (sdl when unset); exits with a clear message on an unknown name
// or a host that cannot start.
std::unique_ptr<Host> CreateFromEnvironment();
// Implemented by platform/host/sdl/ when the programs are built with SDL, else by a stub that
// returns nullptr.
std::unique_ptr<Host> CreateSdlHost();

}  // namespace zarvo::host
