// The polygon itself: a new one at every start (its vertices, speed, mode, colour sweep and
// palette), drawing it with its mirror images, and moving its vertices.
#include <cstdlib>

#include "shapes.h"
#include "shell/shell.h"

POINT vertexPoints[kMaxVertices];
VertexVelocity vertexVelocities[kMaxVertices];
int16_t vertexCount;
int16_t colourSmoothness;
int16_t vertexSpeed;
int16_t mirrored;
int16_t bordered;
int16_t colourIndex;
int16_t colourStep;
DWORD restartDeadline;
DWORD stepInterval;
int16_t cyclerCreated;
PaletteCycler* polygonCycler;

namespace {

constexpr int32_t kSpeedLimit = 100;
constexpr int32_t kSmoothnessLimit = 100;

// A stored word as the signed 16-bit number that the polygon's arithmetic takes it for.
int16_t AsSigned(UINT word) { return static_cast<int16_t>(word); }

// |value| in 32 bits. A word that reads -32768 thus counts as 32768 and meets the limits below;
// its 16-bit absolute value would stay -32768 and slip past them.
int32_t Magnitude(int16_t value) { return value < 0 ? -static_cast<int32_t>(value) : value; }

// The divisor of one of mode 4's random choices. A 0 becomes 1, so the choice still draws its
// random number (the later draws keep their order) and falls on the lowest value of its range;
// 32768 becomes 32767, so that the choice plus one still fits 16 bits.
int16_t ModeFourDivisor(int32_t value) {
    if (value < 1) return 1;
    if (value > 32767) return 32767;
    return static_cast<int16_t>(value);
}

// Picks the vertices' positions and the signs of their equal speeds, the last vertex first.
void PlaceVertices() {
    for (int16_t i = static_cast<int16_t>(vertexCount - 1); i >= 0; --i) {
        vertexPoints[i].x = static_cast<int16_t>(rand() % clientWidth);
        vertexPoints[i].y = static_cast<int16_t>(rand() % clientHeight);
        vertexVelocities[i].dx = (rand() % 2 != 0) ? static_cast<int16_t>(-vertexSpeed) : vertexSpeed;
        vertexVelocities[i].dy = (rand() % 2 != 0) ? static_cast<int16_t>(-vertexSpeed) : vertexSpeed;
    }
}

void MirrorX() {
    for (int16_t i = 0; i < vertexCount; ++i) vertexPoints[i].x = static_cast<int16_t>(clientWidth - vertexPoints[i].x);
}

void MirrorY() {
    for (int16_t i = 0; i < vertexCount; ++i)
        vertexPoints[i].y = static_cast<int16_t>(clientHeight - vertexPoints[i].y);
}

// One coordinate's step: it moves unless that would take it outside 0..limit, in which case it
// stays where it is and its velocity turns round.
void MoveCoordinate(int16_t& position, int16_t& velocity, int16_t limit) {
    int32_t next = static_cast<int32_t>(position) + velocity;
    if (next < 0 || next > limit) {
        velocity = static_cast<int16_t>(-velocity);
    } else {
        position = static_cast<int16_t>(next);
    }
}

}  // namespace

void StartPolygon() {
    // A Vertices word of 32768 or more reads negative; its remainder counts by its magnitude, as
    // Change, Speed and Type do, so the count lies in 0..99 and never overruns the point arrays.
    vertexCount = static_cast<int16_t>(Magnitude(static_cast<int16_t>(AsSigned(storedVertices) % 100)));
    int32_t smoothness = Magnitude(AsSigned(storedChange)) + 1;
    int32_t speed = Magnitude(AsSigned(storedSpeed));
    int16_t mode = static_cast<int16_t>(Magnitude(AsSigned(storedType)) % 5);

    if (!cyclerCreated) polygonCycler = CreatePaletteCycler(saverDC);
    if (polygonCycler != nullptr) {
        // Tweak is the unsigned word the store read; its product with 1000 fits 32 bits.
        polygonCycler->regenerationPeriodMs = static_cast<uint32_t>(storedTweak) * 1000u;
        polygonCycler->shifted = static_cast<int16_t>(saverShifted);
    }

    if (smoothness > kSmoothnessLimit) smoothness = kSmoothnessLimit;
    if (speed > kSpeedLimit) speed = kSpeedLimit;
    colourSmoothness = static_cast<int16_t>(smoothness);
    vertexSpeed = static_cast<int16_t>(speed);

    // Mode 4 picks the vertex count, the smoothness (from the stored Change, beyond the limit
    // above), the speed and the mode at random for each polygon.
    if (mode == 4) {
        vertexCount = static_cast<int16_t>(rand() % ModeFourDivisor(vertexCount) + 2);
        colourSmoothness = static_cast<int16_t>(rand() % ModeFourDivisor(Magnitude(AsSigned(storedChange))) + 1);
        vertexSpeed = static_cast<int16_t>(rand() % ModeFourDivisor(vertexSpeed) + 1);
        mode = static_cast<int16_t>(rand() % 4);
    }

    colourStep = 1;
    colourIndex = 1;
    PlaceVertices();

    SetCyclerEffect(polygonCycler, static_cast<int16_t>(saverEffect));
    SetCyclerDecayRange(polygonCycler, 0.9f, 0.09f);
    SetCyclerFrequencyRange(polygonCycler, colourSmoothness);
    RegenerateCycler(polygonCycler);

    restartDeadline = GetTickCount() + kPolygonLifetimeMs;
    mirrored = mode > 1;
    bordered = mode & 1;
    stepInterval = static_cast<DWORD>(rand() % 30 + 30);
}

void DrawPolygonSet() {
    Polygon(saverDC, vertexPoints, vertexCount);
    if (!mirrored) return;
    MirrorX();  // about the vertical centre line
    Polygon(saverDC, vertexPoints, vertexCount);
    MirrorY();  // through the centre point
    Polygon(saverDC, vertexPoints, vertexCount);
    MirrorX();  // about the horizontal centre line
    Polygon(saverDC, vertexPoints, vertexCount);
    MirrorY();  // back where they were
}

void MoveVertices() {
    for (int16_t i = static_cast<int16_t>(vertexCount - 1); i >= 0; --i) {
        MoveCoordinate(vertexPoints[i].x, vertexVelocities[i].dx, clientWidth);
        MoveCoordinate(vertexPoints[i].y, vertexVelocities[i].dy, clientHeight);
    }
}
