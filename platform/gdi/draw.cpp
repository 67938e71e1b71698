// The drawing calls: current position and lines, polygons, pattern and rectangle fills.
#include <algorithm>
#include <vector>

#include "core/layer.h"
#include "gdi/colour.h"
#include "gdi/raster.h"
#include "gdi/state.h"
#include "win/user.h"

namespace zarvo::gdi {

bool MakeTarget(HDC handle, Target& target, DcObject*& object, bool keepQueued) {
    object = FindDc(handle);
    if (object == nullptr) return false;
    RECT client;
    if (!user::ClientRectOnScreen(object->window, client)) return false;
    EnsureScreen();
    Screen& screen = keepQueued ? ScreenAsQueued() : TheScreen();
    target.stride = screen.width;
    if (screen.device == DeviceKind::TrueColour24) {
        target.pixels32 = screen.pixels32.data();
    } else {
        target.pixels8 = screen.pixels8.data();
    }
    target.originX = client.left;
    target.originY = client.top;
    target.clip = {std::max<int32_t>(client.left, 0), std::max<int32_t>(client.top, 0),
                   std::min<int32_t>(client.right, screen.width), std::min<int32_t>(client.bottom, screen.height)};
    return !target.clip.Empty();
}

}  // namespace zarvo::gdi

using namespace zarvo::gdi;

namespace {

PointI ToScreen(const Target& target, int32_t x, int32_t y) { return {x + target.originX, y + target.originY}; }

// Draws the segment a..b with the DC's pen (nothing for a null pen), through the queue.
void StrokeSegment(Target& target, const DcObject& dc, PointI a, PointI b) {
    const PenObject* pen = FindPen(dc.pen);
    if (pen == nullptr || pen->style == PS_NULL) return;
    target.pixel = DevicePixel(dc, pen->colour);
    if (pen->width <= 1) {
        QueueThinLine(target, a, b);
    } else {
        QueueWideStroke(target, a, b, pen->width);
    }
    ScreenAsQueued().dirty = true;
}

}  // namespace

DWORD MoveTo(HDC handle, int16_t x, int16_t y) {
    DcObject* dc = FindDc(handle);
    if (dc == nullptr) return 0;
    DWORD previous = static_cast<DWORD>(MAKELONG(static_cast<WORD>(dc->x), static_cast<WORD>(dc->y)));
    dc->x = x;
    dc->y = y;
    return previous;
}

BOOL LineTo(HDC handle, int16_t x, int16_t y) {
    Target target;
    DcObject* dc = nullptr;
    bool drawable = MakeTarget(handle, target, dc, true);
    if (dc == nullptr) return FALSE;
    if (drawable) StrokeSegment(target, *dc, ToScreen(target, dc->x, dc->y), ToScreen(target, x, y));
    dc->x = x;
    dc->y = y;
    return TRUE;
}

BOOL Polygon(HDC handle, const POINT* points, int16_t count) {
    Target target;
    DcObject* dc = nullptr;
    bool drawable = MakeTarget(handle, target, dc, true);
    if (dc == nullptr || points == nullptr || count < 2) return FALSE;
    if (!drawable) return TRUE;
    std::vector<PointI> screenPoints;
    screenPoints.reserve(static_cast<size_t>(count));
    for (int16_t i = 0; i < count; ++i) screenPoints.push_back(ToScreen(target, points[i].x, points[i].y));
    const BrushObject* brush = FindBrush(dc->brush);
    if (brush != nullptr && !brush->hollow) {
        target.pixel = DevicePixel(*dc, brush->colour);
        QueuePolygon(target, screenPoints, dc->fillMode == WINDING);
        ScreenAsQueued().dirty = true;
    }
    for (size_t i = 0; i < screenPoints.size(); ++i) {
        StrokeSegment(target, *dc, screenPoints[i], screenPoints[(i + 1) % screenPoints.size()]);
    }
    return TRUE;
}

int16_t SetPolyFillMode(HDC handle, int16_t mode) {
    DcObject* dc = FindDc(handle);
    if (dc == nullptr || (mode != ALTERNATE && mode != WINDING)) return 0;
    int16_t previous = dc->fillMode;
    dc->fillMode = mode;
    return previous;
}

BOOL PatBlt(HDC handle, int16_t x, int16_t y, int16_t width, int16_t height, DWORD rop) {
    Target target;
    DcObject* dc = nullptr;
    bool drawable = MakeTarget(handle, target, dc, true);
    if (dc == nullptr) return FALSE;
    if (rop != BLACKNESS && rop != WHITENESS && rop != PATCOPY) return FALSE;
    if (!drawable) return TRUE;
    if (rop == BLACKNESS) {
        target.pixel = DevicePixel(*dc, RGB(0, 0, 0));
    } else if (rop == WHITENESS) {
        target.pixel = DevicePixel(*dc, RGB(255, 255, 255));
    } else {
        const BrushObject* brush = FindBrush(dc->brush);
        if (brush == nullptr || brush->hollow) return TRUE;
        target.pixel = DevicePixel(*dc, brush->colour);
    }
    // A negative extent reaches the other way from the corner.
    int64_t left = int64_t{x} + target.originX, top = int64_t{y} + target.originY;
    int64_t right = left + width, bottom = top + height;
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    QueueRect(target, left, top, right, bottom);
    ScreenAsQueued().dirty = true;
    return TRUE;
}

int16_t FillRect(HDC handle, const RECT* rect, HBRUSH brushHandle) {
    Target target;
    DcObject* dc = nullptr;
    bool drawable = MakeTarget(handle, target, dc, true);
    const BrushObject* brush = FindBrush(brushHandle);
    if (dc == nullptr || rect == nullptr || brush == nullptr) return 0;
    if (!drawable || brush->hollow) return 1;
    target.pixel = DevicePixel(*dc, brush->colour);
    QueueRect(target, int64_t{rect->left} + target.originX, int64_t{rect->top} + target.originY,
              int64_t{rect->right} + target.originX, int64_t{rect->bottom} + target.originY);
    ScreenAsQueued().dirty = true;
    return 1;
}

void SetRect(LPRECT rect, int16_t left, int16_t top, int16_t right, int16_t bottom) {
    if (rect == nullptr) return;
    *rect = {left, top, right, bottom};
}
