// The rasteriser's shapes against brute-force pixel-centre tests, on a canvas whose clip
// rectangle is surrounded by a margin that must stay untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "gdi/draw_queue.h"
#include "gdi/raster.h"
#include "pictures.h"

namespace {

using zarvo::gdi::ClipRect;
using zarvo::gdi::PointI;
using zarvo::gdi::Target;

__extension__ using Int128 = __int128;

// A W x H buffer whose clip is the inner rectangle clip; pixels are 0 until drawn (value 1).
struct Canvas {
    int32_t width, height;
    ClipRect clip;
    std::vector<uint8_t> pixels;
    Target target;

    Canvas(int32_t w, int32_t h, ClipRect c) : width(w), height(h), clip(c), pixels(static_cast<size_t>(w) * h) {
        target.pixels8 = pixels.data();
        target.stride = w;
        target.clip = c;
        target.pixel = 1;
    }
    bool At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x] != 0; }
    bool InClip(int32_t x, int32_t y) const {
        return x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
    }
};

// Pixel centre (X, Y) in doubled coordinates.
int64_t Centre(int32_t v) { return 2 * int64_t{v} + 1; }

bool InsidePolygon(const std::vector<PointI>& points, int32_t x, int32_t y, bool winding) {
    const int64_t X = Centre(x), Y = Centre(y);
    int32_t parity = 0, turns = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        PointI p = points[i], q = points[(i + 1) % points.size()];
        int32_t direction = 1;
        if (p.y > q.y) std::swap(p, q), direction = -1;
        if (!(2 * int64_t{p.y} < Y && Y < 2 * int64_t{q.y})) continue;
        // The edge crosses row Y at or left of X.
        if ((X - 2 * int64_t{p.x}) * (2 * int64_t{q.y} - 2 * p.y) >=
            (Y - 2 * int64_t{p.y}) * (2 * int64_t{q.x} - 2 * p.x)) {
            parity ^= 1;
            turns += direction;
        }
    }
    return winding ? turns != 0 : parity != 0;
}

bool InsideStroke(PointI a, PointI b, uint32_t width, int32_t x, int32_t y) {
    const int64_t centred = width % 2;  // odd widths run along pixel centres
    const int64_t X = Centre(x), Y = Centre(y), ax = 2 * int64_t{a.x} + centred, ay = 2 * int64_t{a.y} + centred;
    const int64_t dx = 2 * (int64_t{b.x} - a.x), dy = 2 * (int64_t{b.y} - a.y), w = width;
    const int64_t px = X - ax, py = Y - ay, along = px * dx + py * dy, length2 = dx * dx + dy * dy;
    if (along <= 0) return px * px + py * py <= w * w;
    if (along >= length2) {
        const int64_t qx = px - dx, qy = py - dy;
        return qx * qx + qy * qy <= w * w;
    }
    const Int128 across = Int128{px} * dy - Int128{py} * dx;
    return across * across <= Int128{w} * w * length2;
}

TEST(FillPolygon, MatchesThePixelCentreRuleOnRandomPolygons) {
    std::mt19937 random(12345);
    for (int32_t round = 0; round < 300; ++round) {
        const bool winding = round % 3 == 2;
        Canvas canvas(64, 48, {6, 5, 58, 43});
        std::vector<PointI> points(3 + random() % 12);
        for (PointI& p : points) p = {static_cast<int32_t>(random() % 80) - 8, static_cast<int32_t>(random() % 64) - 8};
        zarvo::gdi::FillPolygon(canvas.target, points, winding);
        for (int32_t y = 0; y < canvas.height; ++y) {
            for (int32_t x = 0; x < canvas.width; ++x) {
                const bool expected = canvas.InClip(x, y) && InsidePolygon(points, x, y, winding);
                ASSERT_EQ(canvas.At(x, y), expected) << "round " << round << " pixel " << x << "," << y;
            }
        }
    }
}

// Edges between vertices a billion pixels apart have doubled extents beyond 31 bits, so the
// fill walks them in 64-bit integers; their crossings must still follow the pixel-centre rule.
TEST(FillPolygon, MatchesThePixelCentreRuleWithFarAwayVertices) {
    std::mt19937 random(777);
    auto far = [&](int64_t reach) {
        return static_cast<int32_t>(static_cast<int64_t>(random() % (2 * reach + 1)) - reach);
    };
    for (int32_t round = 0; round < 200; ++round) {
        const bool winding = round % 2 == 1;
        Canvas canvas(64, 48, {6, 5, 58, 43});
        std::vector<PointI> points(3 + random() % 6);
        for (PointI& p : points) p = {static_cast<int32_t>(random() % 80) - 8, static_cast<int32_t>(random() % 64) - 8};
        // An edge from far above the canvas to far below it, and one from far to the side.
        const auto farY = static_cast<int32_t>(600000000 + random() % 400000000);
        const size_t i = random() % points.size();
        points[i].y = farY;
        points[(i + 1) % points.size()].y = -farY;
        if (round % 2 == 0) points[(i + 2) % points.size()].x = far(1000000000);
        zarvo::gdi::FillPolygon(canvas.target, points, winding);
        for (int32_t y = 0; y < canvas.height; ++y) {
            for (int32_t x = 0; x < canvas.width; ++x) {
                const bool expected = canvas.InClip(x, y) && InsidePolygon(points, x, y, winding);
                ASSERT_EQ(canvas.At(x, y), expected) << "round " << round << " pixel " << x << "," << y;
            }
        }
    }
}

TEST(FillPolygon, FillsNothingOutsideTheBoundingBox) {
    Canvas canvas(40, 40, {0, 0, 40, 40});
    const std::vector<PointI> star = {{20, 2}, {26, 36}, {4, 14}, {36, 14}, {14, 36}};
    zarvo::gdi::FillPolygon(canvas.target, star, false);
    for (int32_t y = 0; y < 40; ++y) {
        for (int32_t x = 0; x < 40; ++x) {
            if (x < 4 || x >= 36 || y < 2 || y >= 36) {
                EXPECT_FALSE(canvas.At(x, y)) << x << "," << y;
            }
        }
    }
    // The pentagon in the middle of a star is outside by the even-odd rule, inside by winding.
    EXPECT_FALSE(canvas.At(20, 18));
    zarvo::gdi::FillPolygon(canvas.target, star, true);
    EXPECT_TRUE(canvas.At(20, 18));
}

TEST(WideStroke, MatchesTheRoundEndedStrokeAndStaysInItsBox) {
    std::mt19937 random(777);
    for (int32_t round = 0; round < 300; ++round) {
        Canvas canvas(80, 80, {4, 6, 76, 72});
        const PointI a{static_cast<int32_t>(random() % 100) - 10, static_cast<int32_t>(random() % 100) - 10};
        const int32_t reach = round % 2 == 0 ? 20 : 60;  // short strokes and long ones
        const PointI b = round % 5 == 0 ? a
                                        : PointI{a.x + static_cast<int32_t>(random() % (2 * reach + 1)) - reach,
                                                 a.y + static_cast<int32_t>(random() % (2 * reach + 1)) - reach};
        const uint32_t width = 2 + random() % 40;
        zarvo::gdi::WideStroke(canvas.target, a, b, width);
        for (int32_t y = 0; y < canvas.height; ++y) {
            for (int32_t x = 0; x < canvas.width; ++x) {
                const bool expected = canvas.InClip(x, y) && InsideStroke(a, b, width, x, y);
                ASSERT_EQ(canvas.At(x, y), expected) << "round " << round << " pixel " << x << "," << y;
            }
        }
    }
}

TEST(WideStroke, IsSymmetricAboutItsLineAndItsMidpoint) {
    struct Case {
        PointI a, b;
        uint32_t width;
    };
    const Case cases[] = {
        {{20, 50}, {80, 50}, 10}, {{20, 50}, {80, 50}, 11}, {{50, 10}, {50, 90}, 7},
        {{20, 20}, {80, 80}, 9},  {{30, 40}, {70, 70}, 20}, {{41, 47}, {59, 53}, 31},
    };
    for (const Case& c : cases) {
        Canvas canvas(100, 100, {0, 0, 100, 100});
        zarvo::gdi::WideStroke(canvas.target, c.a, c.b, c.width);
        // Mirror images of pixel x: about a corner line 2m - x - 1, about a centre line 2m - x.
        const int32_t odd = static_cast<int32_t>(c.width % 2);
        const int32_t sx = c.a.x + c.b.x - 1 + odd, sy = c.a.y + c.b.y - 1 + odd;
        int32_t count = 0;
        for (int32_t y = 0; y < 100; ++y) {
            for (int32_t x = 0; x < 100; ++x) {
                if (!canvas.At(x, y)) continue;
                ++count;
                // Half-turn about the midpoint: pixel centre c -> 2m - c.
                ASSERT_TRUE(canvas.At(sx - x, sy - y)) << x << "," << y;
                // Mirror in the line itself, where the mirror of a pixel is a pixel.
                if (c.a.y == c.b.y) {
                    ASSERT_TRUE(canvas.At(x, 2 * c.a.y - 1 + odd - y));
                }
                if (c.a.x == c.b.x) {
                    ASSERT_TRUE(canvas.At(2 * c.a.x - 1 + odd - x, y));
                }
                if (c.b.x - c.a.x == c.b.y - c.a.y) {
                    ASSERT_TRUE(canvas.At(y - c.a.y + c.a.x, x - c.a.x + c.a.y));
                }
            }
        }
        EXPECT_GT(count, 0);
    }
}

TEST(WideStroke, IsExactlyAsWideAsThePenAcrossAStraightRun) {
    for (uint32_t width : {2u, 3u, 10u, 41u}) {
        Canvas canvas(120, 120, {0, 0, 120, 120});
        zarvo::gdi::WideStroke(canvas.target, {20, 60}, {100, 60}, width);
        int32_t rows = 0;
        for (int32_t y = 0; y < 120; ++y) rows += canvas.At(60, y) ? 1 : 0;
        EXPECT_EQ(rows, static_cast<int32_t>(width));
    }
}

TEST(ThinLine, LeavesOutItsLastPointAndStepsOnePixelAtATime) {
    const PointI ends[] = {{10, 10}, {30, 17}, {3, 25}, {10, 40}, {10, 10}, {29, 29}, {0, 10}, {40, 11}};
    for (const PointI& a : ends) {
        for (const PointI& b : ends) {
            Canvas canvas(48, 48, {0, 0, 48, 48});
            zarvo::gdi::ThinLine(canvas.target, a, b);
            const int32_t expected = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
            int32_t count = 0;
            for (int32_t y = 0; y < 48; ++y) {
                for (int32_t x = 0; x < 48; ++x) {
                    if (!canvas.At(x, y)) continue;
                    ++count;
                    EXPECT_TRUE(x >= std::min(a.x, b.x) && x <= std::max(a.x, b.x) && y >= std::min(a.y, b.y) &&
                                y <= std::max(a.y, b.y));
                }
            }
            EXPECT_EQ(count, expected);
            if (expected > 0) {
                EXPECT_TRUE(canvas.At(a.x, a.y));
                EXPECT_FALSE(canvas.At(b.x, b.y));
            }
        }
    }
}

// Step i of a line sets the pixel i steps along its longer extent M and k(i) along the shorter
// m, k(i) = floor((2 m i + M - t) / 2M), t = 1 when the shorter coordinate decreases (a tie
// steps towards larger coordinates). Long lines reach the walk that runs in several parts.
TEST(ThinLine, SetsThePixelsOfTheMidpointRuleOnLongLines) {
    std::mt19937 random(31);
    constexpr int32_t kSize = 420;
    for (int32_t round = 0; round < 300; ++round) {
        const PointI a{static_cast<int32_t>(random() % kSize), static_cast<int32_t>(random() % kSize)};
        const PointI b{static_cast<int32_t>(random() % kSize), static_cast<int32_t>(random() % kSize)};
        Canvas canvas(kSize, kSize, {0, 0, kSize, kSize}), expected(kSize, kSize, {0, 0, kSize, kSize});
        zarvo::gdi::ThinLine(canvas.target, a, b);
        const int64_t dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
        const int64_t sx = b.x >= a.x ? 1 : -1, sy = b.y >= a.y ? 1 : -1;
        const bool xMajor = dx >= dy;
        const int64_t major = xMajor ? dx : dy, minor = xMajor ? dy : dx, tie = (xMajor ? sy : sx) > 0 ? 0 : 1;
        for (int64_t i = 0; i < major; ++i) {
            const int64_t k = (2 * minor * i + major - tie) / (2 * major);
            const int64_t x = a.x + sx * (xMajor ? i : k), y = a.y + sy * (xMajor ? k : i);
            expected.pixels[static_cast<size_t>(y * kSize + x)] = 1;
        }
        ASSERT_TRUE(test_pictures::SamePicture("thin-line", kSize, kSize, canvas.pixels, expected.pixels))
            << "round " << round << ": " << a.x << "," << a.y << " to " << b.x << "," << b.y;
    }
}

// A line cut by the clip rectangle sets exactly the pixels there that the whole line sets.
TEST(ThinLine, ClippedSetsWhatTheWholeLineSetsInsideTheClip) {
    std::mt19937 random(2024);
    auto coordinate = [&] { return static_cast<int32_t>(random() % 160); };
    for (int32_t round = 0; round < 2000; ++round) {
        const PointI a{coordinate(), coordinate()}, b{coordinate(), coordinate()};
        const int32_t left = coordinate(), top = coordinate();
        const ClipRect clip{left, top, left + static_cast<int32_t>(random() % 60),
                            top + static_cast<int32_t>(random() % 60)};
        Canvas whole(220, 220, {0, 0, 220, 220}), clipped(220, 220, clip);
        zarvo::gdi::ThinLine(whole.target, a, b);
        zarvo::gdi::ThinLine(clipped.target, a, b);
        for (int32_t y = 0; y < 220; ++y) {
            for (int32_t x = 0; x < 220; ++x) {
                ASSERT_EQ(clipped.At(x, y), whole.At(x, y) && clipped.InClip(x, y))
                    << "round " << round << " pixel " << x << "," << y;
            }
        }
    }
}

TEST(Raster, ExtremeCoordinatesAndWidthsNeverLeaveTheClip) {
    std::mt19937 random(99);
    auto coordinate = [&] { return static_cast<int32_t>(random() % 65536) - 32768 + 40; };
    for (int32_t round = 0; round < 200; ++round) {
        Canvas canvas(80, 60, {10, 10, 70, 50});
        const PointI a{coordinate(), coordinate()}, b{coordinate(), coordinate()};
        zarvo::gdi::ThinLine(canvas.target, a, b);
        zarvo::gdi::WideStroke(canvas.target, a, b, round % 2 == 0 ? 65535u : 2u + random() % 300);
        const std::vector<PointI> polygon = {a, b, {coordinate(), coordinate()}, {coordinate(), coordinate()}};
        zarvo::gdi::FillPolygon(canvas.target, polygon, round % 2 == 1);
        for (int32_t y = 0; y < canvas.height; ++y) {
            for (int32_t x = 0; x < canvas.width; ++x) {
                if (!canvas.InClip(x, y)) {
                    ASSERT_FALSE(canvas.At(x, y)) << round << ": " << x << "," << y;
                }
            }
        }
    }
}

// Strokes drawn through the queue against the same strokes drawn one by one: random ends around
// and beyond the canvas, widths from 2 to wider than the canvas, ends that coincide, clips that
// differ from stroke to stroke, strokes that repeat an earlier one (either way round, or with
// another width or clip) and batches from one stroke to hundreds, over a canvas that is not
// blank, so that pixels no stroke reaches must keep their values.
TEST(StrokeQueue, DrawsExactlyWhatDrawingEachStrokeAtOnceDraws) {
    std::mt19937 random(4242);
    auto coordinate = [&](int32_t size) { return static_cast<int32_t>(random() % (size + 80)) - 40; };
    for (int32_t round = 0; round < 120; ++round) {
        const int32_t width = 60 + static_cast<int32_t>(random() % 200),
                      height = 40 + static_cast<int32_t>(random() % 150);
        const ClipRect whole{3, 5, width - 2, height - 4};
        Canvas direct(width, height, whole), queued(width, height, whole);
        for (size_t i = 0; i < direct.pixels.size(); ++i)
            direct.pixels[i] = queued.pixels[i] = static_cast<uint8_t>(i * 7);
        const int32_t count = round % 10 == 0 ? 1 : 2 + static_cast<int32_t>(random() % 300);
        struct Repeat {
            PointI a, b;
            uint32_t pen;
            ClipRect clip;
        };
        std::vector<Repeat> drawn;
        for (int32_t i = 0; i < count; ++i) {
            Target target = direct.target;
            target.pixel = 1 + random() % 255;
            if (random() % 4 == 0) {
                target.clip = {static_cast<int32_t>(random() % (width / 2)),
                               static_cast<int32_t>(random() % (height / 2)),
                               width / 2 + static_cast<int32_t>(random() % (width / 2)),
                               height / 2 + static_cast<int32_t>(random() % (height / 2))};
            }
            PointI a{coordinate(width), coordinate(height)};
            PointI b = random() % 8 == 0 ? a : PointI{coordinate(width), coordinate(height)};
            uint32_t pen = random() % 50 == 0 ? 1000u : 2u + random() % 120;
            if (!drawn.empty() && random() % 4 == 0) {
                const Repeat& earlier = drawn[random() % drawn.size()];
                a = earlier.a, b = earlier.b;
                if (random() % 2 == 0) std::swap(a, b);
                if (random() % 3 == 0) target.clip = earlier.clip;
                pen = random() % 3 == 0 ? pen : earlier.pen;
            }
            drawn.push_back({a, b, pen, target.clip});
            zarvo::gdi::WideStroke(target, a, b, pen);
            target.pixels8 = queued.pixels.data();
            zarvo::gdi::QueueWideStroke(target, a, b, pen);
        }
        zarvo::gdi::DrawQueued();
        EXPECT_FALSE(zarvo::gdi::DrawingQueued());
        ASSERT_TRUE(test_pictures::SamePicture("queued-strokes", width, height, queued.pixels, direct.pixels))
            << "round " << round << ", " << count << " strokes";
    }
}

// Every kind of queued drawing (wide strokes, one-pixel lines, polygon fills, rectangles), mixed
// in one batch, against the same drawings made at once in the same order: over a canvas of
// several bands of rows, and over one drawn in one band, where what waits behind nothing is drawn
// at once; shapes that cross band edges, lie within one band, reach beyond the canvas or are
// clipped to a part of it, over a canvas that is not blank.
TEST(DrawQueue, DrawsEveryKindExactlyAsDrawingEachAtOnce) {
    std::mt19937 random(1717);
    const int32_t width = 256, height = 9000;
    const ClipRect whole{2, 3, width - 1, height - 2};
    Canvas direct(width, height, whole), queued(width, height, whole);
    auto coordinate = [&](int32_t from, int32_t span) { return from + static_cast<int32_t>(random() % span); };
    for (int32_t round = 0; round < 16; ++round) {
        // Bands of 2048 rows in the even rounds; in the odd ones the caches choose, which on
        // most machines means one band.
        zarvo::gdi::ForceBandBytes(round % 2 == 0 ? 512 * 1024 : 0);
        for (size_t i = 0; i < direct.pixels.size(); ++i)
            direct.pixels[i] = queued.pixels[i] = static_cast<uint8_t>(i * 7 + round);
        const int32_t count = 2 + static_cast<int32_t>(random() % 200);
        for (int32_t i = 0; i < count; ++i) {
            Target target = direct.target;
            target.pixel = 1 + random() % 255;
            if (random() % 4 == 0) {
                const int32_t top = coordinate(0, height - 100);
                target.clip = {coordinate(0, width / 2), top, coordinate(width / 2, width / 2),
                               top + coordinate(1, 3000)};
                target.clip.bottom = std::min(target.clip.bottom, height);
            }
            // Most shapes within a stretch of a few hundred rows, some over the whole canvas.
            const int32_t reach = random() % 6 == 0 ? height + 80 : 400;
            const int32_t base = reach > height ? -40 : coordinate(-40, height);
            auto point = [&] { return PointI{coordinate(-40, width + 80), coordinate(base, reach)}; };
            Target other = target;
            other.pixels8 = queued.pixels.data();
            switch (random() % 4) {
                case 0: {
                    const PointI a = point(), b = point();
                    const uint32_t pen = 2 + random() % 90;
                    zarvo::gdi::WideStroke(target, a, b, pen);
                    zarvo::gdi::QueueWideStroke(other, a, b, pen);
                    break;
                }
                case 1: {
                    const PointI a = point(), b = point();
                    zarvo::gdi::ThinLine(target, a, b);
                    zarvo::gdi::QueueThinLine(other, a, b);
                    break;
                }
                case 2: {
                    std::vector<PointI> points(3 + random() % 40);
                    for (PointI& p : points) p = point();
                    const bool winding = random() % 2 == 0;
                    zarvo::gdi::FillPolygon(target, points, winding);
                    zarvo::gdi::QueuePolygon(other, points, winding);
                    break;
                }
                default: {
                    const PointI a = point(), b = point();
                    target.Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
                    zarvo::gdi::QueueRect(other, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                          std::max(a.y, b.y));
                    break;
                }
            }
        }
        zarvo::gdi::DrawQueued();
        EXPECT_FALSE(zarvo::gdi::DrawingQueued());
        const auto differs = std::mismatch(queued.pixels.begin(), queued.pixels.end(), direct.pixels.begin());
        ASSERT_TRUE(differs.first == queued.pixels.end())
            << "round " << round << ", " << count << " drawings: first difference at row "
            << (differs.first - queued.pixels.begin()) / width << ", column "
            << (differs.first - queued.pixels.begin()) % width;
    }
    zarvo::gdi::ForceBandBytes(0);
}

// Strokes for two framebuffers in one queue are drawn in order, each into its own.
TEST(StrokeQueue, KeepsEachStrokesFramebuffer) {
    Canvas first(40, 40, {0, 0, 40, 40}), second(40, 40, {0, 0, 40, 40});
    zarvo::gdi::QueueWideStroke(first.target, {0, 20}, {40, 20}, 40);
    zarvo::gdi::QueueWideStroke(second.target, {20, 0}, {20, 40}, 4);
    zarvo::gdi::QueueWideStroke(first.target, {0, 0}, {0, 0}, 4);
    zarvo::gdi::DrawQueued();
    EXPECT_TRUE(first.At(39, 39));
    EXPECT_TRUE(second.At(20, 39));
    EXPECT_FALSE(second.At(0, 20));
}

}  // namespace
