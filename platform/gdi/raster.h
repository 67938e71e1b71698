// The rasteriser: spans, one-pixel lines, round-ended wide strokes and even-odd or winding
// polygon fills, all written row by row into the screen's framebuffer and clipped to a
// rectangle. Coordinates are 32-bit screen coordinates; integer points are pixel corners, so
// pixel (x, y) has its centre at (x + 0.5, y + 0.5), and a shape takes the pixels whose centres
// it covers. One-pixel lines set the pixel whose corner the point is, and odd-width strokes run
// through pixel centres (see WideStroke).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

#include "gdi/state.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zarvo::gdi {

struct Surface;

// Sets count bytes at p to value. A polygon row is many short spans, for which the call into
// the C library and its dispatch on the length cost more than the stores: spans up to 64 bytes
// are written inline with overlapping stores, longer ones by memset.
inline void Fill8(uint8_t* p, size_t count, uint8_t value) {
#if defined(__SSE2__)
    if (count > 64) {
        std::memset(p, value, count);
        return;
    }
    if (count >= 16) {
        const __m128i v = _mm_set1_epi8(static_cast<char>(value));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + count - 16), v);
        if (count > 32) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), v);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + count - 32), v);
        }
        return;
    }
    const uint64_t v = 0x0101010101010101ULL * value;
    if (count >= 8) {
        std::memcpy(p, &v, 8);
        std::memcpy(p + count - 8, &v, 8);
    } else if (count >= 4) {
        const auto v4 = static_cast<uint32_t>(v);
        std::memcpy(p, &v4, 4);
        std::memcpy(p + count - 4, &v4, 4);
    } else if (count > 0) {
        p[0] = value;
        p[count / 2] = value;
        p[count - 1] = value;
    }
#else
    std::memset(p, value, count);
#endif
}

// floor(n / d) for d > 0.
inline int64_t FloorDiv(int64_t n, int64_t d) {
    const int64_t q = n / d;
    return q * d > n ? q - 1 : q;
}

struct ClipRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom excluded
    bool Empty() const { return right <= left || bottom <= top; }
};

struct PointI {
    int32_t x, y;
};

// Where and how a drawing call writes: the surface's pixels, the clip rectangle in the surface's
// coordinates, the DC's origin there and the pixel value to write.
struct Target {
    Surface* surface = nullptr;  // the surface the pixels belong to
    uint8_t* pixels8 = nullptr;
    uint32_t* pixels32 = nullptr;
    int32_t stride = 0;
    ClipRect clip;
    int32_t originX = 0, originY = 0;
    uint32_t pixel = 0;

    // Fills pixels x0..x1 - 1 of row y, clipped. Inline: every shape calls it once per row.
    void Span(int64_t y, int64_t x0, int64_t x1) const {
        if (y < clip.top || y >= clip.bottom) return;
        x0 = std::max<int64_t>(x0, clip.left);
        x1 = std::min<int64_t>(x1, clip.right);
        if (x0 >= x1) return;
        const size_t offset = static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(x0);
        const auto count = static_cast<size_t>(x1 - x0);
        if (pixels8 != nullptr) {
            Fill8(pixels8 + offset, count, static_cast<uint8_t>(pixel & 0xFF));
        } else if (pixels32 != nullptr) {
            std::fill_n(pixels32 + offset, count, pixel);
        }
    }
    void Rect(int64_t left, int64_t top, int64_t right, int64_t bottom) const;
};

// The target of dc: its window's client area in its surface, clipped to the surface and the
// window's ancestors, which from here on counts as changed in the surface. False for a DC that
// cannot draw (unknown DC, window gone, no screen, nothing of the window visible).
// Queued strokes are drawn first, unless the caller is about to queue more (keepQueued). When
// siblings above the window (or the DC's paint clip) leave a visible part that is not one
// rectangle, object->pieces holds its rectangles and the drawing is done once in each
// (EachPiece); target.clip is then their bounds.
bool MakeTarget(HDC dc, Target& target, DcObject*& object, bool keepQueued = false);
// Calls draw(target) once per visible piece of the DC's clip, each with its own clip.
template <typename Draw>
void EachPiece(const Target& target, const DcObject& dc, Draw&& draw) {
    if (dc.pieces.empty()) {
        draw(target);
        return;
    }
    Target piece = target;
    for (const core::Box& box : dc.pieces) {
        piece.clip = {box.left, box.top, box.right, box.bottom};
        draw(piece);
    }
}
// Notes that a drawing call changed pixels of the target, so that a frame is presented (the
// target's clip already counts as changed in its surface).
void Drawn(const Target& target);

// One-pixel line from a to b, leaving out b.
void ThinLine(const Target& target, PointI a, PointI b);
// The points within width / 2 of the segment a..b (a round-ended stroke), sampled at pixel
// centres; the segment joins the pixel corners a and b for even widths, their centres for odd.
void WideStroke(const Target& target, PointI a, PointI b, uint32_t width);
// Pixels whose centres lie inside the polygon by the even-odd rule (winding: nonzero rule).
void FillPolygon(const Target& target, std::span<const PointI> points, bool winding);

// The same drawings, drawn later or at once (see draw_queue.h): what they write is exactly what
// drawing them at once in the same order would write. DrawQueued draws whatever is queued; everything that
// reads the framebuffer, or writes it at once, calls it first (TheScreen() does).
void QueueWideStroke(const Target& target, PointI a, PointI b, uint32_t width);
void QueueThinLine(const Target& target, PointI a, PointI b);
void QueuePolygon(const Target& target, std::span<const PointI> points, bool winding);
void QueueRect(const Target& target, int64_t left, int64_t top, int64_t right, int64_t bottom);
bool DrawingQueued();
void DrawQueued();
// Forgets the queued drawing undrawn, for a framebuffer about to be freed.
void DiscardQueued();

}  // namespace zarvo::gdi
