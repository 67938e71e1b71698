// The drawing calls: current position and lines, polygons, pattern and rectangle fills.
#include <algorithm>
#include <vector>

#include "gdi/colour.h"
#include "gdi/gdi.h"
#include "gdi/raster.h"
#include "gdi/state.h"
#include "gdi/surface.h"
#include "gdi/window_layout.h"
#include "win/user.h"

namespace zarvo::gdi {

namespace {

// Works out where dc draws: its window's surface, origin and visible pieces. False for a DC
// whose window is gone or that has no screen to draw on.
bool Place(DcObject& dc) {
    DrawArea area;
    if (!TheWindowLayout().drawArea(dc.window, dc.wholeWindow, area)) return false;
    Surface* surface = SurfaceFor(area.surface, area.width, area.height);
    if (surface == nullptr) return false;
    // Cutting the area to the surface keeps later drawing from writing outside its pixels.
    core::Box clip = core::Intersection(area.clip, {0, 0, surface->width, surface->height});
    // No pieces means that the clip alone describes what is visible, so pieces left from an
    // earlier place must go.
    dc.pieces.clear();
    if (!area.excluded.empty() || dc.paintClipped) {
        core::Region visible = {clip};
        if (dc.paintClipped) {
            core::Region paint;
            // Each paint box is moved to surface coordinates and cut to the visible area: with the
            // origin at (10, 20), a box from (0, 0) to (5, 5) becomes (10, 20) to (15, 25).
            for (const core::Box& box : dc.paintClip) {
                core::Region part = visible;
                core::Intersect(part, core::Offset(box, area.originX, area.originY));
                paint.insert(paint.end(), part.begin(), part.end());
            }
            visible = std::move(paint);
        }
        for (const core::Box& box : area.excluded) core::Subtract(visible, box);
        // The clip becomes the bounds of what is left, which may also cover hidden pixels between
        // the pieces. Drawing therefore has to go through EachPiece and not rely on the clip
        // alone.
        clip = core::Bounds(visible);
        if (visible.size() > 1) dc.pieces = std::move(visible);
    }
    dc.place = {surface, area.originX, area.originY, clip};
    // Stamped last: a failure above leaves the old stamp, so the next drawing call tries again.
    dc.placedAt = PlacesGeneration();
    return true;
}

}  // namespace

// A false result has two meanings, told apart by object: null for an unknown handle, otherwise a
// valid DC with nothing to draw on. Callers use this to report success for drawing that is merely
// invisible.
bool MakeTarget(HDC handle, Target& target, DcObject*& object, bool keepQueued) {
    object = FindDc(handle);
    if (object == nullptr) return false;
    EnsureScreen();
    // Drawing calls come by the thousand between window changes: the place is kept.
    if (object->placedAt != PlacesGeneration() && !Place(*object)) return false;
    // A caller that writes pixels itself needs the earlier queued drawings on the surface first,
    // or they would later cover its output. Callers that add to the queue pass keepQueued, as the
    // queue keeps the order.
    if (!keepQueued) DrawQueued();
    const DcObject::Place& place = object->place;
    Surface* surface = place.surface;
    target.surface = surface;
    target.stride = surface->width;
    target.pixels8 = surface->pixels8.empty() ? nullptr : surface->pixels8.data();
    target.pixels32 = surface->pixels32.empty() ? nullptr : surface->pixels32.data();
    target.originX = place.originX;
    target.originY = place.originY;
    target.clip = {place.clip.left, place.clip.top, place.clip.right, place.clip.bottom};
    if (target.clip.Empty()) return false;
    // Whatever the call draws lies in the clip.
    MarkChanged(*surface, place.clip);
    return true;
}

void Drawn(const Target& target) {
    (void)target;
    // Set even though the drawing may still be waiting in the queue.
    ScreenAsQueued().dirty = true;
}

}  // namespace zarvo::gdi

using namespace zarvo::gdi;

namespace {

PointI ToSurface(const Target& target, int32_t x, int32_t y) { return {x + target.originX, y + target.originY}; }

// Draws the segment a..b with the DC's pen (nothing for a null pen), through the queue.
void StrokeSegment(Target& target, const DcObject& dc, PointI a, PointI b) {
    const PenObject* pen = FindPen(dc.pen);
    if (pen == nullptr || pen->style == PS_NULL) return;
    // The queue's records hold their own copy of the target, so the colour is settled here and a
    // later change of pen does not alter a stroke already queued.
    target.pixel = DevicePixel(dc, pen->colour);
    EachPiece(target, dc, [&](const Target& piece) {
        // Widths 0 and 1 both give the one-pixel line.
        if (pen->width <= 1) {
            QueueThinLine(piece, a, b);
        } else {
            QueueWideStroke(piece, a, b, pen->width);
        }
    });
    Drawn(target);
}

}  // namespace

DWORD MoveTo(HDC handle, int16_t x, int16_t y) {
    DcObject* dc = FindDc(handle);
    if (dc == nullptr) return 0;
    // x goes in the low word and y in the high one. The casts to WORD keep a negative coordinate
    // within its half: (3, -1) gives 0xFFFF0003.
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
    if (drawable) StrokeSegment(target, *dc, ToSurface(target, dc->x, dc->y), ToSurface(target, x, y));
    // The position moves even when nothing could be drawn, so that a following LineTo starts from
    // the right point.
    dc->x = x;
    dc->y = y;
    return TRUE;
}

BOOL Polygon(HDC handle, const POINT* points, int16_t count) {
    Target target;
    DcObject* dc = nullptr;
    bool drawable = MakeTarget(handle, target, dc, true);
    if (dc == nullptr || points == nullptr || count < 2) return FALSE;
    // The arguments were good, so a polygon that cannot be seen still counts as drawn.
    if (!drawable) return TRUE;
    std::vector<PointI> screenPoints;
    screenPoints.reserve(static_cast<size_t>(count));
    for (int16_t i = 0; i < count; ++i) screenPoints.push_back(ToSurface(target, points[i].x, points[i].y));
    const BrushObject* brush = FindBrush(dc->brush);
    if (brush != nullptr && !brush->hollow) {
        target.pixel = DevicePixel(*dc, brush->colour);
        EachPiece(target, *dc,
                  [&](const Target& piece) { QueuePolygon(piece, screenPoints, dc->fillMode == WINDING); });
        Drawn(target);
    }
    // The outline is queued after the fill and so lies on top of it. The remainder closes the
    // figure: three points give the segments 0-1, 1-2 and 2-0. A hollow brush skips only the fill.
    for (size_t i = 0; i < screenPoints.size(); ++i) {
        StrokeSegment(target, *dc, screenPoints[i], screenPoints[(i + 1) % screenPoints.size()]);
    }
    return TRUE;
}

int16_t SetPolyFillMode(HDC handle, int16_t mode) {
    DcObject* dc = FindDc(handle);
    // An unknown mode returns 0 and leaves the current one in place.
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
    // Tested before drawable, so an unsupported operation fails even for a window that cannot be
    // drawn on.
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
    // The sums are 64-bit, so origin plus extent cannot overflow. With the origin at 0, x = 10 and
    // width = -4 give 10 and 6, which the swap turns into columns 6 to 9, the right edge being
    // exclusive.
    int64_t right = left + width, bottom = top + height;
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    // The edges may lie far outside the piece; QueueRect clamps them to its clip before narrowing
    // them to 32 bits.
    EachPiece(target, *dc, [&](const Target& piece) { QueueRect(piece, left, top, right, bottom); });
    Drawn(target);
    return TRUE;
}

int16_t FillRect(HDC handle, const RECT* rect, HBRUSH brushHandle) {
    Target target;
    DcObject* dc = nullptr;
    bool drawable = MakeTarget(handle, target, dc, true);
    // The brush comes from the argument; the one selected in the DC is neither used nor changed.
    const BrushObject* brush = FindBrush(brushHandle);
    if (dc == nullptr || rect == nullptr || brush == nullptr) return 0;
    // A hollow brush or an invisible window is a success with nothing to paint, unlike the bad
    // arguments above.
    if (!drawable || brush->hollow) return 1;
    target.pixel = DevicePixel(*dc, brush->colour);
    // Unlike in PatBlt, the edges are passed on as given, without swapping an inverted pair.
    const int64_t left = int64_t{rect->left} + target.originX, top = int64_t{rect->top} + target.originY;
    const int64_t right = int64_t{rect->right} + target.originX, bottom = int64_t{rect->bottom} + target.originY;
    EachPiece(target, *dc, [&](const Target& piece) { QueueRect(piece, left, top, right, bottom); });
    Drawn(target);
    return 1;
}

void SetRect(LPRECT rect, int16_t left, int16_t top, int16_t right, int16_t bottom) {
    if (rect == nullptr) return;
    *rect = {left, top, right, bottom};
}
