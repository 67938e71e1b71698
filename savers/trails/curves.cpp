// The start of a Cyclics picture and the motion of its curves.
//
// Floating point: every named quantity (angles, speeds, phases, the pulse, the amplitude A and
// argument B of a pass) is held as a 32-bit float, and so are the constants 1/32767, 0.05, 3.0,
// 4.0, 5.0 and 6.283184; an expression of floats and integers alone is evaluated in float. sin
// and cos take and return double, so an expression that contains one is evaluated in double:
// A = R x sin(...) is the float R widened to double times the double term, rounded once to float
// when it is stored (likewise B = p x term and the drift shift = sin(a + b) x 0.01, whose 0.01 is
// a double). Sums of angles inside a term (a + b, b + d) are float sums; a sum with a sine or
// cosine inside (cos(b) + d, sin(d) + d) is a double sum. Conversions to integers truncate
// toward zero.
#include <cmath>
#include <cstdlib>

#include "shell/shell.h"
#include "trails.h"

CyclicCurve drawCurve;
CyclicCurve eraseCurve;
int16_t pointCount;
int16_t calmness;
int16_t tailSteps;
int16_t penWidth;
int16_t pulseWidth;
float pulseAngle;
float pulseSpeed;
float speedA;
float speedB;
float speedC;
int16_t centreX;
int16_t centreY;
float radius;
int16_t xFamily;
int16_t yFamily;
int16_t mirrorImages;
int16_t colourIndex;
int16_t colourStep;
int16_t eraseDelay;
DWORD restartDeadline;
int16_t restartPending;
DWORD stepInterval;
PaletteCycler* saverCycler;
int16_t cyclerCreated;

namespace {

constexpr float kOneIn32767 = 1.0f / 32767.0f;
constexpr float kSpeedFloor = 0.05f;
constexpr float kSpeedDivisorA = 3.0f;
constexpr float kSpeedDivisorB = 5.0f;
constexpr float kSpeedDivisorC = 4.0f;
constexpr float kPulseDivisorBase = 5.0f;
constexpr float kFullCircle = 6.283184f;
constexpr double kPhaseDrift = 0.01;

// sin and cos in double: a float argument is widened, never handed to the float overloads.
double Sine(double angle) { return std::sin(angle); }
double Cosine(double angle) { return std::cos(angle); }

// The amplitude term of a family: the same for every point of a pass, since it depends only on
// the curve's angles.
double AmplitudeTerm(int16_t family, const CyclicCurve& curve) {
    switch (family) {
        case 1: return Sine(curve.a);
        case 2: return Sine(curve.a);
        case 3: return Sine(curve.a + curve.b);
        case 4: return Sine(curve.a + curve.d);
        case 5: return Sine(curve.a);
        case 6: return Sine(Cosine(curve.a) + curve.d);
        case 7: return Sine(curve.d);
        default: return Sine(curve.b + curve.d);
    }
}

// The argument term of a family, which each point's phase multiplies.
double ArgumentTerm(int16_t family, const CyclicCurve& curve) {
    switch (family) {
        case 1: return Cosine(curve.b);
        case 2: return Sine(curve.a + curve.b);
        case 3: return Sine(curve.b);
        case 4: return Sine(curve.b + curve.d);
        case 5: return Sine(Cosine(curve.b) + curve.d);
        case 6: return Sine(curve.a);
        case 7: return Sine(Sine(curve.d) + curve.d);
        default: return Sine(curve.d);
    }
}

// A random number in 0..1 as a float: rand() x (1/32767).
float RandomFraction() { return static_cast<float>(rand()) * kOneIn32767; }

// The settings are used as stored, also beyond the slider ranges where they still mean
// something: Spasticity 0 (calmness 51, calmer still), TailLength 0 (the eraser one step
// behind), PenWidth 201 and up, and any Tweak (its product with 1000 fits 32 bits; 0
// regenerates the colours at every palette step). What has no meaning is limited here, where
// it is used, so that the setup dialog still shows the stored number: no Cyclics draws nothing
// and more than a curve holds overruns it; beyond Spasticity 50, calmness 0 divides by zero
// and a negative one runs the angles backwards; TailLength 100 already switches the eraser
// off, and a larger one tripled in 16 bits would wrap round to a short trail; a pen wider than
// 32767 is no 16-bit signed width.
constexpr UINT kMostSpasticity = 50;
constexpr UINT kMostTailLength = kNeverErase / 3;
constexpr UINT kMostPenWidth = 32767;

UINT Limited(UINT value, UINT lowest, UINT highest) {
    if (value < lowest) return lowest;
    if (value > highest) return highest;
    return value;
}

// One axis's pass over the points, last to first: the coordinate is the centre plus the
// truncated wave (sin for x, cos for y) of the point's phase times the family's argument term,
// scaled by the family's amplitude.
template <typename Wave>
void MoveAxis(CyclicCurve& curve, int16_t family, int16_t centre, Wave wave, int16_t CyclicPoint::*coordinate,
              int16_t CyclicPoint::*previous) {
    const double argumentTerm = ArgumentTerm(family, curve);
    const float amplitude = static_cast<float>(static_cast<double>(radius) * AmplitudeTerm(family, curve));
    for (int16_t k = static_cast<int16_t>(pointCount - 1); k >= 0; --k) {
        CyclicPoint& point = curve.points[k];
        const float argument = static_cast<float>(static_cast<double>(point.phase) * argumentTerm);
        point.*previous = point.*coordinate;
        point.*coordinate = static_cast<int16_t>(centre +
                                                 static_cast<int32_t>(wave(argument) * static_cast<double>(amplitude)));
    }
}

}  // namespace

int16_t SaverStart() {
    pointCount = static_cast<int16_t>(Limited(storedCyclics, 1, kMaxCyclics));
    calmness = static_cast<int16_t>(51 - static_cast<int16_t>(Limited(storedSpasticity, 0, kMostSpasticity)));
    tailSteps = static_cast<int16_t>(Limited(storedTailLength, 0, kMostTailLength) * 3);
    penWidth = static_cast<int16_t>(Limited(storedPenWidth, 0, kMostPenWidth));

    if (cyclerCreated == 0) saverCycler = CreatePaletteCycler(saverDC);
    if (saverCycler != nullptr) {
        saverCycler->regenerationPeriodMs = static_cast<uint32_t>(storedTweak) * 1000u;
        saverCycler->shifted = static_cast<int16_t>(saverShifted);
    }
    cyclerCreated = 1;

    pulseAngle = 0.0f;
    const float pulseNumerator = RandomFraction();
    pulseSpeed = pulseNumerator / (static_cast<float>(rand() % 5) + kPulseDivisorBase);
    pulseWidth = storedPenWidth == 0 ? 1 : 0;

    // The lifetime is drawn before the tick count is read; 20..10 x calmness + 19 seconds.
    const int32_t lifetimeSeconds = rand() % (calmness * 10) + 20;
    restartDeadline = GetTickCount() + static_cast<uint32_t>(lifetimeSeconds) * 1000u;

    SetCyclerEffect(saverCycler, static_cast<int16_t>(saverEffect));
    SetCyclerDecayRange(saverCycler, 0.6f, 0.2f);
    SetCyclerFrequencyRange(saverCycler, static_cast<int16_t>(rand() % 12 + 4));
    RegenerateCycler(saverCycler);

    speedA = (RandomFraction() + kSpeedFloor) / (static_cast<float>(calmness) * kSpeedDivisorA);
    speedB = (RandomFraction() + kSpeedFloor) / (static_cast<float>(calmness) * kSpeedDivisorB);
    speedC = (RandomFraction() + kSpeedFloor) / (static_cast<float>(calmness) * kSpeedDivisorC);

    centreX = static_cast<int16_t>(clientWidth / 2);
    centreY = static_cast<int16_t>(clientHeight / 2);
    xFamily = static_cast<int16_t>(rand() % 8 + 1);
    yFamily = static_cast<int16_t>(rand() % 8 + 1);
    radius = static_cast<float>(centreX);
    eraseDelay = 0;
    mirrorImages = static_cast<int16_t>(rand() % 2);

    // Both curves stand at the same first position, each point's previous one the centre.
    ResetCurve(eraseCurve);
    ResetCurve(drawCurve);
    AdvanceCurve(eraseCurve);
    AdvanceCurve(drawCurve);

    colourStep = 1;
    colourIndex = 0;
    restartPending = 0;
    stepInterval = static_cast<DWORD>(rand() % 20 + 30);
    return -1;
}

void ResetCurve(CyclicCurve& curve) {
    // The last point has phase 0 and point 0 the largest, (pointCount - 1) x step.
    const float step = kFullCircle / static_cast<float>(pointCount);
    float accumulated = 0.0f;
    for (int16_t k = static_cast<int16_t>(pointCount - 1); k >= 0; --k) {
        CyclicPoint& point = curve.points[k];
        point.x = centreX;
        point.y = centreY;
        point.phase = accumulated;
        accumulated = step + accumulated;
    }
    curve.a = 0.0f;
    curve.b = 0.0f;
    curve.c = 0.0f;
    curve.d = static_cast<float>(Sine(0.0));
}

void AdvanceCurve(CyclicCurve& curve) {
    MoveAxis(curve, xFamily, centreX, Sine, &CyclicPoint::x, &CyclicPoint::previousX);
    MoveAxis(curve, yFamily, centreY, Cosine, &CyclicPoint::y, &CyclicPoint::previousY);

    curve.a = curve.a + speedA;
    curve.b = curve.b + speedB;
    curve.c = curve.c + speedC;
    curve.d = static_cast<float>(Sine(curve.c));

    // All phases drift together: the spacing of the points stays, the figure changes.
    const float shift = static_cast<float>(Sine(curve.a + curve.b) * kPhaseDrift);
    for (int16_t k = static_cast<int16_t>(pointCount - 1); k >= 0; --k) {
        curve.points[k].phase = curve.points[k].phase + shift;
    }
}
