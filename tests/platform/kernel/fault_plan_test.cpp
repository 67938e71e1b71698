// The fault plan: which calls of a point fail, counted from when the failure was asked for;
// what clearing and resetting keep; the points' names.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/layer.h"
#include "host/headless/headless_host.h"
#include "kernel/fault_plan.h"

namespace {

using zarvo::kernel::FaultPoint;
using zarvo::kernel::Injected;

// The outcome of the next calls of point: 'x' for a call that fails, '.' for one that goes through.
std::string NextCalls(FaultPoint point, size_t count) {
    std::string outcome;
    for (size_t i = 0; i < count; ++i) outcome += Injected(point) ? 'x' : '.';
    return outcome;
}

class FaultPlan : public ::testing::Test {
protected:
    void SetUp() override { zarvo::kernel::ResetFaultPlan(); }
    void TearDown() override { zarvo::kernel::ResetFaultPlan(); }
};

TEST_F(FaultPlan, FailsTheCallsItWasAskedFromThen) {
    struct Case {
        const char* what;
        uint32_t callsBefore;         // calls of the point made before the plan was set up
        std::vector<uint32_t> fails;  // FailCall's nth, in order: 0 for every call
        const char* next;             // the next calls
    };
    const Case cases[] = {
        {"nothing planned", 0, {}, "......"},
        {"the second call", 0, {2}, ".x...."},
        {"counted from when it was asked for", 5, {2}, ".x...."},
        {"several single calls at once", 0, {3, 1}, "x.x..."},
        {"every call", 4, {0}, "xxxxxx"},
        {"every call wins over a single one", 0, {2, 0}, "xxxxxx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zarvo::kernel::ResetFaultPlan();
        NextCalls(FaultPoint::SetTimer, c.callsBefore);
        for (uint32_t nth : c.fails) {
            if (nth == 0) zarvo::kernel::FailEvery(FaultPoint::SetTimer);
            else zarvo::kernel::FailNth(FaultPoint::SetTimer, nth);
        }
        EXPECT_EQ(NextCalls(FaultPoint::SetTimer, 6), c.next);
        EXPECT_EQ(NextCalls(FaultPoint::DialogBox, 3), "...") << "another point";
        EXPECT_EQ(zarvo::kernel::FaultCalls(FaultPoint::SetTimer), c.callsBefore + 6) << "every call is counted";
    }
}

TEST_F(FaultPlan, ClearingStopsTheFailuresAndKeepsTheCountsAResetForgetsBoth) {
    zarvo::kernel::FailEvery(FaultPoint::GlobalAlloc);
    zarvo::kernel::FailNth(FaultPoint::LocalAlloc, 2);
    NextCalls(FaultPoint::GlobalAlloc, 2);
    zarvo::kernel::ClearFaults();
    EXPECT_EQ(NextCalls(FaultPoint::GlobalAlloc, 2), "..");
    EXPECT_EQ(NextCalls(FaultPoint::LocalAlloc, 3), "...") << "a waiting single failure is cleared too";
    EXPECT_EQ(zarvo::kernel::FaultCalls(FaultPoint::GlobalAlloc), 4u);

    zarvo::kernel::FailEvery(FaultPoint::GlobalAlloc);
    zarvo::kernel::Reset();  // as ResetPlatform does between runs
    EXPECT_EQ(zarvo::kernel::FaultCalls(FaultPoint::GlobalAlloc), 0u);
    EXPECT_EQ(NextCalls(FaultPoint::GlobalAlloc, 2), "..");

    zarvo::kernel::FailEvery(FaultPoint::CreatePalette);
    zarvo::host::HeadlessHost fresh({});
    EXPECT_EQ(NextCalls(FaultPoint::CreatePalette, 1), ".") << "a new headless host starts a new plan";
}

TEST_F(FaultPlan, EveryPointIsFoundByItsOwnNameAlone) {
    for (size_t i = 0; i < zarvo::kernel::kFaultPointCount; ++i) {
        const auto point = static_cast<FaultPoint>(i);
        EXPECT_EQ(zarvo::kernel::FaultNamed(zarvo::kernel::FaultName(point)), point) << i;
    }
    EXPECT_EQ(zarvo::kernel::FaultNamed("SetTimer"), FaultPoint::SetTimer);
    for (const char* other : {"", "settimer", "SetTimer ", "GlobalReAlloc", "Set"}) {
        EXPECT_EQ(zarvo::kernel::FaultNamed(other), std::nullopt) << other;
    }
}

}  // namespace
