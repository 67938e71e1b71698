// What USER asks of GDI: its reset and live counts, presenting, the surfaces of top-level
// windows, the paint clip, and the pictures USER draws (stock icons, inverted areas).
#pragma once

#include <cstdint>

#include "core/region.h"
#include "win/types.h"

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
