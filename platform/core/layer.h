// What the layer's parts (kernel, user, gdi, the program entry) ask of each other. Nothing
// outside platform/ includes this header.
#pragma once

#include <cstdint>
#include <vector>

#include "core/region.h"
#include "host/host.h"
#include "win/types.h"
#include "zarvo/platform.h"

namespace zarvo::core {

// The host's screen size narrowed to what 16-bit coordinates hold (0 to 32767 each way): the
// size of the screen for every part of the layer. Without an installed host, 0 by 0.
host::Size ScreenSize();

}  // namespace zarvo::core

namespace zarvo::kernel {

// Back to a fresh process: frees every memory block, procedure instance, instance and
// registered message; the generator's state returns to seed 1.
void Reset();
uint32_t LiveGlobalBlocks();
uint32_t LiveLocalBlocks();
uint32_t LiveProcInstances();
// The resources an instance was created with; nullptr for a handle that is no instance.
const ProgramResources* InstanceResources(HINSTANCE instance);
// The instance of program's resources (RunProgram and CreateInstance use it).
HINSTANCE NewInstance(const ProgramResources& program);
// The procedure a procedure instance calls; nullptr for one that is not live.
FARPROC ProcOfInstance(FARPROC procInstance);

}  // namespace zarvo::kernel

namespace zarvo::user {

void Reset();
uint32_t LiveWindows();
uint32_t LiveTimers();
// The alerts MessageBeep was asked for since the last reset, oldest first.
std::vector<UINT>& MessageBeeps();
// The part of a top-level window that setup mode shows as a desktop window of its own: its
// client area, in screen coordinates (the desktop's window manager draws the frame, with the
// window's text as the title), or the whole window where the host says that nothing on the
// desktop draws frames. False for a window that does not exist or is not top-level.
bool SetupModeRect(HWND window, RECT& rect);
// The window's client area in screen coordinates; false for a window that does not exist.
// The desktop window's client area is the whole screen.
bool ClientRectOnScreen(HWND window, RECT& rect);

// Where a window's device context draws: into the surface of its top-level window (the
// desktop's for the desktop), which covers that window's whole window rectangle. All boxes are
// in the surface's coordinates.
struct DrawArea {
    HWND surface = 0;   // the top-level window or the desktop
    int32_t width = 0;  // the surface's size
    int32_t height = 0;
    int32_t originX = 0;  // the window's client origin
    int32_t originY = 0;
    core::Box clip;         // the client area within every ancestor's client area
    core::Region excluded;  // the visible siblings above the window and above each ancestor
};
// With wholeWindow (a DC of GetWindowDC) the origin and clip are the window rectangle, frame
// included, instead of the client area. False for a window that does not exist.
bool WindowDrawArea(HWND window, bool wholeWindow, DrawArea& area);

// A visible top-level window and its window rectangle on the screen.
struct ShownTopLevel {
    HWND window;
    core::Box rect;
    bool operator==(const ShownTopLevel&) const = default;
};
// The visible top-level windows, top of the z-order first (the desktop not among them).
void VisibleTopLevels(std::vector<ShownTopLevel>& windows);

}  // namespace zarvo::user

namespace zarvo::gdi {

void Reset();
uint32_t LiveDeviceContexts();
uint32_t LivePens();
uint32_t LiveBrushes();
uint32_t LivePalettes();
uint32_t LiveFonts();
// Converts and hands the screen to the host when pixels or palette changed since the last frame
// and the host is ready for one. The message loop calls it before it waits.
void PresentIfDirty();
// Called when the host's screen size or device kind is (re)read: resizes the framebuffer.
void SyncScreen();
// The window is being freed: its surface, if it is a top-level window with one, goes with it.
void ForgetWindow(HWND window);
// A window was created, moved, resized, shown, hidden, restyled or destroyed: where device
// contexts draw must be worked out again.
void WindowsChanged();
// Whether a top-level window of width x height can have its surface: false, with a line on
// standard error, when its pixels cannot be allocated (the window must then not be made).
bool SurfaceCanBeMade(int32_t width, int32_t height);
// Whether a surface could not be allocated since the program started: it then ends with 1.
bool SurfaceMemoryFailed();
// From now on dc draws only inside boxes (client coordinates): the DC of BeginPaint.
void SetPaintClip(HDC dc, const core::Region& boxes);

// The pictures of the stock icons, in the order of their resource numbers (32512 up).
enum class StockIcon : uint8_t { Application, Hand, Question, Exclamation, Asterisk };
// Draws the 32 x 32 picture of icon with its top-left corner at x, y of dc; false for a DC that
// does not exist.
bool DrawStockIcon(HDC dc, int16_t x, int16_t y, StockIcon icon);
// Inverts the pixels of rect in dc (with checkered, only those where x + y is even, a grey
// look); drawing the same again restores them.
void InvertArea(HDC dc, const RECT& rect, bool checkered);

}  // namespace zarvo::gdi
