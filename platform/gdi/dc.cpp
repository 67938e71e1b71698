// Device contexts of windows and of the whole screen, and the device's capabilities.
#include "core/reset_steps.h"
#include "gdi/colour.h"
#include "gdi/frame_counter.h"
#include "gdi/gdi.h"
#include "gdi/state.h"
#include "gdi/surface.h"
#include "gdi/text/text.h"
#include "gdi/window_layout.h"
#include "win/user.h"

namespace zarvo::gdi {

void Reset() { core::RunResetSteps(core::ResetLayer::Gdi); }

namespace {
// Starts at 1 because 0 is the value SetPaintClip writes to placedAt to mean not placed; the
// counter only goes up, so a place marked 0 never looks current.
uint64_t places = 1;
}  // namespace

uint64_t PlacesGeneration() { return places; }
// One step makes the kept place of every DC stale at once; MakeTarget works each out again when
// that DC next draws.
void PlacesChanged() { ++places; }
void WindowsChanged() { PlacesChanged(); }

// The boxes are in the DC's own coordinates, and Place moves them by the window's origin. Clearing
// placedAt is what makes the new clip take effect, since the window itself has not moved.
void SetPaintClip(HDC handle, const core::Region& boxes) {
    DcObject* dc = FindDc(handle);
    if (dc == nullptr) return;
    dc->paintClipped = true;
    dc->paintClip = boxes;
    dc->placedAt = 0;
}

}  // namespace zarvo::gdi

using namespace zarvo::gdi;

namespace {

HDC NewDc(HWND window, bool wholeWindow) {
    RECT area;
    // The rectangle is not used further: the call only tells whether the window exists. A zero
    // handle gets no DC.
    if (window == 0 || !TheWindowLayout().clientRectOnScreen(window, area)) return 0;
    EnsureScreen();
    DcObject dc;
    dc.window = window;
    dc.wholeWindow = wholeWindow;
    dc.pen = StockObject(BLACK_PEN);
    dc.brush = StockObject(WHITE_BRUSH);
    dc.palette = DefaultPalette();
    if (dc.pen == 0 || dc.brush == 0 || dc.palette == 0) return 0;
    HDC handle = AddDc(dc);
    if (handle == 0) return 0;
    // Counted only once AddDc has succeeded, so a failed creation has no selections to take back.
    ++FindPen(dc.pen)->selections;
    ++FindBrush(dc.brush)->selections;
    ++FindPalette(dc.palette)->selections;
    return handle;
}

}  // namespace

HDC GetDC(HWND window) { return NewDc(window, false); }

HDC GetWindowDC(HWND window) { return NewDc(window, true); }

int16_t ReleaseDC(HWND window, HDC handle) {
    (void)window;
    DcObject* dc = FindDc(handle);
    if (dc == nullptr) return 0;
    // The counts come off whatever the DC holds now, and before RemoveDc, while its record can
    // still be read.
    if (PenObject* pen = FindPen(dc->pen)) --pen->selections;
    if (BrushObject* brush = FindBrush(dc->brush)) --brush->selections;
    if (PaletteObject* palette = FindPalette(dc->palette)) --palette->selections;
    zarvo::gdi::text::ReleaseFont(*dc);
    RemoveDc(handle);
    return 1;
}

int16_t GetDeviceCaps(HDC handle, int16_t index) {
    if (FindDc(handle) == nullptr) return 0;
    EnsureScreen();
    const Screen& screen = ScreenAsQueued();
    const DeviceKind device = screen.device;
    switch (index) {
        case HORZRES: return static_cast<int16_t>(screen.width);
        case VERTRES: return static_cast<int16_t>(screen.height);
        case BITSPIXEL: return device == DeviceKind::Palette8 ? 8 : device == DeviceKind::TrueColour24 ? 24 : 4;
        case PLANES: return 1;
        case NUMCOLORS: return device == DeviceKind::Palette8 ? 20 : device == DeviceKind::TrueColour24 ? -1 : 16;
        case RASTERCAPS: return device == DeviceKind::Palette8 ? RC_PALETTE : 0;
        case SIZEPALETTE: return device == DeviceKind::Palette8 ? 256 : 0;
        case NUMRESERVED: return static_cast<int16_t>(kStaticCount);
        default: return 0;
    }
}
