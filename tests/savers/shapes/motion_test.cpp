// How a polygon starts and moves: where its vertices are placed, how fast they go, and how they
// bounce off the edges of the client area.
#include <cstdlib>
#include <cstring>

#include "reference_rand.h"
#include "shapes_fixture.h"

namespace {

// The platform run-time's generator, from its rule, so that the tests predict the saver's draws
// independently of it.
using Generator = ReferenceRand;

TEST_F(ShapesTest, VerticesBounceOffTheEdgesInclusively) {
    struct Case {
        int16_t x, dx, y, dy;  // before the move
        int16_t movedX, turnedDx, movedY, turnedDy;
    };
    const Case cases[] = {
        {639, 4, 100, 4, 639, -4, 104, 4},   // 643 lies beyond 640: stays and turns
        {636, 4, 100, -4, 640, 4, 96, -4},   // reaches the right edge exactly
        {640, 4, 479, 4, 640, -4, 479, -4},  // both axes turn in the same step
        {3, -4, 476, 4, 3, 4, 480, 4},       // -1 is beyond the left edge; 480 is on the bottom one
        {4, -4, 0, -4, 0, -4, 0, 4},        {320, 0, 240, 0, 320, 0, 240, 0},
    };
    constexpr int16_t count = sizeof cases / sizeof cases[0];
    vertexCount = count;
    for (int16_t i = 0; i < count; ++i) {
        vertexPoints[i] = {cases[i].x, cases[i].y};
        vertexVelocities[i] = {cases[i].dx, cases[i].dy};
    }
    MoveVertices();
    for (int16_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(vertexPoints[i].x, cases[i].movedX);
        EXPECT_EQ(vertexVelocities[i].dx, cases[i].turnedDx);
        EXPECT_EQ(vertexPoints[i].y, cases[i].movedY);
        EXPECT_EQ(vertexVelocities[i].dy, cases[i].turnedDy);
    }
}

TEST_F(ShapesTest, VerticesStayOnTheScreenOverALongRun) {
    storedVertices = 99;
    storedSpeed = 100;
    storedType = 3;
    SaverStart();
    for (int32_t step = 0; step < 2000; ++step) {
        MoveVertices();
        for (int16_t i = 0; i < vertexCount; ++i) {
            ASSERT_GE(vertexPoints[i].x, 0);
            ASSERT_LE(vertexPoints[i].x, kWidth);
            ASSERT_GE(vertexPoints[i].y, 0);
            ASSERT_LE(vertexPoints[i].y, kHeight);
        }
    }
}

TEST_F(ShapesTest, EveryVertexMovesAtTheLimitedSpeedOnBothAxes) {
    struct Case {
        UINT speed;
        int16_t perStep;
    };
    const Case cases[] = {
        {1, 1},       {4, 4},     {30, 30}, {100, 100},
        {101, 100},   {500, 100}, {0, 0},  // a still polygon, redrawn in the sweeping colours
        {65535, 1},                        // reads -1 in 16 bits
        {32768, 100},                      // reads -32768: its magnitude is still limited
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.speed);
        storedSpeed = c.speed;
        storedVertices = 20;
        storedType = 0;
        SaverStart();
        EXPECT_EQ(vertexSpeed, c.perStep);
        for (int16_t i = 0; i < vertexCount; ++i) {
            EXPECT_EQ(std::abs(vertexVelocities[i].dx), c.perStep);
            EXPECT_EQ(std::abs(vertexVelocities[i].dy), c.perStep);
        }
    }
}

TEST_F(ShapesTest, TheVertexCountIsVerticesModuloOneHundred) {
    struct Case {
        UINT vertices;
        int16_t count;
    };
    const Case cases[] = {
        {2, 2},      {3, 3},   {99, 99},
        {100, 0},    {205, 5}, {65535, 1},  // reads -1: a negative remainder counts by its magnitude
        {65436, 0},                         // reads -100
        {32868, 68},                        // reads -32668
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.vertices);
        storedVertices = c.vertices;
        storedType = 1;
        SaverStart();
        EXPECT_EQ(vertexCount, c.count);
    }
}

TEST_F(ShapesTest, VerticesArePlacedFromTheGeneratorLastVertexFirst) {
    struct Case {
        UINT type;
        UINT vertices;
        UINT change;
        UINT speed;
    };
    for (Case c : {Case{0, 5, 18, 7}, Case{3, 12, 18, 30}, Case{4, 9, 20, 6}, Case{9, 30, 7, 500}}) {
        SCOPED_TRACE(c.type);
        storedType = c.type;
        storedVertices = c.vertices;
        storedChange = c.change;
        storedSpeed = c.speed;
        const uint32_t seed = 4321 + c.type;
        srand(seed);
        SaverStart();

        Generator g{seed};
        int32_t count = static_cast<int32_t>(c.vertices % 100);
        int32_t smoothness = std::min<int32_t>(static_cast<int32_t>(c.change) + 1, 100);
        int32_t speed = std::min<int32_t>(static_cast<int32_t>(c.speed), 100);
        int32_t mode = static_cast<int32_t>(c.type % 5);
        if (mode == 4) {
            count = g() % count + 2;
            smoothness = g() % static_cast<int32_t>(c.change) + 1;
            speed = g() % speed + 1;
            mode = g() % 4;
        }
        ASSERT_EQ(vertexCount, count);
        EXPECT_EQ(colourSmoothness, smoothness);
        EXPECT_EQ(vertexSpeed, speed);
        EXPECT_EQ(mirrored, mode > 1 ? 1 : 0);
        EXPECT_EQ(bordered, mode & 1);
        for (int32_t i = count - 1; i >= 0; --i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(vertexPoints[i].x, g() % kWidth);
            EXPECT_EQ(vertexPoints[i].y, g() % kHeight);
            EXPECT_EQ(vertexVelocities[i].dx, g() % 2 ? -speed : speed);
            EXPECT_EQ(vertexVelocities[i].dy, g() % 2 ? -speed : speed);
        }
    }
}

}  // namespace
