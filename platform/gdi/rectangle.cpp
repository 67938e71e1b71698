// Rectangle (a brush-filled interior inside a pen-drawn border), and the drawing that inverts
// pixels, so that drawing it again takes it away: InvertRect, the caret's rectangle and
// DrawFocusRect's dotted outline.
#include <algorithm>

#include "gdi/colour.h"
#include "gdi/gdi.h"
#include "gdi/raster.h"
#include "gdi/state.h"
#include "win/user.h"

using namespace zarvo::gdi;

namespace {

// Inverts one pixel: an index of the palette and 16-colour devices becomes its complement
// (the static colours sit so that black and white, the greys and the primaries swap), a
// true-colour pixel its complementary colour.
void InvertPixel(const Target& target, int64_t x, int64_t y) {
    if (x < target.clip.left || x >= target.clip.right || y < target.clip.top || y >= target.clip.bottom) return;
    const size_t offset = static_cast<size_t>(y) * static_cast<size_t>(target.stride) + static_cast<size_t>(x);
    if (target.pixels8 != nullptr) {
        target.pixels8[offset] ^= 0xFF;
    } else if (target.pixels32 != nullptr) {
        target.pixels32[offset] ^= 0x00FFFFFF;
    }
}

}  // namespace

BOOL Rectangle(HDC handle, int16_t left, int16_t top, int16_t right, int16_t bottom) {
    Target target;
    DcObject* dc = nullptr;
    bool drawable = MakeTarget(handle, target, dc);
    if (dc == nullptr) return FALSE;
    if (!drawable) return TRUE;
    int64_t l = int64_t{std::min(left, right)} + target.originX, r = int64_t{std::max(left, right)} + target.originX;
    int64_t t = int64_t{std::min(top, bottom)} + target.originY, b = int64_t{std::max(top, bottom)} + target.originY;

    EachPiece(target, *dc, [&](Target piece) {
        // The figure takes the pixels from left to right - 1 and top to bottom - 1: without a pen
        // that is all the brush's, with one the border covers its outermost ring.
        const BrushObject* brush = FindBrush(dc->brush);
        if (brush != nullptr && !brush->hollow) {
            piece.pixel = DevicePixel(*dc, brush->colour);
            piece.Rect(l, t, r - 1, b - 1);
        }
        const PenObject* pen = FindPen(dc->pen);
        if (pen != nullptr && pen->style != PS_NULL && r - l >= 2 && b - t >= 2) {
            // A wider pen is centred on that ring, square-cornered.
            const int64_t width = std::max<int64_t>(pen->width, 1);
            const int64_t outer = width / 2, inner = (width + 1) / 2;
            const int64_t ol = l - outer, ot = t - outer, orr = r - 1 + inner, ob = b - 1 + inner;
            const int64_t il = l + inner, it = t + inner, ir = r - 1 - outer, ib = b - 1 - outer;
            piece.pixel = DevicePixel(*dc, pen->colour);
            if (il >= ir || it >= ib) {
                piece.Rect(ol, ot, orr, ob);
            } else {
                piece.Rect(ol, ot, orr, it);
                piece.Rect(ol, ib, orr, ob);
                piece.Rect(ol, it, il, ib);
                piece.Rect(ir, it, orr, ib);
            }
        }
    });
    Drawn(target);
    return TRUE;
}

namespace zarvo::gdi {

void InvertArea(HDC handle, const RECT& rect, bool checkered) {
    Target target;
    DcObject* dc = nullptr;
    if (!MakeTarget(handle, target, dc)) return;
    EachPiece(target, *dc, [&](const Target& piece) {
        const int64_t left = std::max<int64_t>(int64_t{rect.left} + piece.originX, piece.clip.left);
        const int64_t right = std::min<int64_t>(int64_t{rect.right} + piece.originX, piece.clip.right);
        const int64_t top = std::max<int64_t>(int64_t{rect.top} + piece.originY, piece.clip.top);
        const int64_t bottom = std::min<int64_t>(int64_t{rect.bottom} + piece.originY, piece.clip.bottom);
        for (int64_t y = top; y < bottom; ++y) {
            for (int64_t x = left; x < right; ++x) {
                if (!checkered || ((x - piece.originX + y - piece.originY) & 1) == 0) InvertPixel(piece, x, y);
            }
        }
    });
    Drawn(target);
}

}  // namespace zarvo::gdi

void InvertRect(HDC dc, const RECT* rect) {
    if (rect != nullptr) InvertArea(dc, *rect, false);
}

void DrawFocusRect(HDC handle, const RECT* rect) {
    Target target;
    DcObject* dc = nullptr;
    if (rect == nullptr || !MakeTarget(handle, target, dc)) return;
    if (rect->right <= rect->left || rect->bottom <= rect->top) return;
    // Every other pixel of the outline, on a checkerboard of the DC's own coordinates, so that
    // the dots stay put when the window moves. Each pixel is inverted once, also when the
    // rectangle is one pixel wide or high.
    EachPiece(target, *dc, [&](const Target& piece) {
        auto dot = [&](int32_t x, int32_t y) {
            if (((x + y) & 1) == 0) InvertPixel(piece, int64_t{x} + piece.originX, int64_t{y} + piece.originY);
        };
        const int32_t last = rect->right - 1, bottom = rect->bottom - 1;
        for (int32_t y = rect->top; y <= bottom; ++y) {
            if (y == rect->top || y == bottom) {
                for (int32_t x = rect->left; x <= last; ++x) dot(x, y);
            } else {
                dot(rect->left, y);
                if (last != rect->left) dot(last, y);
            }
        }
    });
    Drawn(target);
}
