// The pointer: its position through the host (clamped to the screen), its shape and its
// visibility, and the stock cursors (the arrow, the I-beam) and icons.
//
// The pointer shows when the display count is not negative and a cursor shape is set
// (SetCursor(NULL) hides it, as over the saver window); the host hears only the changes, of
// the visibility and of the shape.
#include <algorithm>
#include <array>

#include "core/handles.h"
#include "core/reset_steps.h"
#include "core/screen_size.h"
#include "gdi/gdi.h"
#include "host/host.h"
#include "user/input/cursor.h"

namespace zarvo::user {

CursorState& Cursor() {
    static CursorState state;
    return state;
}

const core::ResetStep kCursorReset(core::ResetLayer::User, [] {
    CursorState& cursor = Cursor();
    if (cursor.arrowCursor != 0) core::Handles().Remove(cursor.arrowCursor);
    if (cursor.ibeamCursor != 0) core::Handles().Remove(cursor.ibeamCursor);
    for (HICON icon : cursor.stockIcons) core::Handles().Remove(icon);
    cursor = {};
});

namespace {

void UpdateHostCursor() {
    CursorState& c = Cursor();
    bool ibeam = c.cursorChosen && c.cursor != 0 && c.cursor == c.ibeamCursor;
    host::PointerShape shape = ibeam ? host::PointerShape::IBeam : host::PointerShape::Arrow;
    if (shape != c.hostShape) {
        c.hostShape = shape;
        host::Current().SetCursorShape(shape);
    }
    bool shown = c.cursorCount >= 0 && (!c.cursorChosen || c.cursor != 0);
    if (shown == c.hostCursorShown) return;
    c.hostCursorShown = shown;
    host::Current().ShowCursor(shown);
}

}  // namespace

// The stock objects are handles of their own kind with nothing behind them; the dialog
// manager draws the stock icons by handle.
HANDLE StockHandle(HANDLE& slot, core::HandleKind kind) {
    static int marker;
    if (slot == 0) slot = core::Handles().Add(kind, &marker);
    return slot;
}

namespace {

constexpr std::array<uintptr_t, 5> kStockIcons = {32512, 32513, 32514, 32515, 32516};

}  // namespace

void ResetCursor() {
    Cursor().hostCursorShown = true;
    Cursor().hostShape = host::PointerShape::Arrow;
    if (!host::Installed()) return;
    host::Current().ShowCursor(true);
    host::Current().SetCursorShape(host::PointerShape::Arrow);
}

}  // namespace zarvo::user

using namespace zarvo::user;

void GetCursorPos(LPPOINT point) {
    if (point == nullptr) return;
    zarvo::host::Point pos = zarvo::host::Current().CursorPos();
    zarvo::host::Size size = zarvo::core::ScreenSize();
    point->x = static_cast<int16_t>(std::clamp<int32_t>(pos.x, 0, std::max<int32_t>(size.width - 1, 0)));
    point->y = static_cast<int16_t>(std::clamp<int32_t>(pos.y, 0, std::max<int32_t>(size.height - 1, 0)));
}

void SetCursorPos(int16_t x, int16_t y) {
    zarvo::host::Size size = zarvo::core::ScreenSize();
    int32_t cx = std::clamp<int32_t>(x, 0, std::max<int32_t>(size.width - 1, 0));
    int32_t cy = std::clamp<int32_t>(y, 0, std::max<int32_t>(size.height - 1, 0));
    zarvo::host::Current().SetCursorPos({cx, cy});
}

HCURSOR SetCursor(HCURSOR cursor) {
    CursorState& c = Cursor();
    HCURSOR previous = c.cursorChosen ? c.cursor : StockHandle(c.arrowCursor, zarvo::core::HandleKind::Cursor);
    c.cursor = cursor;
    c.cursorChosen = true;
    UpdateHostCursor();
    return previous;
}

int16_t ShowCursor(BOOL show) {
    CursorState& c = Cursor();
    c.cursorCount = static_cast<int16_t>(c.cursorCount + (show ? 1 : -1));
    UpdateHostCursor();
    return c.cursorCount;
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
    if (instance != 0) return 0;  // programs carry no cursors of their own
    if (name == IDC_ARROW) return StockHandle(Cursor().arrowCursor, zarvo::core::HandleKind::Cursor);
    if (name == IDC_IBEAM) return StockHandle(Cursor().ibeamCursor, zarvo::core::HandleKind::Cursor);
    return 0;
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
    CursorState& c = Cursor();
    if (instance != 0 || !IS_INTRESOURCE(name)) return 0;  // programs carry no icons of their own yet
    auto id = reinterpret_cast<uintptr_t>(name);
    auto it = std::find(kStockIcons.begin(), kStockIcons.end(), id);
    if (it == kStockIcons.end()) return 0;
    c.stockIcons.resize(kStockIcons.size(), 0);
    return StockHandle(c.stockIcons[static_cast<size_t>(it - kStockIcons.begin())], zarvo::core::HandleKind::Icon);
}

BOOL DrawIcon(HDC dc, int16_t x, int16_t y, HICON icon) {
    const std::vector<HICON>& stock = Cursor().stockIcons;
    auto it = icon != 0 ? std::find(stock.begin(), stock.end(), icon) : stock.end();
    if (it == stock.end()) return FALSE;
    auto which = static_cast<zarvo::gdi::StockIcon>(it - stock.begin());
    return zarvo::gdi::DrawStockIcon(dc, x, y, which) ? TRUE : FALSE;
}
