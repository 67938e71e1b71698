// Fault injection: a plan of which calls of the layer fail, asked in one place.
//
// Each call whose failure the programs handle asks Injected with its fault point before it does
// anything, and fails as it would when the system is out of what it needs:
//     if (zarvo::kernel::Injected(zarvo::kernel::FaultPoint::SetTimer)) return 0;
// The plan says which points fail and when: every call from now on, or single calls counted
// from the moment they are asked for. Only the headless host sets it up (ZARVO_FAIL,
// HeadlessHost::FailCall), so on a display nothing fails by plan. Every question is counted, so
// that a test can see whether a call was made at all. ResetPlatform clears the plan and its
// counts, as does every new headless host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zarvo::kernel {

// The calls that can be made to fail, each named as the call itself.
enum class FaultPoint : uint8_t {
    GlobalAlloc,
    LocalAlloc,
    MakeProcInstance,
    SetTimer,
    RegisterWindowMessage,
    CreatePalette,
    DialogBox,
};
inline constexpr size_t kFaultPointCount = 7;

// True when this call of point is to fail; counts the call either way.
bool Injected(FaultPoint point);

// Every call of point fails from now on.
void FailEvery(FaultPoint point);
// The nth call of point from now on fails (nth from 1), once; several such calls may be
// waiting at the same time, and FailEvery wins over them.
void FailNth(FaultPoint point, uint32_t nth);
// No call fails any more; the counts stay.
void ClearFaults();
// How often point was asked about since the plan was last reset.
uint32_t FaultCalls(FaultPoint point);
// Nothing fails and nothing is counted, as in a fresh process.
void ResetFaultPlan();

// The name of point, the call's own ("GlobalAlloc").
std::string_view FaultName(FaultPoint point);
// The point of that name, compared exactly; nullopt for a call that cannot be made to fail.
std::optional<FaultPoint> FaultNamed(std::string_view name);
// Every point's name, separated by ", ", for messages about a name that is none of them.
std::string FaultNames();

}  // namespace zarvo::kernel
